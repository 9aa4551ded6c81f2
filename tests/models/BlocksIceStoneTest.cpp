/*
 * Exercises the rules that freeze blocks and turn blocks into stone. A test lays out a board, sets
 * the score and the step or row counter, pins the random draws where the choice matters, and then
 * calls GetIceBlocks or GetStoneBlocks. Those weigh switch, score, counter and limits before they
 * pick a cell. No value means that nothing was due or allowed; a list holds the chosen positions
 * and may itself be empty.
 */
#include <gtest/gtest.h>

#include "RulesWorld.h"
#include "TestRandom.h"

namespace slidefall {
namespace {

// The position is the cell of the block's left end, counted along rows of eight: 40 is row 5,
// column 0. With the defaults a piece is a plain, unfrozen block.
struct Piece {
    std::int32_t length, pos;
    std::int32_t special = SpecialCommon;
    std::int32_t ice = IceNone;
};

class BlocksIceStoneTest : public ::testing::Test {
protected:
    // Clears the old board first and updates the map once, after all the pieces are placed. Tests
    // set their counters after this call, as the reset comes with it.
    void Build(const std::vector<Piece>& pieces) {
        blocks.ResetData();
        for (const Piece& p : pieces) {
            blocks.SetBlockDataByIndex(p.pos, std::make_shared<BlockRecord>(BlockRecord{
                                                  p.length, Blue, p.pos, p.special, p.ice, 0}));
        }
        blocks.UpdateMap();
    }
    // Levels count from 1 and rows from 0, so level 9 is data[8]; a level of 0 would read before
    // the start.
    const LevelItem& LevelRow(std::int32_t level) const {
        return blocks.LevelTable().data[level - 1];
    }

