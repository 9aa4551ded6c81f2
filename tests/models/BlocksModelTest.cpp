/*
 * Checks the read side of Blocks, the game board: cell lookups, stack height, drag limits, corner
 * positions, feature switches and the search for gold. The board has two layers: slots, which hold
 * a shared record at the leftmost cell of a block, and a map of covered cells derived from them.
 * Tests lay out pieces with Build, query the board and often finish with BrokenInvariant, where an
 * empty string means no broken rule was found. Cells are numbered row by row from the bottom left,
 * eight to a row, so cell 13 is row 1, column 5.
 */
#include <gtest/gtest.h>

#include "BoardFixtures.h"
#include "models/Blocks.h"

namespace slidefall {
namespace {

using fixtures::Build;
using fixtures::Piece;

// The members are built in declaration order, and blocks needs constant and tools, which in turn
// needs clock, so this order must stay. Tests change constant after blocks exists and expect the
// change to show.
class BlocksModelTest : public testing::Test {
protected:
    Constant constant;
    FixedClock clock;
    Tools tools{1, clock};
    Blocks blocks{constant, tools};
};

TEST_F(BlocksModelTest, EmptyBoardHasNoHeightAndEveryCellFree) {
    EXPECT_EQ(blocks.GetHangNum(), 0);
    EXPECT_FALSE(blocks.IsDangerous());
    for (std::int32_t cell = 0; cell < kBoardCells; ++cell) {
        EXPECT_TRUE(blocks.IsEmpty(cell)) << cell;
        EXPECT_FALSE(blocks.HaveBlock(cell)) << cell;
        EXPECT_EQ(blocks.GetBlocksData()[cell]->Length, 0);
    }
    EXPECT_EQ(fixtures::BrokenInvariant(blocks), "");
}

TEST_F(BlocksModelTest, CellsOffTheBoardAreCoveredAndHoldNoBlock) {
    // Frozen gold sits in the first and last cells so that an index clamped to the board would
    // find it and turn the queries below true.
    Build(blocks, {{1, 0, SpecialGold, IceFrozen}, {1, 79, SpecialGold, IceFrozen}});
    for (const std::int32_t outside : {-80, -9, -1, 80, 81, 1000}) {
        EXPECT_FALSE(blocks.IsEmpty(outside)) << outside;
        EXPECT_FALSE(blocks.HaveBlock(outside)) << outside;
        EXPECT_FALSE(blocks.HaveSpecial(outside)) << outside;
        EXPECT_FALSE(blocks.HaveIce(outside)) << outside;
        EXPECT_FALSE(blocks.IsIce(outside)) << outside;
        EXPECT_EQ(blocks.GetBlockDataByIndex(outside), nullptr) << outside;
        // Writes outside the board must be dropped; the map rebuild after the loop helps expose a
        // record that landed in a slot.
        blocks.SetBlockDataByIndex(outside, fixtures::MakeRecord({1, outside}));
        blocks.ClearBlockDataByIndex(outside);
    }
    blocks.UpdateMap();
    EXPECT_EQ(fixtures::BrokenInvariant(blocks), "");
    EXPECT_TRUE(blocks.HaveBlock(0));
    EXPECT_TRUE(blocks.HaveBlock(79));
}

TEST_F(BlocksModelTest, RowAndColumnOfACell) {
    struct Case {
        std::int32_t pos, hang, lie;
    } const cases[] = {{0, 0, 0},  {7, 0, 7},    {8, 1, 0},   {13, 1, 5},
                       {79, 9, 7}, {-1, -1, -1}, {-8, -1, 0}, {-9, -2, -1}};
    // For negative cells the row rounds down while the column keeps the sign of the remainder.
    // Cell -9 gives row -2 and column -1, and -2 * 8 - 1 is -17, so the pair does not lead back to
    // the cell there.
    for (const auto& c : cases) {
        EXPECT_EQ(Blocks::GetHangByPos(c.pos), c.hang) << c.pos;
        EXPECT_EQ(Blocks::GetLieByPos(c.pos), c.lie) << c.pos;
    }
}

TEST_F(BlocksModelTest, StackHeightAndDanger) {
    // Height is the row of the highest block plus one, whatever gaps lie below: cell 72 is in row
    // 9 and gives 10. Danger begins at a height of 9.
    struct Case {
        std::vector<Piece> pieces;
        std::int32_t hangNum;
        bool dangerous;
    } const cases[] = {
        {{}, 0, false},
        {{{1, 3}}, 1, false},
        {{{2, 72}}, 10, true},          // row 9
        {{{4, 68}, {1, 2}}, 9, true},   // highest in row 8
        {{{1, 63}, {3, 0}}, 8, false},  // highest in row 7
    };
    for (const auto& c : cases) {
        Build(blocks, c.pieces);
        EXPECT_EQ(blocks.GetHangNum(), c.hangNum);
        EXPECT_EQ(blocks.IsDangerous(), c.dangerous);
    }
}

TEST_F(BlocksModelTest, DragLimitsStopAtNeighboursAndWalls) {
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        std::int32_t block;
        // First and last column that the block's left cell can reach by sliding along its row. A
        // block of length 3 alone stops at 8 - 3 = 5; the single at column 4, between a pair
        // ending at column 1 and a single at column 7, gets 2 to 6.
        EdgeIndex limits;
    } const cases[] = {
        {"alone in its row", {{3, 13}}, 13, {0, 5}},
        {"neighbour on the right", {{2, 2}, {3, 5}}, 2, {0, 3}},
        {"wedged against a neighbour", {{4, 0}, {1, 4}}, 0, {0, 0}},
        {"neighbour on the left", {{1, 8}, {1, 10}}, 10, {1, 7}},
        {"between two", {{2, 16}, {1, 20}, {1, 23}}, 20, {2, 6}},
        {"other rows do not matter", {{1, 35}, {4, 28}, {4, 44}}, 35, {0, 7}},
        {"at the right wall", {{2, 78}}, 78, {0, 6}},
        {"at the left wall", {{1, 8}}, 8, {0, 7}},
        {"in a row with no free cell", {{4, 0}, {4, 4}}, 4, {4, 4}},
    };
    for (const auto& c : cases) {
        Build(blocks, c.pieces);
        EXPECT_EQ(blocks.GetEdgeIndex(*blocks.GetBlockDataByIndex(c.block)), c.limits) << c.what;
    }
}

TEST_F(BlocksModelTest, MapFollowsTheSlotsOnlyWhenRebuilt) {
    Build(blocks, {{3, 10}});
    // Clearing the slot leaves cells 10 to 12 marked as covered, so HaveBlock, which reads the
    // slot, and IsEmpty, which reads the map, disagree until the rebuild.
    blocks.ClearBlockDataByIndex(10);
    EXPECT_FALSE(blocks.HaveBlock(10));
    EXPECT_FALSE(blocks.IsEmpty(11)) << "the map is stale until UpdateMap";
    blocks.UpdateMap();
    EXPECT_TRUE(blocks.IsEmpty(11));
}

TEST_F(BlocksModelTest, QueriesReadTheRecordInTheSlot) {
    // HaveIce accepts only unbroken ice while IsIce accepts broken ice too; the block at 4 tells
    // them apart.
    Build(blocks, {{2, 4, SpecialBronze, IceBroken}, {1, 20, SpecialCommon, IceFrozen}});
    EXPECT_TRUE(blocks.HaveSpecial(4));
    EXPECT_FALSE(blocks.HaveIce(4));
    EXPECT_TRUE(blocks.IsIce(4));
    EXPECT_FALSE(blocks.HaveSpecial(20));
    EXPECT_TRUE(blocks.HaveIce(20));
    EXPECT_TRUE(blocks.IsIce(20));
    EXPECT_FALSE(blocks.HaveBlock(5)) << "a block starts only at its leftmost cell";
    EXPECT_FALSE(blocks.IsEmpty(5));
    EXPECT_EQ(blocks.GetBlockDataByIndex(5), nullptr);
    EXPECT_EQ(blocks.GetBlockDataByIndex(4), blocks.GetBlocksData()[4]);
}

TEST_F(BlocksModelTest, ResetEmptiesTheBoardButKeepsTheLevel) {
    Build(blocks, {{4, 0}, {2, 30}});
    blocks.CurLevel = 7;
    // This pointer plays an outside holder: a reset has to replace the records in the slots,
    // because blanking them would change what the holder sees.
    const BlockRecordPtr heldByView = blocks.GetBlockDataByIndex(30);
    blocks.ResetData();
    EXPECT_EQ(blocks.GetHangNum(), 0);
    EXPECT_EQ(fixtures::BrokenInvariant(blocks), "");
    EXPECT_EQ(blocks.CurLevel, 7);
    EXPECT_EQ(heldByView->Length, 2) << "a removed record stays intact for its holder";
}

TEST_F(BlocksModelTest, SetBlocksDataSharesTheRecordsAndRebuildsTheMap) {
    BlocksData data;
    // The other entries stay null. Length 3 from cell 9 covers 9 to 11, so a covered cell 11
    // proves that the map was rebuilt without a separate UpdateMap call.
    data[9] = fixtures::MakeRecord({3, 9});
    blocks.SetBlocksData(data);
    EXPECT_EQ(blocks.GetBlocksData()[9], data[9]);
    EXPECT_FALSE(blocks.IsEmpty(11));
    EXPECT_EQ(fixtures::BrokenInvariant(blocks), "") << "missing records become empty ones";
}

TEST_F(BlocksModelTest, CornerOfACellFollowsTheCellSize) {
    // The origin is the middle of the board, four cells from the left and five from the bottom. At
    // 120 by 120, cell 79 (row 9, column 7) lies at -480 + 840 = 360 and -600 + 1080 = 480. With a
    // height of 0 the width serves for both, hence -5 * 116 = -580.
    struct Case {
        std::int32_t sizeWidth, sizeHeight, pos;
        LocalPos expected;
    } const cases[] = {
        {120, 120, 0, {-480, -600, 0}},
        {120, 120, 79, {360, 480, 0}},
        {120, 120, 13, {-480 + 5 * 120, -600 + 120, 0}},
        {116, 0, 0, {-464, -580, 0}},
        {116, 0, 9, {-464 + 116, -580 + 116, 0}},
        {100, 80, 17, {-400 + 100, -400 + 2 * 80, 0}},
    };
    for (const auto& c : cases) {
        constant.UpdateBlockSize(c.sizeWidth, c.sizeHeight);
        EXPECT_EQ(blocks.GetLocalPosByPosIndex(c.pos), c.expected) << c.sizeWidth << " " << c.pos;
    }
}

TEST_F(BlocksModelTest, SwitchedOffFeaturesAreDroppedFromTheBoardInPlace) {
    struct Case {
        const char* what;
        bool rainbow, bronze, gold, stone, ice;
        std::int32_t expectSpecial[4];  // rainbow, bronze, gold, stone blocks
        std::int32_t expectIce;
    } const cases[] = {
        {"stone off, gold on", false, true, true, false, true, {0, 2, 3, 0}, 2},
        {"everything on", true, true, true, true, true, {1, 2, 3, 4}, 2},
        {"everything off", false, false, false, false, false, {0, 0, 0, 0}, 0},
        {"only ice off", true, true, true, true, false, {1, 2, 3, 4}, 0},
    };
    for (const auto& c : cases) {
        // The switches strip the records themselves, so each case needs a newly built board.
        Build(blocks, {{1, 0, SpecialRainbow},
                       {1, 2, SpecialBronze},
                       {1, 4, SpecialGold},
                       {1, 6, SpecialStone, IceFrozen}});
        const BlockRecordPtr stoneView = blocks.GetBlockDataByIndex(6);
        constant.SpecialRainbowSwitch = c.rainbow;
        constant.SpecialBronzeSwitch = c.bronze;
        constant.SpecialGoldSwitch = c.gold;
        constant.StoneSwitch = c.stone;
        constant.IceBlockSwitch = c.ice;
        const BlocksData& result = blocks.CheckSpecialBlockSwitch();
        EXPECT_EQ(&result, &blocks.GetBlocksData());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(result[i * 2]->Special, c.expectSpecial[i]) << c.what << " block " << i;
        }
        EXPECT_EQ(stoneView->Ice, c.expectIce) << c.what;
        EXPECT_EQ(stoneView, result[6]) << "changed in place, so the view sees it";
    }
}

TEST_F(BlocksModelTest, GoldIsFoundOnTheBoardOrInTheWaitingRows) {
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
    bool waitingRowsHaveGold = false;
    // The callback captures the flag by reference, so flipping it below changes the answer without
    // setting the query again.
    blocks.SetReadyGroupQuery([&](std::int32_t specialType, std::int32_t count) {
        asked.emplace_back(specialType, count);
        return waitingRowsHaveGold;
    });
    Build(blocks, {{2, 10, SpecialBronze}});
    EXPECT_FALSE(blocks.BlocksHaveSpecialGold());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(std::int32_t{SpecialGold}, std::int32_t{1}));

    waitingRowsHaveGold = true;
    EXPECT_TRUE(blocks.BlocksHaveSpecialGold());

    waitingRowsHaveGold = false;
    // Gold on the board is enough even though the waiting rows now answer no.
    Build(blocks, {{2, 10, SpecialGold}});
    EXPECT_TRUE(blocks.BlocksHaveSpecialGold());

    blocks.SetReadyGroupQuery(nullptr);
    Build(blocks, {{2, 10}});
    EXPECT_FALSE(blocks.BlocksHaveSpecialGold()) << "no screen, no waiting rows";
}

}  // namespace
}  // namespace slidefall
