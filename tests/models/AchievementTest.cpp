#include "models/Achievement.h"

#include <gtest/gtest.h>

namespace slidefall {
namespace {

TEST(AchievementTest, LookupTakesTheLastRowAtOrBelowTheValue) {
    const AchievementTable table{{{0, 5}, {10, 40}, {30, 90}}};
    struct Case {
        std::int32_t value;
        std::int32_t percent;
    };
    for (const Case c :
         {Case{-1, 0}, Case{0, 5}, Case{9, 5}, Case{12, 40}, Case{30, 90}, Case{1000, 90}}) {
        EXPECT_EQ(table.PercentFor(c.value), c.percent) << c.value;
    }
    EXPECT_EQ((AchievementTable{{{10, 40}}}).PercentFor(3), 0);
}

TEST(AchievementTest, ShippedTablesHaveNoRowsSoEveryLookupIsZero) {
    Achievement achievement;
    EXPECT_FALSE(achievement.IsLoaded());
    EXPECT_EQ(achievement.GetPercentByComboNumber(7), 0);
    EXPECT_TRUE(achievement.LoadData());
    EXPECT_TRUE(achievement.IsLoaded());
    for (std::int32_t value : {0, 5, 100000}) {
        EXPECT_EQ(achievement.GetPercentByRemoveNumber(value), 0);
        EXPECT_EQ(achievement.GetPercentByIceNumber(value), 0);
        EXPECT_EQ(achievement.GetPercentByComboNumber(value), 0);
        EXPECT_EQ(achievement.GetPercentByStepScore(value), 0);
        EXPECT_EQ(achievement.GetPercentBySkillMovesNumber(value), 0);
    }
    // A table supplied before loading is kept by the load.
    Achievement supplied;
    supplied.SetRemoveNumberTable({{{0, 5}, {10, 40}}});
    supplied.LoadData();
    EXPECT_EQ(supplied.GetPercentByRemoveNumber(12), 40);
}

}  // namespace
}  // namespace slidefall
