// The percent tables the game ships, read the way the app reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AssetFolder.h"
#include "models/Achievement.h"
#include "models/JsonParse.h"

namespace slidefall {
namespace {

TEST(ShippedAchievementTablesTest, AMedianSimulatedGameRatesAboutHalfAndDoingNothingRatesNothing) {
    const std::optional<AssetFolder> assets = AssetFolder::Locate();
    ASSERT_TRUE(assets.has_value());
    std::vector<std::string> warnings;
    const JsonParse parse(
        [&assets](std::string_view name) { return assets->ReadDataTable(name); },
        [&warnings](std::string_view message) { warnings.emplace_back(message); });
    Achievement achievement(parse);
    achievement.LoadData();
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    // The medians of `slidefall-sim --scene-version 2 --games 10000`: rows cleared 35, combos 7,
    // longest scoring run 6, skilful moves 3. Most games clear no frozen block at all (ice comes
    // from 4000 points on), so one already rates high.
    EXPECT_NEAR(achievement.GetPercentByRemoveNumber(35), 50, 5);
    EXPECT_NEAR(achievement.GetPercentByComboNumber(7), 50, 5);
    EXPECT_NEAR(achievement.GetPercentByStepScore(6), 50, 5);
    EXPECT_NEAR(achievement.GetPercentBySkillMovesNumber(3), 50, 5);
    EXPECT_GT(achievement.GetPercentByIceNumber(1), 50);

    EXPECT_EQ(achievement.GetPercentByRemoveNumber(0), 0);
    EXPECT_EQ(achievement.GetPercentByIceNumber(0), 0);
    EXPECT_EQ(achievement.GetPercentByComboNumber(0), 0);
    EXPECT_EQ(achievement.GetPercentByStepScore(0), 0);
    EXPECT_EQ(achievement.GetPercentBySkillMovesNumber(0), 0);
    // No game rates 100: the best rate 99.
    EXPECT_EQ(achievement.GetPercentByRemoveNumber(100000), 99);
    EXPECT_EQ(achievement.GetPercentByComboNumber(100000), 99);
}

}  // namespace
}  // namespace slidefall
