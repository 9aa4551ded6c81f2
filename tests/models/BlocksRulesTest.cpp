/*
 * Checks the steps that change the board in play: moving a block, gravity, the rise of the stack,
 * the entry of a new row and the clearing of full rows. A test lays out pieces, runs a step and
 * compares where records start, and how long they are, with an expected layout. The steps keep
 * slots and map in agreement by themselves and move records instead of copying them, so a pointer
 * taken earlier still follows its block. Clearing does not make blocks fall; that takes a separate
 * DownBlocks call.
 */
#include <gtest/gtest.h>

#include "BoardFixtures.h"
#include "models/Blocks.h"

namespace slidefall {
namespace {

using fixtures::Build;
using fixtures::Piece;

class BlocksRulesTest : public testing::Test {
protected:
    // The Length of the record starting in each cell: a compact picture of the board.
    std::vector<std::int32_t> Lengths() const {
        std::vector<std::int32_t> lengths;
        for (const BlockRecordPtr& slot : blocks.GetBlocksData()) lengths.push_back(slot->Length);
        return lengths;
    }
    // Marks just the leftmost cell of each piece, to match Lengths; a Pos outside 0 to 79 would
    // write past the vector.
    std::vector<std::int32_t> LengthsOf(const std::vector<Piece>& pieces) const {
        std::vector<std::int32_t> lengths(kBoardCells, 0);
        for (const Piece& piece : pieces) lengths[piece.Pos] = piece.Length;
        return lengths;
    }

