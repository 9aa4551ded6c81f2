#include <gtest/gtest.h>

#include <optional>

#include "BoardFixtures.h"
#include "LiteralClearTip.h"
#include "models/Blocks.h"

namespace slidefall {
namespace {

using fixtures::Build;
using fixtures::Piece;

class BlocksTipTest : public testing::Test {
protected:
    Constant constant;
    FixedClock clock;
    Tools tools{1, clock};
    Blocks blocks{constant, tools};
};

// Row 0 has a gap at column 7 under an open column; row 1 has gaps at 14 and 15. On this settled
// board three slides clear a row:
//   {2, 0, 11}: the row-1 block slides right, the domino above drops into its old place: own row.
//   {1, 0, 21}: the row-2 domino slides over 14..15 and drops into them: the row below it.
//   {1, 0, 30}: the row-3 cube slides into the open column, falls to row 0: a far row.
std::vector<Piece> ThreeTipsBoard() {
    return {{4, 0},  {3, 4},   // row 0: 0..6
            {3, 8},  {3, 11},  // row 1: 8..13
            {2, 19}, {2, 21},  // row 2: 19..22
            {1, 30}};          // row 3
}

TEST_F(BlocksTipTest, FarBeatsOwnRowWhichBeatsTheRowBelow) {
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        std::optional<MoveData> tip;
    } cases[] = {
        {"far wins", ThreeTipsBoard(), MoveData{1, 0, 30}},
        {"own row without a far one", {}, MoveData{2, 0, 11}},
        {"row below as the last resort", {}, MoveData{1, 0, 21}},
        {"stones are never proposed", {}, MoveData{2, 0, 11}},
        {"frozen blocks are", {}, MoveData{1, 0, 30}},
        {"nothing to clear", {{4, 0}, {3, 4}, {2, 10}}, std::nullopt},
        {"empty board", {}, std::nullopt},
        {"a slide after which nothing falls is no tip even with a full row",
         {{4, 0}, {4, 4}, {1, 9}},
         std::nullopt},
        {"the row-0 gap filled by a cube slid over it",
         {{4, 0}, {1, 4}, {2, 6}, {1, 11}},
         MoveData{2, 0, 11}},
    };
    cases[1].pieces = ThreeTipsBoard();
    cases[1].pieces.pop_back();  // no cube in row 3
    cases[2].pieces = {{4, 0}, {3, 4}, {3, 8}, {3, 11}, {2, 21}};
    cases[3].pieces = ThreeTipsBoard();
    cases[3].pieces.back().Special = SpecialStone;
    cases[4].pieces = ThreeTipsBoard();
    cases[4].pieces.back().Ice = IceFrozen;
    for (const auto& c : cases) {
        Build(blocks, c.pieces);
        EXPECT_EQ(blocks.GetClearTip(), c.tip) << c.what;
        EXPECT_EQ(fixtures::LiteralClearTipOf(blocks), c.tip) << c.what << " (literal reference)";
    }
}

TEST_F(BlocksTipTest, LiveBoardIsUntouched) {
    Build(blocks, ThreeTipsBoard());
    blocks.GetBlocksData()[30]->Special = SpecialGold;
    const BlocksData before = blocks.GetBlocksData();
    std::vector<BlockRecord> values;
    for (const BlockRecordPtr& slot : before) values.push_back(*slot);
    const std::string text = blocks.GetBlocksDataText();

    ASSERT_TRUE(blocks.GetClearTip());
    EXPECT_EQ(blocks.CheckGoldWillClear({1, 0, 30}), 30);
    for (std::int32_t cell = 0; cell < kBoardCells; ++cell) {
        EXPECT_EQ(blocks.GetBlocksData()[cell], before[cell]) << "same shared record " << cell;
        EXPECT_EQ(*blocks.GetBlocksData()[cell], values[cell]) << cell;
    }
    EXPECT_EQ(blocks.GetBlocksDataText(), text);
    EXPECT_EQ(fixtures::BrokenInvariant(blocks), "");
}

TEST_F(BlocksTipTest, GoldCountsOnlyWhenItsRowClears) {
    struct Case {
        const char* what;
        std::int32_t goldAt;  // a block of ThreeTipsBoard() made gold, or -1 for none
        bool goldWaiting;
        MoveData move;
        std::int32_t expected;
    } const cases[] = {
        {"gold in the completed row", 4, false, {1, 0, 30}, 4},
        {"gold elsewhere", 19, false, {1, 0, 30}, -1},
        {"the slid block is the gold: its place before the move", 30, false, {1, 0, 30}, 30},
        {"a clear without gold", 4, false, {2, 0, 11}, -1},
        {"gold in the own-row clear", 8, false, {2, 0, 11}, 8},
        {"a slide after which nothing falls", 4, false, {-1, 0, 30}, -1},
        {"no gold anywhere", -1, false, {1, 0, 30}, -1},
        {"gold only in the waiting rows", -1, true, {1, 0, 30}, -1},
        {"a move from an empty cell", 4, false, {1, 0, 40}, -1},
    };
    for (const auto& c : cases) {
        Build(blocks, ThreeTipsBoard());
        if (c.goldAt >= 0) blocks.GetBlocksData()[c.goldAt]->Special = SpecialGold;
        blocks.SetReadyGroupQuery([&](std::int32_t, std::int32_t) { return c.goldWaiting; });
        EXPECT_EQ(blocks.CheckGoldWillClear(c.move), c.expected) << c.what;
    }
}

TEST_F(BlocksTipTest, LastGoldInSlotOrderIsTheOneReported) {
    Build(blocks, {{4, 0, SpecialGold}, {2, 4, SpecialGold}, {2, 8}});
    // Row 0 has a gap at 6..7; the domino in row 1 slides over it and drops into it.
    EXPECT_EQ(blocks.CheckGoldWillClear({6, 0, 8}), 4);
}

TEST_F(BlocksTipTest, MatchesTheLiteralReferenceOnRandomBoards) {
    SeededRandom random(77);
    int withTip = 0;
    for (int board = 0; board < 300; ++board) {
        fixtures::RandomSettledBoard(blocks, random, random.NumFromRange(3, 9));
        const std::optional<MoveData> tip = blocks.GetClearTip();
        ASSERT_EQ(tip, fixtures::LiteralClearTipOf(blocks)) << blocks.GetBlocksDataText();
        if (tip) ++withTip;
    }
    EXPECT_GT(withTip, 50) << "the boards must give the solver something to find";
}

}  // namespace
}  // namespace slidefall
