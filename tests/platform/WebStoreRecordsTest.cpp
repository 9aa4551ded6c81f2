#include "platform/web/WebStoreRecords.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace slidefall {
namespace {

using nlohmann::json;

TEST(WebStoreRecords, EntriesReadBackAsTheTypesTheyWereStoredAs) {
    int skipped = -1;
    const StoredValues values = ParseStoredEntries(
        R"([["SCORE_BEST", "i", 1234], ["MUSIC_VOLUME", "f", 0.5],
            ["GUIDE", "s", "{\"step\":2,\"end\":false}"]])",
        skipped);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(values.Get<std::int32_t>("SCORE_BEST", 0), 1234);
    EXPECT_FLOAT_EQ(values.Get<float>("MUSIC_VOLUME", 0.0f), 0.5f);
    EXPECT_EQ(values.Get<std::string>("GUIDE", ""), R"({"step":2,"end":false})");
}

// Whatever the browser's database holds is outside input: nothing of the wrong shape is trusted.
TEST(WebStoreRecords, MalformedEntriesAreSkippedNotTrusted) {
    struct Case {
        const char* text;
        int skipped;
        bool keepsGood;
    };
    const Case cases[] = {
        {R"([["A", "i", 1], ["B", "i", 2.5]])", 1, true},         // a fraction is no int
        {R"([["A", "i", 1], ["B", "i", 9999999999]])", 1, true},  // beyond 32 bits
        {R"([["A", "i", 1], ["B", "s", 7]])", 1, true},           // type and value disagree
        {R"([["A", "i", 1], ["B", "x", 7]])", 1, true},           // unknown type
        {R"([["A", "i", 1], [3, "i", 7], ["B"], "C", null])", 4, true},
        {R"({"A": 1})", 1, false},  // not a list at all
        {"not json", 1, false},
        {"", 1, false},
    };
    for (const Case& c : cases) {
        int skipped = 0;
        const StoredValues values = ParseStoredEntries(c.text, skipped);
        EXPECT_EQ(skipped, c.skipped) << c.text;
        EXPECT_EQ(values.Has("A"), c.keepsGood) << c.text;
        EXPECT_FALSE(values.Has("B")) << c.text;
        if (c.keepsGood) {
            EXPECT_EQ(values.All().size(), 1u) << c.text;
        }
    }
}

TEST(WebStoreRecords, ABatchCarriesOnlyWhatChangedAndWhatWentAway) {
    StoredValues durable;
    durable.Set("SAME", std::int32_t{1});
    durable.Set("CHANGED", std::int32_t{2});
    durable.Set("RETYPED", std::int32_t{3});
    durable.Set("GONE", std::string("x"));
    StoredValues live = durable;
    live.Set("CHANGED", std::int32_t{20});
    live.Set("RETYPED", std::string("3"));
    live.Set("NEW", 1.5f);
    live.Erase("GONE");

    const json batch = json::parse(ChangeBatch(durable, live, false));
    EXPECT_EQ(batch["clear"], false);
    EXPECT_EQ(batch["put"],
              json::parse(R"([["CHANGED","i",20],["NEW","f",1.5],["RETYPED","s","3"]])"));
    EXPECT_EQ(batch["del"], json::parse(R"(["GONE"])"));
}

// After a transaction was lost the database may hold anything older: the next flush must rewrite
// it whole, or a change that only the lost transaction carried would never be stored.
TEST(WebStoreRecords, ARewriteAfterALostTransactionClearsAndPutsEverything) {
    StoredValues durable;
    durable.Set("KEPT", std::int32_t{1});
    durable.Set("GONE", std::int32_t{2});
    StoredValues live;
    live.Set("KEPT", std::int32_t{1});

    const json batch = json::parse(ChangeBatch(durable, live, true));
    EXPECT_EQ(batch["clear"], true);
    EXPECT_EQ(batch["put"], json::parse(R"([["KEPT","i",1]])"));
    EXPECT_TRUE(batch["del"].empty());
}

TEST(WebStoreRecords, ABatchReadsBackAsTheLiveValues) {
    StoredValues live;
    live.Set("BLOCKS_DATA", std::string("[[1,2,0,0,0,0]] \xe2\x9c\x93 \"quoted\""));
    live.Set("SCORE_CUR", std::int32_t{-5});
    live.Set("SOUND_VOLUME", 0.25f);
    const json batch = json::parse(ChangeBatch({}, live, false));
    int skipped = -1;
    const StoredValues back = ParseStoredEntries(batch["put"].dump(), skipped);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(back.All(), live.All());
}

}  // namespace
}  // namespace slidefall
