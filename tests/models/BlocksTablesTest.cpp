/*
 * Checks the tables that Blocks looks up by score or by number of moves: refill height, unit
 * score, levels, length mixes and the protection that depends on best score, moves and danger. The
 * fixture's world comes with its tables loaded, so most tests set a score or a move count and
 * compare the answer on both sides of a threshold. Protection also takes random draws, which are
 * pinned, and it rewrites its own weight table on each use, so the order of calls matters there.
 * The last test builds Blocks without loading anything and checks what the lookups answer then.
 */
#include <gtest/gtest.h>

#include "RulesWorld.h"
#include "TestRandom.h"

namespace slidefall {
namespace {

class BlocksTablesTest : public ::testing::Test {
protected:
    // Puts a block in row 8, which puts the board in danger.
    void EndangerBoard() {
        blocks.SetBlockDataByIndex(64, std::make_shared<BlockRecord>(BlockRecord{1, 1, 64}));
        blocks.UpdateMap();
    }

    // random comes before world because members are initialised in the order they are declared,
    // and the two references below are bound to parts of world.
    testing::TestRandom random;
    RulesWorld world{random};
    Blocks& blocks = world.blocks;
    GameStatus& status = world.constant.GameStatusData;
};

TEST_F(BlocksTablesTest, RefillHeightAndUnitScoreChangeAtTheirThresholds) {
    // A threshold belongs to the band it opens: 79 still refills 2 rows, 80 already refills 3. At
    // 5000 only the unit score changes, and a negative score falls into the first band.
    const struct {
        std::int32_t score, refill, unit;
    } cases[] = {
        {-5, 2, 1},    {0, 2, 1},     {79, 2, 1},       {80, 3, 4},    {499, 3, 4},
        {500, 4, 9},   {999, 4, 9},   {1000, 5, 16},    {1999, 5, 16}, {2000, 6, 25},
        {4999, 6, 25}, {5000, 6, 36}, {2000000, 6, 36},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(blocks.GetMaxHangNumByScore(c.score), c.refill) << c.score;
        EXPECT_EQ(blocks.GetUnitBlockScoreByCurScore(c.score), c.unit) << c.score;
    }
}

TEST_F(BlocksTablesTest, TutorialRefillsFiveRowsInItsSecondStepOnly) {
    testing::TestRandom tutorialRandom;
    RulesWorld tutorial(tutorialRandom, /*inTutorial=*/true);
    // Outside the tutorial a score of 2000 gives 6 rows, so the 2 here shows that the tutorial
    // sets the score aside.
    EXPECT_EQ(tutorial.blocks.GetMaxHangNumByScore(2000), 2);
    tutorial.player.CompleteGuide();
    tutorial.player.CompleteGuide();
    EXPECT_EQ(tutorial.blocks.GetMaxHangNumByScore(0), 5);
    EXPECT_EQ(tutorial.blocks.GetMaxHangNumByScore(5000), 5);
    tutorial.player.CompleteGuide();
    EXPECT_EQ(tutorial.blocks.GetMaxHangNumByScore(5000), 2);
}

TEST_F(BlocksTablesTest, LevelsBeginAtTheirScores) {
    const struct {
        std::int32_t score, level, levelScore, nextLevelScore;
    } cases[] = {
        {0, 1, 0, 200},
        {199, 1, 0, 200},
        {200, 2, 200, 1200},
        {29999, 5, 18000, 30000},
        {30000, 6, 30000, 42000},
        {1599999, 19, 1400000, 1600000},
        {1600000, 20, 1600000, 1600000},
        {2000000, 20, 1600000, 1600000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(blocks.UpdateLevelByScore(c.score), c.level) << c.score;
        EXPECT_EQ(blocks.CurLevel, c.level);
        EXPECT_EQ(blocks.GetCurLevelScore(), c.levelScore) << c.score;
        EXPECT_EQ(blocks.GetNextLevelScore(), c.nextLevelScore) << c.score;
    }
    // A score below every level leaves the level as it was.
    EXPECT_EQ(blocks.UpdateLevelByScore(-1), 20);
    EXPECT_EQ(blocks.GetLevelScoreByLevel(12), 180000);
    // Levels run from 1 to 20; a number on either side of that range gives 0.
    EXPECT_EQ(blocks.GetLevelScoreByLevel(0), 0);
    EXPECT_EQ(blocks.GetLevelScoreByLevel(21), 0);
}

TEST_F(BlocksTablesTest, LengthMixesAreCumulativePercentagesOfTheirWeights) {
    // Each row holds its start and then running totals, so the first one means shares of 24, 28,
    // 24 and 24 percent for lengths 1 to 4. The start, score_min, is compared with a number of
    // moves and not with a score.
    const LengthRateItem expected[] = {
        {0, 24, 52, 76, 100},   {10, 22, 48, 74, 100},  {25, 24, 52, 76, 100},
        {40, 30, 60, 80, 100},  {45, 19, 42, 71, 100},  {65, 18, 39, 70, 100},
        {85, 30, 60, 80, 100},  {90, 19, 42, 71, 100},  {130, 18, 39, 70, 100},
        {150, 30, 60, 80, 100}, {160, 19, 38, 69, 100},
    };
    const auto& rows = blocks.LengthRateTable().data;
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].score_min, expected[i].score_min);
        EXPECT_EQ(rows[i].rate_1, expected[i].rate_1) << "row " << i;
        EXPECT_EQ(rows[i].rate_2, expected[i].rate_2) << "row " << i;
        EXPECT_EQ(rows[i].rate_3, expected[i].rate_3) << "row " << i;
        EXPECT_EQ(rows[i].rate_4, 100);
    }
}

