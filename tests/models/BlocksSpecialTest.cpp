/*
 * Checks the board operations that special blocks set off: finding the blocks above and below one,
 * clearing or thawing them, cutting long blocks into shorter ones, drawing a weighted effect and
 * clearing a colour group. Most tests place their pieces with Build and read the result back
 * through At or through the record pointers that Blocks hands out. Random choices are steered by
 * pinning draws on the TestRandom the world was built with, and PinnedLeft shows that the pinned
 * draws were used. Positions count along rows of eight from the bottom, so cell 18 is row 2,
 * column 2, with 26 above it and 10 below.
 */
#include <gtest/gtest.h>

#include "RulesWorld.h"
#include "TestRandom.h"

namespace slidefall {
namespace {

// Lets a table row name just the fields it cares about: {2, 18} is a common, unfrozen blue block
// on cells 18 and 19. BlockRecord has the colour second and the position third, so Build passes
// the values one by one and not in this order.
struct Piece {
    std::int32_t length, pos;
    std::int32_t special = SpecialCommon;
    std::int32_t ice = IceNone;
    std::int32_t color = Blue;
    std::int32_t prop = 0;
};

class BlocksSpecialTest : public ::testing::Test {
protected:
    void Build(const std::vector<Piece>& pieces) {
        blocks.ResetData();
        for (const Piece& p : pieces) {
            blocks.SetBlockDataByIndex(
                p.pos, std::make_shared<BlockRecord>(
                           BlockRecord{p.length, p.color, p.pos, p.special, p.ice, p.prop}));
        }
        // Cell queries such as IsEmpty rest on the map, so it is brought up to date once the last
        // record is stored and before a test asks about cells.
        blocks.UpdateMap();
    }
    // Returns a copy, so a record taken before an operation does not change with the board. Where
    // there is no record it gives a default one, and a check on a missing block then fails on a
    // value instead of dereferencing null.
    BlockRecord At(std::int32_t pos) const {
        const BlockRecordPtr record = blocks.GetBlockDataByIndex(pos);
        return record ? *record : BlockRecord{};
    }

