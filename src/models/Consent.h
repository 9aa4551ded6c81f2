#pragma once

#include <string_view>

namespace slidefall {

class ManagerLocalData;

// The player's answer to the consent panel, kept under "CONSENT" so the panel is asked once.
inline constexpr const char* kConsentKey = "CONSENT";

enum class ConsentAnswer { Unanswered, Accepted, Declined };

// The stored answer; an absent key or a text that is no known answer reads as not answered, so a
// damaged entry asks again instead of assuming either answer.
ConsentAnswer ReadConsent(const ManagerLocalData& localData);
// Stores an answer (not flushed); storing Unanswered removes the key.
void StoreConsent(ManagerLocalData& localData, ConsentAnswer answer);

}  // namespace slidefall