    Constant constant;
    FixedClock clock;
    Tools tools{1, clock};
    Blocks blocks{constant, tools};
    std::vector<std::int32_t> clearHang;
    std::vector<BlockRecordPtr> clearSpecial;
};

TEST_F(BlocksRulesTest, MoveKeepsTheRecordAndEmptiesTheOldSlot) {
    Build(blocks, {{2, 17}});
    const BlockRecordPtr view = blocks.GetBlockDataByIndex(17);
    // The arguments are columns, rows and the starting cell: 17 + 3 = 20, and later 20 - 2 * 8 =
    // 4. The map is right after the call without UpdateMap.
    blocks.MoveBlock({3, 0, 17});
    EXPECT_EQ(blocks.GetBlockDataByIndex(20), view);
    EXPECT_EQ(view->Pos, 20) << "the view sees the move in its own record";
    EXPECT_FALSE(blocks.HaveBlock(17));
    EXPECT_TRUE(blocks.IsEmpty(17));
    EXPECT_FALSE(blocks.IsEmpty(21));
    blocks.MoveBlock({0, -2, 20});
    EXPECT_EQ(blocks.GetBlockDataByIndex(4), view);
    EXPECT_EQ(fixtures::BrokenInvariant(blocks), "");
}

TEST_F(BlocksRulesTest, MoveWithoutABlockOrOffTheBoardWritesNothingOutside) {
    Build(blocks, {{1, 75}, {2, 3}});
    blocks.MoveBlock({1, 0, 40});   // no block there
    blocks.MoveBlock({1, 0, -5});   // off the board
    blocks.MoveBlock({0, 1, 200});  // off the board
    EXPECT_EQ(Lengths(), LengthsOf({{1, 75}, {2, 3}}));
    // The target would be 75 + 8 = 83, past the last cell 79, so the old slot is emptied and no
    // new one is written.
    blocks.MoveBlock({0, 1, 75});  // rises past the top: the block leaves the board
    EXPECT_EQ(Lengths(), LengthsOf({{2, 3}}));
    blocks.MoveBlock({0, -1, 3});  // sinks below row 0
    EXPECT_EQ(blocks.GetHangNum(), 0);
    EXPECT_EQ(fixtures::BrokenInvariant(blocks), "");
}

TEST_F(BlocksRulesTest, GravitySettlesTheBoardInOnePassLowestFirst) {
    struct Case {
        const char* what;
        std::vector<Piece> before;
        // Each drop holds the row change and the cell where the block started, not where it
        // landed: row 5 to row 0 from cell 42 is {-5, 42}.
        std::vector<DropData> drops;
        std::vector<Piece> after;
    } const cases[] = {
        {"a block over an empty stretch falls to the floor", {{3, 42}}, {{-5, 42}}, {{3, 2}}},
        {"a stack falls together, the lower block reported first",
         {{2, 16}, {2, 24}},
         {{-2, 16}, {-2, 24}},
         {{2, 0}, {2, 8}}},
        {"one covered cell under the block holds it",
         {{1, 1}, {1, 9}, {3, 32}},
         {{-2, 32}},
         {{1, 1}, {1, 9}, {3, 16}}},
        {"a resting board does not move", {{4, 0}, {4, 8}, {1, 19}}, {}, {{4, 0}, {4, 8}, {1, 19}}},
        {"frozen and stone blocks fall too",
         {{2, 50, SpecialStone}, {1, 60, SpecialCommon, IceFrozen}},
         {{-6, 50}, {-7, 60}},
         {{2, 2}, {1, 4}}},
    };
    for (const auto& c : cases) {
        Build(blocks, c.before);
        EXPECT_EQ(blocks.DownBlocks(), c.drops) << c.what;
        EXPECT_EQ(Lengths(), LengthsOf(c.after)) << c.what;
        EXPECT_EQ(fixtures::BrokenInvariant(blocks), "") << c.what;
    }
}

TEST_F(BlocksRulesTest, RiseLiftsEveryBlockAndTheNewRowEntersRowZero) {
    Build(blocks, {{4, 0}, {2, 5}, {1, 9}});
    const BlockRecordPtr lifted = blocks.GetBlockDataByIndex(9);
    blocks.UpBlocks();
    // A rise adds 8 to each position, so cells 0, 5 and 9 become 8, 13 and 17.
    EXPECT_EQ(Lengths(), LengthsOf({{4, 8}, {2, 13}, {1, 17}}));
    EXPECT_EQ(lifted->Pos, 17);

    const std::vector<BlockRecordPtr> row = {fixtures::MakeRecord({3, 0}),
                                             fixtures::MakeRecord({2, 5, SpecialGold})};
    // Records enter row 0 at their own Pos, so the rise has to come first to empty that row.
    blocks.AddBlocks(row);
    EXPECT_EQ(Lengths(), LengthsOf({{3, 0}, {2, 5}, {4, 8}, {2, 13}, {1, 17}}));
    EXPECT_EQ(blocks.GetBlockDataByIndex(5), row[1]) << "the preview's record enters the board";
    EXPECT_EQ(fixtures::BrokenInvariant(blocks), "");
}

// The slots and the map of the whole stack move at once: a full-height stack must come out as a
// block-by-block rise would leave it, with row 0 empty and the leaving block's record left to
// whoever holds it.
TEST_F(BlocksRulesTest, RiseOfAFullHeightStackDropsTheTopBlockAndEmptiesRowZero) {
    Build(blocks, {{4, 0}, {2, 13}, {3, 72}, {1, 79}});
    const BlockRecordPtr leaving = blocks.GetBlockDataByIndex(72);
    blocks.UpBlocks();
    EXPECT_EQ(Lengths(), LengthsOf({{4, 8}, {2, 21}}));
    // The record gets its new position 72 + 8 = 80 even though no slot takes it, and its other
    // fields stay as they were.
    EXPECT_EQ(*leaving, (BlockRecord{3, leaving->Color, 80, 0, 0, 0}));
    for (std::int32_t cell = 0; cell < kBoardColumns; ++cell) {
        EXPECT_TRUE(blocks.IsEmpty(cell)) << cell;
        EXPECT_EQ(*blocks.GetBlocksData()[cell], BlockRecord{}) << cell;
    }
    EXPECT_EQ(fixtures::BrokenInvariant(blocks), "");
}

TEST_F(BlocksRulesTest, FullRowsClearReportingSpecialsButNotStones) {
    // Rows 0 and 2 are full. The stone in row 0 is cleared without being reported, and the gold in
    // row 3 is not reported because its row is not full.
    Build(blocks, {{4, 0, SpecialStone},
                   {4, 4},
                   {2, 8},
                   {4, 16, SpecialRainbow},
                   {4, 20},
                   {1, 24, SpecialGold}});
    const BlockRecordPtr rainbow = blocks.GetBlockDataByIndex(16);
    EXPECT_TRUE(blocks.ClearBlocks(clearHang, clearSpecial));
    EXPECT_EQ(clearHang, (std::vector<std::int32_t>{0, 2}));
    ASSERT_EQ(clearSpecial.size(), 1u);
    EXPECT_EQ(clearSpecial[0], rainbow);
    EXPECT_EQ(rainbow->Length, 4) << "the removed record keeps what the effects need";
    EXPECT_EQ(rainbow->Pos, 16);
    // The blocks at 8 and 24 keep their cells although rows below them are now empty.
    EXPECT_EQ(Lengths(), LengthsOf({{2, 8}, {1, 24}}));
    EXPECT_EQ(fixtures::BrokenInvariant(blocks), "");

    EXPECT_FALSE(blocks.ClearBlocks(clearHang, clearSpecial));
    EXPECT_TRUE(clearHang.empty());
    EXPECT_TRUE(clearSpecial.empty()) << "outputs start empty on every call";
}

TEST_F(BlocksRulesTest, FrozenBlockSurvivesOneClearAndGoesWithTheNext) {
    Build(blocks, {{4, 0, SpecialCommon, IceFrozen}, {4, 4}});
    const BlockRecordPtr frozen = blocks.GetBlockDataByIndex(0);
    EXPECT_TRUE(blocks.ClearBlocks(clearHang, clearSpecial));
    EXPECT_EQ(blocks.GetBlockDataByIndex(0), frozen);
    EXPECT_EQ(frozen->Ice, IceBroken);
    EXPECT_FALSE(blocks.HaveBlock(4));

    // Completes row 0 again around the block with broken ice. The map must be rebuilt by hand
    // here, or the row would still look open at columns 4 to 7.
    blocks.SetBlockDataByIndex(4, fixtures::MakeRecord({4, 4}));
    blocks.UpdateMap();
    EXPECT_TRUE(blocks.ClearBlocks(clearHang, clearSpecial));
    EXPECT_FALSE(blocks.HaveBlock(0));
    EXPECT_EQ(blocks.GetHangNum(), 0);
}

TEST_F(BlocksRulesTest, FrozenSpecialIsReportedAndKept) {
    Build(blocks, {{4, 0, SpecialBronze, IceFrozen}, {4, 4}});
    EXPECT_TRUE(blocks.ClearBlocks(clearHang, clearSpecial));
    ASSERT_EQ(clearSpecial.size(), 1u);
    // Unlike the rainbow in the full-row test, this special is reported while it stays in its
    // slot, so being listed does not mean that a block has left the board.
    EXPECT_EQ(clearSpecial[0], blocks.GetBlockDataByIndex(0));
    EXPECT_EQ(clearSpecial[0]->Ice, IceBroken);
}

TEST_F(BlocksRulesTest, SpecialScoreFactor) {
    struct Case {
        std::int32_t special, stoneScoreTimes, expected;
    } const cases[] = {{SpecialStone, 4, 4},   {SpecialStone, 7, 7},  {SpecialGold, 7, 2},
                       {SpecialRainbow, 4, 2}, {SpecialBronze, 4, 2}, {SpecialCommon, 4, 2}};
    for (const auto& c : cases) {
        // Set after blocks was built, so the factor has to be read at the time of the call. It
        // applies to stones alone; the other types give 2 whatever its value.
        constant.StoneScoreTimes = c.stoneScoreTimes;
        EXPECT_EQ(blocks.GetSpecialScoreTimesBySpecialType(c.special), c.expected) << c.special;
    }
}

}  // namespace
}  // namespace slidefall