    // Declared before the world, which is built with it; draws pinned here are the ones the rules
    // then take.
    testing::TestRandom random;
    RulesWorld world{random};
    Blocks& blocks = world.blocks;
};

TEST_F(BlocksIceStoneTest, IceBandsAreCumulativePercentagesOfTheLevelWeights) {
    const struct {
        std::int32_t level, first, second;
    } cases[] = {{1, 0, 0},    {6, 100, 100}, {9, 67, 100}, {10, 50, 75},
                 {11, 40, 80}, {12, 33, 67},  {13, 20, 60}};
    // Each bound adds its own share to the one before: level 13 has 20, 60 and 100, which are
    // shares of 20, 40 and 40. The last bound is 100 even at level 1, where the first two are 0.
    for (const auto& c : cases) {
        blocks.SetIceRandomRate(LevelRow(c.level));
        const auto& bands = blocks.IceRandomRate();
        EXPECT_EQ(bands[0].upper, c.first) << "level " << c.level;
        EXPECT_EQ(bands[1].upper, c.second) << "level " << c.level;
        EXPECT_EQ(bands[2].upper, 100);
        for (const auto& band : bands) EXPECT_EQ(band.count, 1);
    }
    blocks.ResetData();
    // A count of 0 after the reset tells bands that are not set from those just filled, which have
    // 1.
    for (const auto& band : blocks.IceRandomRate()) EXPECT_EQ(band.count, 0);
}

TEST_F(BlocksIceStoneTest, StepsCountBelowTheIceScoreAndTheFirstFreezeComesRightAfter) {
    Build({{2, 0}, {3, 8}, {1, 12}});
    world.player.SetCurScore(3999);
    // One point short of the score: each call refuses but still counts, so the wait is already
    // over when the score is reached.
    for (int move = 0; move < 10; ++move) EXPECT_FALSE(blocks.GetIceBlocks());
    EXPECT_EQ(blocks._iceStep, 10);
    EXPECT_EQ(blocks.GetCurIceCount(), 0);

    world.player.SetCurScore(4000);
    random.Pin({100, 1});  // band draw, then the second candidate of the top row
    const auto frozen = blocks.GetIceBlocks();
    ASSERT_TRUE(frozen);
    EXPECT_EQ(*frozen, std::vector<std::int32_t>{12});
    EXPECT_TRUE(blocks.HaveIce(12));
    EXPECT_EQ(blocks._iceStep, 0);

    // Level 6 allows one frozen block: the next due freeze finds no room and keeps counting.
    blocks._iceStep = 20;
    EXPECT_FALSE(blocks.GetIceBlocks());
    EXPECT_EQ(blocks._iceStep, 21);
    EXPECT_EQ(blocks.GetCurIceCount(), 1);
}

TEST_F(BlocksIceStoneTest, FreezingWaitsForItsStepsAndItsSwitch) {
    Build({{2, 0}});
    world.player.SetCurScore(4000);
    // At this score the eighth counted call is the first to freeze, so seven have to refuse.
    for (int move = 1; move < 8; ++move) {
        EXPECT_FALSE(blocks.GetIceBlocks());
        EXPECT_EQ(blocks._iceStep, move);
    }
    world.constant.IceBlockSwitch = false;
    EXPECT_FALSE(blocks.GetIceBlocks());
    // A call with the switch off does not count, so the step stays at 7 and the next call with it
    // on is the eighth.
    EXPECT_EQ(blocks._iceStep, 7);
    world.constant.IceBlockSwitch = true;
    EXPECT_EQ(blocks.GetIceBlocks(), std::vector<std::int32_t>{0});
}

TEST_F(BlocksIceStoneTest, OnlyUnfrozenCommonBlocksInTheTopRowsFreeze) {
    // Level 9 from score 10000: the top four rows of the stack, up to three frozen blocks.
    Build({{4, 0},
           {4, 4},
           {2, 8},
           {1, 16, SpecialGold},
           {2, 24, SpecialRainbow},
           {1, 27},
           {3, 32, SpecialBronze},
           {1, 40, SpecialCommon, IceBroken}});
    world.player.SetCurScore(10000);
    // Set by hand so that the next call is due without playing the moves before it.
    blocks._iceStep = 6;
    random.Pin({0, 0});
    // Only 40 and 27 qualify: 16, 24 and 32 are special, and 0, 4 and 8 lie too low. Broken ice
    // counts as unfrozen. Index 0 gives 40, so the candidates run from the top row downwards.
    EXPECT_EQ(blocks.GetIceBlocks(), std::vector<std::int32_t>{40});
    blocks._iceStep = 6;
    random.Pin({0, 0});  // 40 is frozen now and no longer a candidate
    EXPECT_EQ(blocks.GetIceBlocks(), std::vector<std::int32_t>{27});
    blocks._iceStep = 6;
    // Row 1 is below the top four rows (5 high): nothing left to freeze, the step still resets.
    EXPECT_EQ(blocks.GetIceBlocks(), std::vector<std::int32_t>{});
    EXPECT_EQ(blocks._iceStep, 0);
}

TEST_F(BlocksIceStoneTest, StoneNeedsEveryCondition) {
    // The first row meets every condition with 6000 points, 10 rows and one stone; each later row
    // breaks one of them, by the smallest step where it is a number: 5999, 9 or two stones.
    const struct {
        const char* what;
        bool switchOn;
        std::int32_t score, hang, stonesOnBoard;
        bool waitingFull;
        std::vector<Piece> candidates;
        bool stone;
    } cases[] = {
        {"all met", true, 6000, 10, 1, false, {{2, 40}}, true},
        {"switched off", false, 6000, 10, 0, false, {{2, 40}}, false},
        {"score below", true, 5999, 10, 0, false, {{2, 40}}, false},
        {"too few rows since the last", true, 6000, 9, 0, false, {{2, 40}}, false},
        {"stones on the board at the limit", true, 6000, 10, 2, false, {{2, 40}}, false},
        {"stones waiting at the limit", true, 6000, 10, 0, true, {{2, 40}}, false},
        {"no short unfrozen common block",
         true,
         6000,
         10,
         0,
         false,
         {{3, 40}, {1, 44, SpecialGold}, {1, 46, SpecialCommon, IceFrozen}},
         false},
    };
    for (const auto& c : cases) {
        std::vector<Piece> board = c.candidates;
        // Single cells at 0 and 2, in the bottom row and away from the candidates.
        for (std::int32_t i = 0; i < c.stonesOnBoard; ++i)
            board.push_back({1, 2 * i, SpecialStone});
        Build(board);
        world.constant.StoneSwitch = c.switchOn;
        world.player.SetCurScore(c.score);
        blocks._curStoneHang = c.hang;
        // Answers yes only when asked about stones with a count of 2, so the rule has to ask with
        // exactly that limit. It is set again for each case.
        blocks.SetReadyGroupQuery([&c](std::int32_t special, std::int32_t count) {
            return c.waitingFull && special == SpecialStone && count == 2;
        });
        // The counter runs on through all the cases, so only its growth during this call is
        // compared.
        const std::int32_t generatedBefore = world.constant.GameStatusData.StoneCountGenerate;
        const auto stones = blocks.GetStoneBlocks();
        EXPECT_EQ(stones.has_value(), c.stone) << c.what;
        // The row counter starts again only when a stone is made; a refusal leaves it as it was.
        EXPECT_EQ(blocks._curStoneHang, c.stone ? 0 : c.hang) << c.what;
        EXPECT_EQ(world.constant.GameStatusData.StoneCountGenerate - generatedBefore,
                  c.stone ? 1 : 0)
            << c.what;
        if (c.stone) {
            EXPECT_EQ(*stones, std::vector<std::int32_t>{40});
            EXPECT_TRUE(blocks.HaveStone(40));
        }
    }
}

TEST_F(BlocksIceStoneTest, StoneGoesToADrawnCandidateInCellOrder) {
    Build({{1, 0}, {2, 3}, {4, 8}, {2, 16}});
    world.constant.StoneSwitch = true;
    world.player.SetCurScore(6000);
    blocks._curStoneHang = 10;
    // The block at 8 is too long, which leaves 0, 3 and 16; index 2 is therefore 16. Unlike the
    // ice candidates, these run upwards from the lowest cell.
    random.Pin({2});
    EXPECT_EQ(blocks.GetStoneBlocks(), std::vector<std::int32_t>{16});
    EXPECT_FALSE(blocks.BlockHaveStone());
}

}  // namespace
}  // namespace slidefall
