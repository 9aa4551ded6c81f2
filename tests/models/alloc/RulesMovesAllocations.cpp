// Plays moves on the rules core the way the game screen sequences them, with the lists a screen
// keeps: the hint, a slide, gravity and clears until the board is still with what the cleared
// rainbow, bronze and gold blocks do, blocks freezing or turning to stone, the board text kept
// before a gold block and restored from it, a new row drawn and risen, the status and board saved
// and the store flushed. After a warm-up that lets every kept list and the record pool reach their
// size, the moves must allocate nothing. Its own program, because it replaces the global allocation
// functions.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "RulesWorld.h"
#include "models/Blocks.h"
#include "models/GameStatus.h"
#include "models/RandomSource.h"

#include "AllocationCounter.h"

namespace slidefall {
namespace {

struct KeptLists {
    std::vector<DropData> drops;
    std::vector<std::int32_t> clearHang;
    std::vector<BlockRecordPtr> clearSpecial;
    std::vector<BlockRecordPtr> newBlocks;
    std::vector<std::array<std::int32_t, 2>> edgeToNew;
    std::vector<std::int32_t> colorCleared;
    std::vector<std::int32_t> iceOrStone;
    std::array<Blocks::BlocksRow, 3> rows;  // the rows waiting below the board, a ring
    std::size_t nextRow = 0;
    std::string text;
};

void PlayMove(RulesWorld& world, KeptLists& kept) {
    Blocks& blocks = world.blocks;
    if (const auto tip = blocks.GetClearTip()) blocks.MoveBlock(*tip);
    do {
        blocks.DownBlocks(kept.drops);
        if (!blocks.ClearBlocks(kept.clearHang, kept.clearSpecial)) continue;
        for (const BlockRecordPtr& special : kept.clearSpecial) {
            if (special->Special == SpecialRainbow) blocks.ClearSpecialEdgeBlocks(*special);
            if (special->Special == SpecialBronze) {
                blocks.SplitSpecialEdgeBlocks(*special, kept.newBlocks, kept.edgeToNew);
            }
            if (special->Special == SpecialGold) blocks.ClearColorBlocks(kept.colorCleared);
        }
        blocks.UpdateMap();
    } while (!kept.drops.empty() || !kept.clearHang.empty());

    if (!blocks.GetIceBlocks(kept.iceOrStone) || kept.iceOrStone.empty()) {
        blocks.GetStoneBlocks(kept.iceOrStone);
    }

    // The gold block's look-ahead: keep the board, then put it back.
    blocks.GetBlocksDataText(kept.text);
    std::string reason;
    if (!blocks.SetBlocksDataFromText(kept.text, reason)) std::abort();

    if (blocks.GetHangNum() > kBoardRows - 2) blocks.ResetData();
    Blocks::BlocksRow& row = kept.rows[kept.nextRow];
    kept.nextRow = (kept.nextRow + 1) % kept.rows.size();
    blocks.UpBlocks();
    blocks.AddBlocks(row);
    if (blocks.CheckSpecialProtect() > 0) {
        blocks.GetNextBlocksDataCanClear(row);
    } else {
        blocks.GetNextBlocksData(row);
    }

    ++world.constant.GameStatusData.SlideNumber;
    world.player.SaveGameStatusData();
    blocks.GetBlocksDataText(kept.text);
    world.localData.SetStringData(Blocks::kBlocksDataKey, kept.text);
    world.localData.SaveData();
}

int Run() {
    SeededRandom rules(11);
    RulesWorld world(rules);
    // Off by default; their clears and stones are counted too.
    world.constant.SpecialRainbowSwitch = true;
    world.constant.StoneSwitch = true;
    world.player.SetCurScore(world.constant.StoneScoreGenerate);
    KeptLists kept;
    // Room for a whole board, as the screen makes its lists.
    kept.drops.reserve(kBoardCells);
    kept.clearHang.reserve(kBoardRows);
    kept.clearSpecial.reserve(kBoardCells);
    kept.newBlocks.reserve(kBoardCells);
    kept.edgeToNew.reserve(kBoardCells);
    kept.colorCleared.reserve(kBoardCells);
    for (Blocks::BlocksRow& row : kept.rows) world.blocks.GetNextBlocksData(row);

    constexpr int kWarmUpMoves = 300;
    constexpr int kCountedMoves = 2000;
    for (int move = 0; move < kWarmUpMoves; ++move) PlayMove(world, kept);
    const long before = alloc::Allocations();
    for (int move = 0; move < kCountedMoves; ++move) PlayMove(world, kept);
    const long allocations = alloc::Allocations() - before;

    std::printf("%ld allocations over %d moves\n", allocations, kCountedMoves);
    return allocations == 0 ? 0 : 1;
}

}  // namespace
}  // namespace slidefall

int main() {
    return slidefall::Run();
}
