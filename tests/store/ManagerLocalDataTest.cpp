/*
 * Checks a typed layer over a key-value store. Scalars come back only as the type they were
 * written with, tables travel as JSON text under an ordinary string key, and an unreadable table
 * is reported through the warning callback. Each test gets a fresh fixture, so no key or warning
 * carries over. Setters change the live values at once, but a relaunched copy of the store sees
 * them only after SaveData.
 */
#include "store/ManagerLocalData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "store/MemoryKeyValueStore.h"

namespace slidefall {
namespace {

using Counts = std::map<std::string, int>;

class ManagerLocalDataTest : public ::testing::Test {
protected:
    // Declared before localData, whose callback appends here and which works on store: members are
    // built in order and destroyed in reverse, so both outlive it.
    std::vector<std::string> warnings;
    MemoryKeyValueStore store;
    ManagerLocalData localData{
        store, [this](std::string_view message) { warnings.emplace_back(message); }};
};

TEST_F(ManagerLocalDataTest, AbsentKeysReadAsNeutralDefaults) {
    EXPECT_EQ(localData.GetIntData("SCORE_CUR"), 0);
    EXPECT_EQ(localData.GetFloatData("ADREVENUE"), 0.0f);
    EXPECT_EQ(localData.GetStringData("NEW_BEST_STATUS"), "");
    EXPECT_FALSE(localData.GetTableData<Counts>("PROP_DATA").has_value());
    EXPECT_FALSE(localData.HaveData("SCORE_CUR"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ManagerLocalDataTest, ValuesReadBackOnlyAsTheTypeTheyWereStoredWith) {
    localData.SetIntData("I", -7);
    localData.SetFloatData("F", 2.5f);
    localData.SetStringData("S", "yes");
    EXPECT_EQ(localData.GetIntData("I"), -7);
    EXPECT_EQ(localData.GetFloatData("F"), 2.5f);
    EXPECT_EQ(localData.GetStringData("S"), "yes");
    EXPECT_EQ(localData.GetFloatData("I"), 0.0f);
    EXPECT_EQ(localData.GetStringData("I"), "");
    EXPECT_EQ(localData.GetIntData("F"), 0);
    EXPECT_EQ(localData.GetIntData("S"), 0);
    EXPECT_TRUE(localData.HaveData("I"));

    // Writing another type replaces the entry under the key; the earlier -7 is not kept beside the
    // text, so the integer read falls back to 0.
    localData.SetStringData("I", "now a text");
    EXPECT_EQ(localData.GetIntData("I"), 0);
    EXPECT_EQ(localData.GetStringData("I"), "now a text");
}

TEST_F(ManagerLocalDataTest, ClearDataAndDeleteAllRemoveKeys) {
    localData.SetIntData("A", 1);
    localData.SetIntData("B", 2);
    localData.ClearData("A");
    localData.ClearData("never stored");
    EXPECT_FALSE(localData.HaveData("A"));
    EXPECT_TRUE(localData.HaveData("B"));
    localData.DeleteAll();
    EXPECT_FALSE(localData.HaveData("B"));
}

TEST_F(ManagerLocalDataTest, TableDataIsStoredAsCompactJsonText) {
    localData.SetTableData("PROP_DATA", Counts{{"hammer", 2}, {"bomb", 0}});
    // Counts is a sorted map, so bomb precedes hammer whatever the initializer order, which makes
    // an exact text comparison possible.
    EXPECT_EQ(localData.GetStringData("PROP_DATA"), R"({"bomb":0,"hammer":2})");
    EXPECT_EQ(localData.GetTableData<Counts>("PROP_DATA"), (Counts{{"hammer", 2}, {"bomb", 0}}));
}

TEST_F(ManagerLocalDataTest, UnreadableTableIsLoggedWithItsKeyAndReadAsAbsent) {
    // Four ways to fail: JSON cut off midway, no JSON at all, valid JSON of the wrong shape, and
    // the right shape with a text where a number belongs.
    const char* texts[] = {"{\"hammer\":", "not json at all", "[1,2,3]", "{\"hammer\":\"two\"}"};
    for (const char* text : texts) {
        // Emptied for each text, so a size of 1 means one warning for this read alone.
        warnings.clear();
        localData.SetStringData("PROP_DATA", text);
        EXPECT_FALSE(localData.GetTableData<Counts>("PROP_DATA").has_value()) << text;
        ASSERT_EQ(warnings.size(), 1u) << text;
        EXPECT_NE(warnings[0].find("\"PROP_DATA\""), std::string::npos) << warnings[0];
    }
}

TEST_F(ManagerLocalDataTest, EmptyTextIsNoRecordAndNoFault) {
    localData.SetStringData("PROP_DATA", "");
    EXPECT_FALSE(localData.GetTableData<Counts>("PROP_DATA").has_value());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ManagerLocalDataTest, SettersReachTheStoreOnlyAtSaveData) {
    localData.SetIntData("SCORE_CUR", 120);
    localData.SetTableData("PROP_DATA", Counts{{"hammer", 1}});
    EXPECT_EQ(store.FlushCount(), 0);
    EXPECT_FALSE(store.Relaunched().Has("SCORE_CUR"));

    EXPECT_TRUE(localData.SaveData());
    MemoryKeyValueStore relaunched = store.Relaunched();
    EXPECT_EQ(relaunched.GetInt("SCORE_CUR"), 120);
    EXPECT_TRUE(relaunched.Has("PROP_DATA"));
}

TEST(MemoryKeyValueStoreTest, RelaunchKeepsOnlyWhatTheLastFlushSaw) {
    MemoryKeyValueStore store;
    store.SetInt("kept", 1);
    store.Flush();
    store.SetInt("lost", 2);
    // A deletion after the flush is lost like any other change, so "kept" is back with 1.
    store.Delete("kept");
    MemoryKeyValueStore relaunched = store.Relaunched();
    EXPECT_EQ(relaunched.GetInt("kept"), 1);
    EXPECT_FALSE(relaunched.Has("lost"));
}

}  // namespace
}  // namespace slidefall