TEST_F(BlocksTablesTest, MoveCountSelectsTheLastMixThatHasBegun) {
    const struct {
        std::int32_t moves, scoreMin;
    } cases[] = {{0, 0}, {9, 0}, {10, 10}, {44, 40}, {45, 45}, {159, 150}, {160, 160}, {500, 160}};
    for (const auto& c : cases) {
        blocks.UpdateLengthRate(c.moves);
        ASSERT_TRUE(blocks.CurLengthRate());
        EXPECT_EQ(blocks.CurLengthRate()->score_min, c.scoreMin) << c.moves;
    }
    // No mix has begun at -1, so the one chosen by the last row of the table stays in place.
    blocks.UpdateLengthRate(-1);
    EXPECT_EQ(blocks.CurLengthRate()->score_min, 160);
}

TEST_F(BlocksTablesTest, ProtectionWindowsAndBands) {
    const struct {
        const char* what;
        std::int32_t best, moves;
        bool danger;
        // The highest passing draw equals the chance itself: in the third case 70 passes and 71
        // does not.
        std::int32_t chanceDraw;  // -1: no draw expected
        std::int32_t result;
    } cases[] = {
        {"best score past the last band", 50000, 0, true, -1, 0},
        {"between windows 1 and 2", 300, 10, true, -1, 0},
        {"window 2 of the second band, in danger, draw at the chance", 300, 15, true, 70, 1},
        {"the same one above the chance", 300, 15, true, 71, 0},
        {"no danger uses the lower chance", 300, 15, false, 21, 0},
        {"window 5 upper bound excluded", 300, 90, true, -1, 0},
        {"band 1000-4999 window 2 without danger", 1000, 11, false, 30, 1},
        {"band 20000-49999 window 3", 49999, 27, true, 40, 1},
    };
    for (const auto& c : cases) {
        testing::TestRandom caseRandom;
        RulesWorld caseWorld(caseRandom);
        caseWorld.player.SetBestScore(c.best);
        caseWorld.constant.GameStatusData.SlideNumber = c.moves;
        if (c.danger) {
            caseWorld.blocks.SetBlockDataByIndex(
                64, std::make_shared<BlockRecord>(BlockRecord{1, 1, 64}));
            caseWorld.blocks.UpdateMap();
        }
        // The first value decides whether protection applies; the second, 0, then picks the first
        // row of the weight table, which makes the result 1.
        if (c.chanceDraw >= 0) caseRandom.Pin({c.chanceDraw, 0});
        const int drawsBefore = caseRandom.Draws();
        EXPECT_EQ(caseWorld.blocks.CheckSpecialProtect(), c.result) << c.what;
        // Counting draws tells the two kinds of 0 apart: outside a window nothing is drawn, while
        // a failed chance has taken one draw. Success takes two.
        EXPECT_EQ(caseRandom.Draws() - drawsBefore, c.chanceDraw < 0 ? 0 : (c.result ? 2 : 1))
            << c.what;
    }
}

// Each use turns the weights into rounded cumulative percentages and stores them as the weights of
// the next use. The danger column starts at 100 and 20: 100 of 120 gives 83, and the second row
// becomes 100. Next, 83 of 183 gives 45. A draw up to the first row's figure returns 1, a higher
// one returns 2.
TEST_F(BlocksTablesTest, ProtectionGivesTwoRowsAboveTheFirstRowsPercentage) {
    world.player.SetBestScore(300);
    status.SlideNumber = 0;
    EndangerBoard();
    // First use: the weights become (83, 95) and (100, 100).
    random.Pin({0, 83});
    EXPECT_EQ(blocks.CheckSpecialProtect(), 1);
    // 84 would be above the old figure of 83 as well, so the rewrite itself is shown by the table
    // values checked below.
    random.Pin({0, 84});
    // The second use rewrites again to (45, 49) first.
    EXPECT_EQ(blocks.CheckSpecialProtect(), 2);
    EXPECT_EQ(blocks.SPCTable().data[0].rate_die, 45);
    EXPECT_EQ(blocks.SPCTable().data[0].rate_notDie, 49);
    EXPECT_EQ(blocks.SPCTable().data[1].rate_die, 100);
}

