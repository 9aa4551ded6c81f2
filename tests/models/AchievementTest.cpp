/*
 * Checks the percentage tables of the achievements: first the lookup alone, then the loading of
 * five JSON resources. The fixture serves the resources from a map and records reads and warnings,
 * so a test can break one table and see the effect on the lookups. Until LoadData has run, a
 * lookup gives 0.
 */
#include "models/Achievement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace slidefall {
namespace {

TEST(AchievementTest, LookupTakesTheLastRowAtOrBelowTheValue) {
    // Each row is a threshold and its percent, in rising order. 12 lies between 10 and 30 and
    // takes 40; -1 lies below the first row and gives 0.
    const AchievementTable table{{{0, 5}, {10, 40}, {30, 90}}};
    struct Case {
        std::int32_t value;
        std::int32_t percent;
    };
    for (const Case c : {Case{-1, 0}, Case{0, 5}, Case{9, 5}, Case{10, 40}, Case{12, 40},
                         Case{29, 40}, Case{30, 90}, Case{1000, 90}}) {
        EXPECT_EQ(table.PercentFor(c.value), c.percent) << c.value;
    }
    // With no row at or below the value the answer is 0, whether the rows start higher or there
    // are none.
    EXPECT_EQ((AchievementTable{{{10, 40}}}).PercentFor(3), 0);
    EXPECT_EQ(AchievementTable{}.PercentFor(0), 0);
}

// Tables by name, counting the reads, and the warnings given.
class AchievementLoadTest : public ::testing::Test {
protected:
    // Both callbacks work on the fixture's own members, so a test can edit the files before
    // loading and read the counts and warnings afterwards.
    JsonParse Parse() {
        return JsonParse(
            [this](std::string_view name) -> std::optional<std::string> {
                // Counted before the search, so a missing resource counts as a read too.
                ++reads;
                const auto found = files.find(std::string(name));
                if (found == files.end()) return std::nullopt;
                return found->second;
            },
            [this](std::string_view message) { warnings.emplace_back(message); });
    }

    // Every table has its own name for the threshold, so reading one with another's field would
    // not find its rows.
    std::map<std::string, std::string> files{
        {"data_achievement_removeNumber",
         R"({"data":[{"remove_num":0,"percent":5},{"remove_num":10,"percent":40},)"
         R"({"remove_num":30,"percent":90}]})"},
        {"data_achievement_iceNumber", R"({"data":[{"ice_num":1,"percent":60}]})"},
        // Written out of order: read in order of threshold.
        {"data_achievement_comboNumber",
         R"({"data":[{"combo_num":8,"percent":70},{"combo_num":2,"percent":20}]})"},
        {"data_achievement_stepScore", R"({"data":[{"step_score_num":3,"percent":50}]})"},
        {"data_achievement_skillMoves", R"({"data":[{"skill_num":4,"percent":45}]})"},
    };
    int reads = 0;
    std::vector<std::string> warnings;
};

TEST_F(AchievementLoadTest, EachTableIsReadFromItsOwnResourceByItsOwnThresholdField) {
    const JsonParse parse = Parse();
    Achievement achievement(parse);
    EXPECT_FALSE(achievement.IsLoaded());
    EXPECT_EQ(achievement.GetPercentByRemoveNumber(12), 0);
    EXPECT_TRUE(achievement.LoadData());
    EXPECT_TRUE(achievement.IsLoaded());
    EXPECT_EQ(achievement.GetPercentByRemoveNumber(12), 40);
    EXPECT_EQ(achievement.GetPercentByRemoveNumber(30), 90);
    EXPECT_EQ(achievement.GetPercentByIceNumber(0), 0);
    EXPECT_EQ(achievement.GetPercentByIceNumber(1), 60);
    // Sorted, the rows are 2 and 8, so 5 takes the 20 of threshold 2.
    EXPECT_EQ(achievement.GetPercentByComboNumber(5), 20);
    EXPECT_EQ(achievement.GetPercentByComboNumber(8), 70);
    EXPECT_EQ(achievement.GetPercentByStepScore(3), 50);
    EXPECT_EQ(achievement.GetPercentBySkillMovesNumber(4), 45);
    EXPECT_TRUE(warnings.empty());
    // Loaded once: a second load reads nothing.
    achievement.LoadData();
    EXPECT_EQ(reads, 5);
}

TEST_F(AchievementLoadTest, AMissingOrUnreadableTableKeepsNoRowsAndIsToldOnce) {
    struct Case {
        const char* name;
        const char* text;  // null: no such file
    };
    for (const Case c :
         {Case{"missing", nullptr}, Case{"not JSON", "{\"data\": ["},
          Case{"rows not a list", R"({"data": 3})"},
          Case{"row without its threshold", R"({"data":[{"percent":5}]})"},
          Case{"threshold not a number", R"({"data":[{"combo_num":"two","percent":5}]})"},
          Case{"no rows at all", "{}"}}) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and is shared by all the cases; without clearing it, the
        // count of one would fail from the second case on.
        warnings.clear();
        if (c.text == nullptr) {
            files.erase("data_achievement_comboNumber");
        } else {
            // Also puts back the entry that the "missing" case erased.
            files["data_achievement_comboNumber"] = c.text;
        }
        const JsonParse parse = Parse();
        // A new object for every case, since one that has loaded does not read again.
        Achievement achievement(parse);
        achievement.LoadData();
        // A broken table does not make the load count as failed; it is simply left without rows,
        // so every value gives 0.
        EXPECT_TRUE(achievement.IsLoaded());
        for (std::int32_t value : {0, 2, 8, 100000}) {
            EXPECT_EQ(achievement.GetPercentByComboNumber(value), 0);
        }
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("data_achievement_comboNumber"), std::string::npos);
        // The other tables are untouched.
        EXPECT_EQ(achievement.GetPercentByRemoveNumber(12), 40);
    }
}

}  // namespace
}  // namespace slidefall
