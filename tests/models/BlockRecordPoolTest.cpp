#include "models/BlockRecordPool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BoardFixtures.h"
#include "RulesWorld.h"
#include "TestRandom.h"
#include "models/BlocksText.h"

namespace slidefall {
namespace {

TEST(BlockRecordPoolTest, HandsOutOnlyRecordsNobodyElseHolds) {
    BlockRecordPool pool(3);
    std::vector<BlockRecordPtr> held;
    for (std::int32_t i = 1; i <= 3; ++i) held.push_back(pool.Take({i, Blue, i, 0, 0, 0}));
    // Every record is held: the pool grows rather than hand one out twice.
    held.push_back(pool.Take({4, Red, 4, SpecialGold, IceFrozen, 7}));
    EXPECT_EQ(pool.Size(), 4u);
    EXPECT_EQ(
        (std::set<BlockRecord*>{held[0].get(), held[1].get(), held[2].get(), held[3].get()}).size(),
        4u);

    // Once its last holder lets go, a record is taken again, carrying only the new value.
    BlockRecord* released = held[3].get();
    held[3].reset();
    const BlockRecordPtr again = pool.Take({2, Green, 9, 0, 0, 0});
    EXPECT_EQ(again.get(), released);
    EXPECT_EQ(*again, (BlockRecord{2, Green, 9, 0, 0, 0}));
    EXPECT_EQ(pool.Size(), 4u);
    for (std::int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(*held[i - 1], (BlockRecord{i, Blue, i, 0, 0, 0}));
    }
}

TEST(BlockRecordPoolTest, RenewWritesInPlaceOnlyWhatNobodyElseHolds) {
    BlockRecordPool pool(4);
    BlockRecordPtr slot = pool.Take({2, Red, 3, 0, 0, 0});
    BlockRecord* const own = slot.get();
    pool.Renew(slot, BlockRecord{});
    EXPECT_EQ(slot.get(), own) << "a record only the pool and the slot hold is kept";
    EXPECT_EQ(*slot, BlockRecord{});

    *slot = {1, Blue, 5, 0, 0, 0};
    const BlockRecordPtr view = slot;
    pool.Renew(slot, BlockRecord{});
    EXPECT_NE(slot, view);
    EXPECT_EQ(*view, (BlockRecord{1, Blue, 5, 0, 0, 0})) << "the view's record is untouched";

    // A record from elsewhere is replaced, never written.
    BlockRecordPtr stranger = std::make_shared<BlockRecord>(BlockRecord{4, Green, 0, 0, 0, 0});
    const BlockRecordPtr strangerHolder = stranger;
    pool.Renew(stranger, BlockRecord{});
    EXPECT_EQ(*strangerHolder, (BlockRecord{4, Green, 0, 0, 0, 0}));
    EXPECT_EQ(*stranger, BlockRecord{});
}

// Views hold the records of the blocks they show until their leaving animation ends, while the
// board goes on clearing rows, drawing rows and restoring a saved board with records from the
// pool. None of that may change a record a view still holds.
TEST(BlockRecordPoolTest, ARecordAViewStillHoldsNeverTurnsIntoAnotherBlock) {
    testing::TestRandom random;
    RulesWorld world{random};
    Blocks& blocks = world.blocks;
    fixtures::Build(blocks, {{4, 0, SpecialRainbow}, {4, 4}, {2, 8}});
    const std::string saved = blocks.GetBlocksDataText();
    std::string reason;
    ASSERT_TRUE(blocks.SetBlocksDataFromText(saved, reason)) << reason;

    // The views of the two blocks of row 0, which the first clear takes off the board.
    std::vector<std::pair<BlockRecordPtr, BlockRecord>> views;
    for (const std::int32_t slot : {0, 4}) {
        const BlockRecordPtr& record = blocks.GetBlocksData()[slot];
        views.push_back({record, *record});
    }

    std::vector<std::int32_t> clearHang;
    std::vector<BlockRecordPtr> clearSpecial;
    ASSERT_TRUE(blocks.ClearBlocks(clearHang, clearSpecial));
    for (int round = 0; round < 2 * kBoardCells; ++round) {
        blocks.UpBlocks();
        blocks.AddBlocks(blocks.GetNextBlocksData());
        ASSERT_TRUE(blocks.SetBlocksDataFromText(saved, reason)) << reason;
        blocks.ClearBlockDataByIndex(8);
        fixtures::Settle(blocks);
    }
    for (const auto& [record, seen] : views) EXPECT_EQ(*record, seen);
    // The views' records never went back onto the board.
    for (const BlockRecordPtr& slot : blocks.GetBlocksData()) {
        for (const auto& [record, seen] : views) EXPECT_NE(slot, record);
    }
}

// Restoring the board kept before a gold block: the views of the board being replaced still
// hold its records until the screen rebuilds them, so the restored board gets records of its own.
TEST(BlockRecordPoolTest, RestoringABoardLeavesTheRecordsOfTheBoardItReplaces) {
    testing::TestRandom random;
    RulesWorld world{random};
    Blocks& blocks = world.blocks;
    fixtures::Build(blocks, {{2, 0, SpecialGold}, {3, 3}});
    const std::string before = blocks.GetBlocksDataText();
    fixtures::Build(blocks, {{1, 0}, {4, 2, SpecialCommon, IceFrozen}, {2, 10}});
    const std::string after = blocks.GetBlocksDataText();

    std::string reason;
    ASSERT_TRUE(blocks.SetBlocksDataFromText(after, reason)) << reason;
    const BlocksData shown = blocks.GetBlocksData();
    std::vector<BlockRecord> seen;
    for (const BlockRecordPtr& record : shown) seen.push_back(*record);

    ASSERT_TRUE(blocks.SetBlocksDataFromText(before, reason)) << reason;
    EXPECT_EQ(blocks.GetBlocksDataText(), before);
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) {
        EXPECT_EQ(*shown[slot], seen[slot]) << "slot " << slot;
        EXPECT_NE(blocks.GetBlocksData()[slot], shown[slot]) << "slot " << slot;
    }
}

// A simulator hands one game's pool to the next game's board: the records nobody holds any more
// are taken again, a record a view of the old game still holds never is, and the pool left
// behind is an empty one that still works.
TEST(BlockRecordPoolTest, APoolHandedToTheNextBoardKeepsTheRecordsStillHeld) {
    testing::TestRandom random;
    BlockRecordPtr view;
    BlockRecordPool handedOn(1);
    {
        RulesWorld world{random};
        fixtures::Build(world.blocks, {{4, 0}, {2, 4}});
        // Read back, so the board's blocks are the pool's records.
        std::string reason;
        ASSERT_TRUE(world.blocks.SetBlocksDataFromText(world.blocks.GetBlocksDataText(), reason));
        view = world.blocks.GetBlocksData()[0];
        handedOn = world.blocks.ReleaseRecordPool();
        EXPECT_EQ(world.blocks.ReleaseRecordPool().Size(), 0u);
    }
    const std::size_t made = handedOn.Size();
    ASSERT_GT(made, static_cast<std::size_t>(kBoardCells));

    RulesWorld next{random};
    Blocks board(next.constant, next.tools, next.player, std::move(handedOn));
    EXPECT_EQ(*view, (BlockRecord{4, Blue, 0, 0, 0, 0}));
    for (const BlockRecordPtr& slot : board.GetBlocksData()) {
        EXPECT_NE(slot, view);
        EXPECT_EQ(*slot, BlockRecord{});
    }
    EXPECT_EQ(handedOn.Size(), 0u);
    EXPECT_EQ(*handedOn.Take({1, Red, 2, 0, 0, 0}), (BlockRecord{1, Red, 2, 0, 0, 0}));
}

}  // namespace
}  // namespace slidefall