TEST_F(BlocksTablesTest, ProtectionRowsDriftWithEveryUseUntilInitDataRestoresThem) {
    world.player.SetBestScore(300);
    // The second row stays at 100 after the first use, so each step is x of x + 100, rounded: 45
    // gives 31, then 24. It settles at 7, since 7 of 107 is 6.5 and rounds back to 7.
    const std::pair<std::int32_t, std::int32_t> drift[] = {
        {83, 95}, {45, 49}, {31, 33}, {24, 25}, {19, 20}, {16, 17}, {14, 15}, {12, 13},
        {11, 12}, {10, 11}, {9, 10},  {8, 9},   {7, 8},   {7, 7},   {7, 7},
    };
    for (const auto& [die, notDie] : drift) {
        // The 0 passes the chance although the board is not in danger, and 100 lies above each
        // figure in the list, so the second row is picked throughout. Both columns are rewritten,
        // whichever of them is in use.
        random.Pin({0, 100});
        EXPECT_EQ(blocks.CheckSpecialProtect(), 2);
        EXPECT_EQ(blocks.SPCTable().data[0].rate_die, die);
        EXPECT_EQ(blocks.SPCTable().data[0].rate_notDie, notDie);
        EXPECT_EQ(blocks.SPCTable().data[1].rate_notDie, 100);
    }
    const std::int32_t loadsBefore = blocks.LoadNum();
    EXPECT_TRUE(blocks.InitData());
    // One InitData call adds six to the load count and brings back the starting weights.
    EXPECT_EQ(blocks.LoadNum(), loadsBefore + 6);
    EXPECT_EQ(blocks.SPCTable().data[0].rate_die, 100);
    EXPECT_EQ(blocks.SPCTable().data[1].rate_die, 20);
    EXPECT_EQ(blocks.SPCTable().data[1].rate_notDie, 5);
}

TEST_F(BlocksTablesTest, WindowFieldsAnswerZeroOutsideOneToFive) {
    const SPItem& row = blocks.SPTable().data[2];
    EXPECT_EQ(Blocks::GetcurScore_min(row, 3), 25);
    EXPECT_EQ(Blocks::GetcurScore_max(row, 5), 90);
    EXPECT_EQ(Blocks::GetcurRatedie(row, 1), 70);
    EXPECT_EQ(Blocks::GetcurNotRatedie(row, 2), 30);
    for (const std::int32_t index : {0, 6, -1}) {
        EXPECT_EQ(Blocks::GetcurScore_min(row, index), 0);
        EXPECT_EQ(Blocks::GetcurScore_max(row, index), 0);
        EXPECT_EQ(Blocks::GetcurRatedie(row, index), 0);
        EXPECT_EQ(Blocks::GetcurNotRatedie(row, index), 0);
    }
}

// The level is set before the reload so that its survival can be seen: 30000 is the start of level
// 6, while the board loses its block.
TEST_F(BlocksTablesTest, InitDataLeavesAnEmptyBoardAndKeepsTheLevel) {
    EndangerBoard();
    blocks.UpdateLevelByScore(30000);
    EXPECT_TRUE(blocks.InitData());
    EXPECT_EQ(blocks.GetHangNum(), 0);
    EXPECT_EQ(blocks.CurLevel, 6);
    EXPECT_EQ(blocks.Difficulty(), world.constant.DifficultyLevel);
    EXPECT_EQ(blocks.LevelTable().data.size(), 20u);
    EXPECT_EQ(blocks.SPTable().data.size(), 6u);
}

}  // namespace
}  // namespace slidefall

namespace slidefall {
namespace {

TEST(BlocksTablesBeforeLoadTest, LookupsBeforeInitDataAnswerZeroInsteadOfReadingPastTheTables) {
    FixedClock clock;
    SeededRandom rules(3), cosmetic(3, 1);
    Tools tools(rules, cosmetic, clock);
    Constant constant;
    // Built directly and without InitData, so the tables are still empty.
    Blocks blocks(constant, tools);
    EXPECT_EQ(blocks.GetMaxHangNumByScore(100), 0);
    EXPECT_EQ(blocks.GetUnitBlockScoreByCurScore(100), 0);
    EXPECT_EQ(blocks.GetNextLevelScore(), 0);
    EXPECT_EQ(blocks.CheckSpecialProtect(), 0);
    EXPECT_FALSE(blocks.GetIceBlocks());
    // The length must still lie in the playable range of 1 to 4 although no mix has been selected.
    const std::int32_t length = blocks.GetRandomLength();
    EXPECT_TRUE(length >= 1 && length <= 4);
}

}  // namespace
}  // namespace slidefall
