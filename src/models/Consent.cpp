/*
 * Turns the consent answer into a stored word and back; reading and writing share the same two
 * constants, so an answer that was stored reads back as itself.
 */
#include "models/Consent.h"

#include <string>

#include "store/ManagerLocalData.h"

namespace slidefall {
namespace {
// Compared exactly, case included: changing either word makes answers already saved under the old
// one read as Unanswered.
constexpr std::string_view kAccepted = "accepted";
constexpr std::string_view kDeclined = "declined";
}  // namespace

ConsentAnswer ReadConsent(const ManagerLocalData& localData) {
    const std::string text = localData.GetStringData(kConsentKey);
    if (text == kAccepted) return ConsentAnswer::Accepted;
    if (text == kDeclined) return ConsentAnswer::Declined;
    return ConsentAnswer::Unanswered;
}

void StoreConsent(ManagerLocalData& localData, ConsentAnswer answer) {
    switch (answer) {
        case ConsentAnswer::Accepted:
            localData.SetStringData(kConsentKey, kAccepted);
            break;
        case ConsentAnswer::Declined:
            localData.SetStringData(kConsentKey, kDeclined);
            break;
        case ConsentAnswer::Unanswered:
            localData.ClearData(kConsentKey);
            break;
    }
}

}  // namespace slidefall
