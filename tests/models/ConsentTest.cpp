/*
 * Checks that the stored words "accepted" and "declined" are matched exactly, and that other text
 * or a missing key reads as unanswered.
 */
#include "models/Consent.h"

#include <gtest/gtest.h>

#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"

namespace slidefall {
namespace {

TEST(ConsentTest, OnlyAKnownStoredAnswerCounts) {
    struct Case {
        const char* stored;
        ConsentAnswer answer;
    };
    const Case cases[] = {
        {"accepted", ConsentAnswer::Accepted}, {"declined", ConsentAnswer::Declined},
        {"", ConsentAnswer::Unanswered},       {"ACCEPTED", ConsentAnswer::Unanswered},
        {"yes", ConsentAnswer::Unanswered},    {"{\"a\":1}", ConsentAnswer::Unanswered}};
    for (const Case& c : cases) {
        // A new store for each case keeps one answer from leaking into the next.
        MemoryKeyValueStore store;
        ManagerLocalData localData{store};
        localData.SetStringData(kConsentKey, c.stored);
        EXPECT_EQ(ReadConsent(localData), c.answer) << c.stored;
    }
    MemoryKeyValueStore store;
    ManagerLocalData localData{store};
    EXPECT_EQ(ReadConsent(localData), ConsentAnswer::Unanswered);
    StoreConsent(localData, ConsentAnswer::Declined);
    EXPECT_EQ(ReadConsent(localData), ConsentAnswer::Declined);
    // Storing Unanswered removes the key instead of writing a word, which leaves the store as it
    // was before an answer was given.
    StoreConsent(localData, ConsentAnswer::Unanswered);
    EXPECT_FALSE(localData.HaveData(kConsentKey));
}

}  // namespace
}  // namespace slidefall