    // Members are initialised in the order they are declared: random must exist before world,
    // which is built from it, and world before blocks, which is bound to a part of it.
    testing::TestRandom random;
    RulesWorld world{random};
    Blocks& blocks = world.blocks;
};

// In the second case the special covers 17 to 19. Over 17 lies 25 and under it 9, over 18 lies 26,
// and under 19 lies 11, which gives 25, 9, 26, 11. In the third case block 16 covers 16 to 18 and
// touches the special only with its last cell, so it comes after block 2, which starts right under
// the special.
TEST_F(BlocksSpecialTest, EdgeBlocksInTheirVisitingOrder) {
    const struct {
        const char* what;
        std::vector<Piece> board;
        // The block whose neighbours are asked for; the same piece also stands in board.
        Piece special;
        std::vector<std::int32_t> edges;
    } cases[] = {
        {"starts above, then a block below reaching in from the left",
         {{2, 18, SpecialRainbow}, {1, 26}, {3, 8}},
         {2, 18, SpecialRainbow},
         {26, 8}},
        {"above and below cell by cell, each cell's upper one first",
         {{3, 17, SpecialRainbow}, {1, 25}, {1, 9}, {2, 26}, {1, 11}},
         {3, 17, SpecialRainbow},
         {25, 9, 26, 11}},
        {"a block above reaching over the left end",
         {{2, 10, SpecialBronze}, {3, 16}, {1, 2}},
         {2, 10, SpecialBronze},
         {2, 16}},
        {"the top row has nothing above",
         {{2, 72, SpecialRainbow}, {4, 60}, {2, 64}},
         {2, 72, SpecialRainbow},
         {64}},
        {"the bottom row has nothing below", {{4, 0, SpecialRainbow}}, {4, 0, SpecialRainbow}, {}},
        {"a block ending under the row start is not below",
         {{1, 8, SpecialRainbow}, {4, 4}},
         {1, 8, SpecialRainbow},
         {}},
    };
    for (const auto& c : cases) {
        Build(c.board);
        const BlockRecord special{c.special.length, Blue, c.special.pos, c.special.special};
        // Vector equality checks the order too. In the last case block 4 covers 4 to 7, and 7 is
        // the index just before 8 yet lies at the other end of the row below, so index distance
        // alone must not make it a neighbour.
        EXPECT_EQ(blocks.GetSpecialEdgeBlocks(special), c.edges) << c.what;
    }
}

TEST_F(BlocksSpecialTest, RainbowRemovesItsEdgesAndThawsFrozenOnes) {
    Build({{2, 18, SpecialRainbow}, {1, 26, SpecialCommon, IceFrozen}, {3, 8, SpecialGold}});
    const BlockRecord rainbow = At(18);
    // Both positions are reported although only block 8 leaves the board: the frozen one at 26
    // loses its ice and stays. Being gold does not spare block 8.
    EXPECT_EQ(blocks.ClearSpecialEdgeBlocks(rainbow), (std::vector<std::int32_t>{26, 8}));
    EXPECT_EQ(At(26).Ice, IceBroken);
    EXPECT_FALSE(blocks.HaveBlock(8));
    EXPECT_TRUE(blocks.IsEmpty(9));  // the map follows
    EXPECT_TRUE(blocks.HaveBlock(18));
}

TEST_F(BlocksSpecialTest, BronzeSplitsLongEdgesInTwoKeepingWhatTheyCarry) {
    const struct {
        const char* what;
        Piece edge;
        std::vector<std::int32_t> pinned;
        std::vector<std::pair<std::int32_t, std::int32_t>> pieces;  // (length, pos)
    } cases[] = {
        {"four splits two and two", {4, 33}, {}, {{2, 33}, {2, 35}}},
        {"three splits one and two on draws 1 to 5", {3, 33}, {5}, {{1, 33}, {2, 34}}},
        {"three splits two and one on draws 6 to 10", {3, 33}, {6}, {{2, 33}, {1, 35}}},
        {"two splits one and one", {2, 33}, {}, {{1, 33}, {1, 34}}},
        {"one stays", {1, 33}, {}, {}},
        {"gold stays", {4, 33, SpecialGold}, {}, {}},
        {"bronze stays", {4, 33, SpecialBronze}, {}, {}},
    };
    for (const auto& c : cases) {
        Piece edge = c.edge;
        // These values differ from the defaults in Piece, so a split that dropped the colour, ice
        // or prop would show in the record comparison below.
        edge.color = Pink;
        edge.ice = IceFrozen;
        edge.prop = 7;
        // The bronze block covers 41 and 42, one row above the edge at 33, so the two touch even
        // when the edge is a single cell.
        Build({{2, 41, SpecialBronze}, edge});
        for (const std::int32_t draw : c.pinned) random.Pin({draw});
        std::vector<BlockRecordPtr> newBlocks;
        std::vector<std::array<std::int32_t, 2>> edgeToNew;
        const auto split = blocks.SplitSpecialEdgeBlocks(At(41), newBlocks, edgeToNew);
        EXPECT_EQ(random.PinnedLeft(), 0u) << c.what;
        // An empty list stands for an edge that must stay whole. The loop has to move on here,
        // since the checks below read c.pieces[0] and c.pieces[1].
        if (c.pieces.empty()) {
            EXPECT_TRUE(split.empty()) << c.what;
            EXPECT_TRUE(newBlocks.empty()) << c.what;
            EXPECT_EQ(At(33).Length, edge.length) << c.what;
            continue;
        }
        EXPECT_EQ(split, std::vector<std::int32_t>{33}) << c.what;
        ASSERT_EQ(newBlocks.size(), 2u) << c.what;
        for (std::size_t i = 0; i < 2; ++i) {
            const BlockRecord expected{c.pieces[i].first, Pink,      c.pieces[i].second,
                                       edge.special,      IceFrozen, 7};
            EXPECT_EQ(*newBlocks[i], expected) << c.what;
            // Compares pointers, not values: the board must hold the very record that was handed
            // out in newBlocks.
            EXPECT_EQ(blocks.GetBlockDataByIndex(c.pieces[i].second), newBlocks[i]) << c.what;
        }
        // Pairs the old position with that of the second piece; the first piece keeps the old
        // position. A four at 33 cut two and two gives {33, 35}.
        EXPECT_EQ(edgeToNew, (std::vector<std::array<std::int32_t, 2>>{{33, c.pieces[1].second}}));
    }
}

// A draw from 1 to 100 is held against cumulative shares. With 1:1:1 the first effect runs up to
// 34 and the second up to 67, so 33.3 and 66.7 are rounded up. Text that is not weights, and
// weights that add up to zero, give effect 0 at both ends of the range.
TEST_F(BlocksSpecialTest, GoldEffectThresholdsFollowTheWeights) {
    const struct {
        const char* weights;
        std::vector<std::pair<std::int32_t, std::int32_t>> drawToEffect;
    } cases[] = {
        {"1:0:0", {{1, 0}, {100, 0}}},
        {"0:0:1", {{1, 2}, {100, 2}}},
        {"1:1:0", {{1, 0}, {50, 0}, {51, 1}, {100, 1}}},
        {"1:1:1", {{34, 0}, {35, 1}, {67, 1}, {68, 2}}},
        {"3:1:0", {{75, 0}, {76, 1}}},
        {"not weights", {{1, 0}, {100, 0}}},
        {"0:0:0", {{1, 0}, {100, 0}}},
    };
    for (const auto& c : cases) {
        // The weights are kept after their first use, so a world shared between cases would go on
        // answering for the first row of the table.
        testing::TestRandom caseRandom;
        RulesWorld caseWorld(caseRandom);
        caseWorld.constant.SpecialGoldEffWeight = c.weights;
        for (const auto& [draw, effect] : c.drawToEffect) {
            caseRandom.Pin({draw});
            EXPECT_EQ(caseWorld.blocks.GetSpecialGoldEffType(), effect)
                << c.weights << " draw " << draw;
        }
    }
}

TEST_F(BlocksSpecialTest, GoldEffectWeightsAreReadOnce) {
    random.Pin({60});
    world.constant.SpecialGoldEffWeight = "1:1:0";
    EXPECT_EQ(blocks.GetSpecialGoldEffType(), 1);
    world.constant.SpecialGoldEffWeight = "1:0:0";
    // Under 1:0:0 a draw of 60 would give effect 0. Getting 1 shows that the thresholds from the
    // first call still apply.
    random.Pin({60});
    EXPECT_EQ(blocks.GetSpecialGoldEffType(), 1);
}

// In the tie cases green is the earlier colour although red stands on cell 0, so the order is that
// of the colours and not of the cells.
TEST_F(BlocksSpecialTest, ColourClearTakesTheLargestCommonGroup) {
    const struct {
        const char* what;
        std::vector<Piece> board;
        std::vector<std::int32_t> pinned;
        // Holds no value when the board has no common block to clear.
        std::optional<std::vector<std::int32_t>> cleared;
    } cases[] = {
        {"larger group wins without a draw",
         {{1, 0, 0, 0, Red}, {1, 1, 0, 0, Green}, {1, 2, 0, 0, Red}},
         {},
         std::vector<std::int32_t>{0, 2}},
        {"a tie goes to the later colour on 1",
         {{1, 0, 0, 0, Red}, {1, 1, 0, 0, Green}},
         {1},
         std::vector<std::int32_t>{0}},
        {"a tie stays with the earlier colour on 0",
         {{1, 0, 0, 0, Red}, {1, 1, 0, 0, Green}},
         {0},
         std::vector<std::int32_t>{1}},
        {"specials do not count",
         {{1, 0, SpecialGold, 0, Red}, {1, 1, SpecialStone, 0, Red}, {1, 2, 0, 0, Blue}},
         {},
         std::vector<std::int32_t>{2}},
        {"no common block", {{1, 0, SpecialGold, 0, Red}}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        Build(c.board);
        for (const std::int32_t draw : c.pinned) random.Pin({draw});
        EXPECT_EQ(blocks.ClearColorBlocks(), c.cleared) << c.what;
        EXPECT_EQ(random.PinnedLeft(), 0u) << c.what;
        if (c.cleared) {
            // Holds because no group in this table contains a frozen block; such a block is
            // reported as well but keeps its cells.
            for (const std::int32_t pos : *c.cleared) EXPECT_TRUE(blocks.IsEmpty(pos)) << c.what;
        }
    }
}

TEST_F(BlocksSpecialTest, ColourClearThawsFrozenBlocksOfTheGroup) {
    Build({{2, 0, 0, IceFrozen, Red}, {1, 3, 0, 0, Red}});
    EXPECT_EQ(blocks.ClearColorBlocks(), (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(At(0).Ice, IceBroken);
    EXPECT_FALSE(blocks.HaveBlock(3));
}

TEST_F(BlocksSpecialTest, GoldSplitTurnsFoursOrElseThreesIntoOnes) {
    std::vector<std::int32_t> clear;
    std::vector<BlockRecordPtr> newBlocks;
    std::vector<std::vector<std::int32_t>> edgeToNew;

    Build({{3, 0}, {4, 8, 0, IceFrozen, Yellow}, {4, 16, SpecialGold}, {4, 28}});
    blocks.SplitB421(clear, newBlocks, edgeToNew);
    // The gold four at 16 is passed over, and the three at 0 waits while a common four can still
    // be split.
    EXPECT_EQ(clear, (std::vector<std::int32_t>{8, 28}));
    ASSERT_EQ(newBlocks.size(), 8u);
    EXPECT_EQ(*newBlocks[1], (BlockRecord{1, Yellow, 9, 0, IceFrozen, 0}));
    EXPECT_EQ(edgeToNew,
              (std::vector<std::vector<std::int32_t>>{{8, 9, 10, 11}, {28, 29, 30, 31}}));
    EXPECT_EQ(blocks.GetBlockDataByIndex(31), newBlocks[7]);
    EXPECT_EQ(At(0).Length, 3);

    // The same vectors are passed again without being emptied, and three new records instead of
    // eleven show that each call replaces their contents. The only four left is gold, so this call
    // turns to the three.
    blocks.SplitB421(clear, newBlocks, edgeToNew);
    EXPECT_EQ(clear, std::vector<std::int32_t>{0});
    EXPECT_EQ(newBlocks.size(), 3u);

    blocks.SplitB421(clear, newBlocks, edgeToNew);
    EXPECT_TRUE(clear.empty());
    EXPECT_TRUE(newBlocks.empty());
}

TEST_F(BlocksSpecialTest, GoldTurnsCommonFirstInCellOrder) {
    // Placed in the opposite order to their cells, so that the result cannot come from the order
    // of insertion.
    Build({{2, 20, SpecialGold}, {1, 5, SpecialGold}});
    EXPECT_EQ(blocks.ChangeGoldToCommon(), 5);
    EXPECT_EQ(At(5).Special, SpecialCommon);
    EXPECT_EQ(blocks.ChangeGoldToCommon(), 20);
    EXPECT_EQ(blocks.ChangeGoldToCommon(), -1);
}

// In the third case row 1 is filled from 8 to 14, which leaves a gap at 15. The four at 20 covers
// 20 to 23 and so hangs over that gap; it is chosen although the four at 24 lies higher. Fours in
// row 0 are not candidates.
TEST_F(BlocksSpecialTest, B421ChoosesAFourAboveAGapThenTheHighestFour) {
    const struct {
        const char* what;
        std::vector<Piece> board;
        std::int32_t chosen;
    } cases[] = {
        {"only in row 0", {{4, 0}}, -1},
        {"none of four", {{3, 0}, {3, 8}}, -1},
        {"a gap under a lower one beats height",
         {{4, 0}, {4, 4}, {4, 8}, {3, 12}, {4, 16}, {4, 20}, {4, 24}},
         20},
        {"no gap anywhere: the highest", {{4, 0}, {4, 4}, {4, 8}, {4, 12}, {4, 16}}, 16},
    };
    for (const auto& c : cases) {
        Build(c.board);
        EXPECT_EQ(blocks.GetB421Block(), c.chosen) << c.what;
    }
}

TEST_F(BlocksSpecialTest, B421SplitsTheFourIntoFourOnes) {
    Build({{4, 12, SpecialGold, IceFrozen, Green, 3}});
    const auto pieces = blocks.ChangeB421(12);
    ASSERT_TRUE(pieces);
    ASSERT_EQ(pieces->size(), 4u);
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(*(*pieces)[i], (BlockRecord{1, Green, 12 + i, SpecialGold, IceFrozen, 3}));
        EXPECT_EQ(blocks.GetBlockDataByIndex(12 + i), (*pieces)[i]);
    }
    // Cell 20 is empty, and the result then holds no list of pieces.
    EXPECT_FALSE(blocks.ChangeB421(20));
}

TEST_F(BlocksSpecialTest, B421LeavesABlockThatIsNotAFour) {
    Build({{2, 14}});
    EXPECT_FALSE(blocks.ChangeB421(14));
    EXPECT_EQ(At(14).Length, 2);
}

// After a first four cut into 2, 1, 1 there are two ones and one two. With 1:1 the second four
// then becomes two twos without taking a draw; with 2:1 it takes another draw, and a 3 gives 1, 1,
// 2.
TEST_F(BlocksSpecialTest, B43221SplitsThreesAndFoursTowardsTheProportion) {
    const struct {
        const char* what;
        const char* proportion;
        std::vector<Piece> board;
        std::vector<std::int32_t> pinned;
        std::vector<std::int32_t> lengths;  // rows 0 and 1, left to right
    } cases[] = {
        {"2:1 first four: no proportion yet, draw 1", "2:1", {{4, 0}}, {1}, {2, 1, 1}},
        {"2:1 draw 2", "2:1", {{4, 0}}, {2}, {1, 2, 1}},
        {"2:1 draw 3", "2:1", {{4, 0}}, {3}, {1, 1, 2}},
        {"2:1 never two and two", "2:1", {{4, 0}, {4, 8}}, {1, 3}, {2, 1, 1, 1, 1, 2}},
        {"1:1 a second four balances to two and two",
         "1:1",
         {{4, 0}, {4, 8}},
         {1},
         {2, 1, 1, 2, 2}},
        {"three: draw 1", "2:1", {{3, 0}}, {1}, {1, 2}},
        {"three: draw 2", "2:1", {{3, 0}}, {2}, {2, 1}},
        {"short blocks stay", "2:1", {{2, 0}, {1, 3}}, {}, {2, 1}},
        {"an unreadable proportion reads as 2:1",
         "two to one",
         {{4, 0}, {4, 8}},
         {1, 3},
         {2, 1, 1, 1, 1, 2}},
    };
    for (const auto& c : cases) {
        testing::TestRandom caseRandom;
        RulesWorld caseWorld(caseRandom);
        caseWorld.constant.B43221BlockPro = c.proportion;
        Blocks& board = caseWorld.blocks;
        for (const Piece& p : c.board) {
            board.SetBlockDataByIndex(
                p.pos, std::make_shared<BlockRecord>(BlockRecord{p.length, Red, p.pos, 0, 0, 5}));
        }
        board.UpdateMap();
        for (const std::int32_t draw : c.pinned) caseRandom.Pin({draw});
        std::array<bool, kBoardCells> deleted{};
        std::array<BlockRecordPtr, kBoardCells> created{};
        board.ChangeB43221(deleted, created);
        EXPECT_EQ(caseRandom.PinnedLeft(), 0u) << c.what;
        std::vector<std::int32_t> lengths;
        // The boards in the table lie within rows 0 and 1. HaveBlock answers for the first cell of
        // a block only, so each length is collected once.
        for (std::int32_t pos = 0; pos < 16; ++pos) {
            if (board.HaveBlock(pos)) lengths.push_back(board.GetBlockDataByIndex(pos)->Length);
            if (created[pos]) {
                EXPECT_EQ(created[pos], board.GetBlockDataByIndex(pos)) << c.what;
                EXPECT_EQ(created[pos]->Prop, 5) << c.what;
            }
        }
        EXPECT_EQ(lengths, c.lengths) << c.what;
        // deleted is indexed by the start cell of the old block and is set for the threes and
        // fours that were cut, even though a new piece now starts on that same cell.
        for (const Piece& p : c.board) EXPECT_EQ(deleted[p.pos], p.length >= 3) << c.what;
    }
}

}  // namespace
}  // namespace slidefall
