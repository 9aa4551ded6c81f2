#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "models/BoardGrid.h"

namespace slidefall {

// Finds a slide that clears a row, and tells whether a slide clears the gold block, by trying
// moves on a private copy of the board. The copy holds plain records and is restored with one
// array copy after each trial, so the live board and its shared records are never touched.
class BlocksTip : private BoardGrid<BlockRecord> {
public:
    BlocksTip();

    // The preferred clearing slide of the board: one that clears a row other than the block's own
    // row and the row below it, else one that clears its own row, else the row below; the first
    // found in each kind, scanning blocks from cell 0 and trying left slides before right ones.
    // Only a slide after which some block falls and a row then clears counts. Stones never move.
    std::optional<MoveData> GetClearTips(const BlocksData& blocksData);

    // The position the gold block has before moveData, when that move makes a block fall and the
    // clear that follows includes a gold block; otherwise -1.
    std::int32_t CheckGoldWillClear(const BlocksData& blocksData, const MoveData& moveData);

    // Takes a copy of the given board as the original that every trial starts from.
    void SetBlocksData(const BlocksData& oriBlocksData);

private:
    // Rows cleared by a slide, in increasing order; empty when nothing fell or nothing cleared.
    const std::vector<std::int32_t>& TrySlide(const MoveData& moveData);
    // The same for a slide that stays within the block's edge.
    const std::vector<std::int32_t>& TrySlideWithinEdge(std::int32_t posIndex,
                                                        std::int32_t columns);
    // Gravity, then the clear, of the working copy after a slide.
    const std::vector<std::int32_t>& SettleAndClear();
    void RestoreWorkingCopy();

    Slots _oriBlocksData;
    Map _oriBlocksMap{};
    // Reused between trials so a query allocates nothing after its first.
    std::vector<DropData> _drops;
    std::vector<std::int32_t> _clearHang;
    std::vector<BlockRecord> _clearSpecialBlocks;
};

}  // namespace slidefall
