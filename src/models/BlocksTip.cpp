/*
 * Searches for clearing slides by trial on a private board. SetBlocksData copies the caller's
 * records and builds the map; each trial then slides one block, lets blocks fall and clears full
 * rows. The results sit in member lists that the next trial overwrites, so they must be read
 * before it. GetClearTips restores slots and map between trials, while CheckGoldWillClear runs one
 * trial and leaves the copy changed until the next SetBlocksData.
 */
#include "models/BlocksTip.h"

#include <algorithm>

namespace slidefall {

BlocksTip::BlocksTip() : BoardGrid(/*clearReportsStones=*/true) {
    _oriBlocksData = _blocksData;
    // Room for the most a trial can report, so no board ever grows these during a query.
    _drops.reserve(kBoardCells);
    _clearHang.reserve(kBoardRows);
    _clearSpecialBlocks.reserve(kBoardCells);
}

void BlocksTip::SetBlocksData(const BlocksData& oriBlocksData) {
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) {
        const BlockRecordPtr& record = oriBlocksData[slot];
        // Plain slots cannot be null, so a missing record becomes an empty one, which HaveBlock
        // rejects by its zero Length.
        _oriBlocksData[slot] = record ? *record : BlockRecord{};
    }
    _blocksData = _oriBlocksData;
    UpdateMap();
    _oriBlocksMap = _blocksMap;
}

void BlocksTip::RestoreWorkingCopy() {
    _blocksData = _oriBlocksData;
    _blocksMap = _oriBlocksMap;
}

const std::vector<std::int32_t>& BlocksTip::TrySlide(const MoveData& moveData) {
    // MoveBlock checks the slot and the board's limits itself, which ShiftBlock does not, so a
    // caller's move goes through here.
    MoveBlock(moveData);
    return SettleAndClear();
}

const std::vector<std::int32_t>& BlocksTip::TrySlideWithinEdge(std::int32_t posIndex,
                                                               std::int32_t columns) {
    // The working copy's map always matches its slots (they are restored together), so the
    // slide need not rebuild it.
    ShiftBlock(posIndex, columns);
    return SettleAndClear();
}

const std::vector<std::int32_t>& BlocksTip::SettleAndClear() {
    _clearHang.clear();
    _clearSpecialBlocks.clear();
    DownBlocks(_drops);
    // Without a fall ClearBlocks is skipped, so the lists were emptied above to keep an earlier
    // trial's rows from being returned.
    if (!_drops.empty()) ClearBlocks(_clearHang, _clearSpecialBlocks);
    return _clearHang;
}

std::optional<MoveData> BlocksTip::GetClearTips(const BlocksData& blocksData) {
    SetBlocksData(blocksData);
    std::optional<MoveData> own;
    std::optional<MoveData> below;
    for (std::int32_t posIndex = 0; posIndex < kBoardCells; ++posIndex) {
        if (!HaveBlock(posIndex) || HaveStone(posIndex)) continue;
        const EdgeIndex edge = GetEdgeIndex(RecordAt(posIndex));
        const std::int32_t column = GetLieByPos(posIndex);
        const std::int32_t hang = GetHangByPos(posIndex);
        // Left slides nearest first, then right slides nearest first.
        std::int32_t offsets[kBoardColumns * 2];
        std::int32_t offsetCount = 0;
        // Edge columns are for the block's first cell: at column 2 with Left 0 and Right 4 the
        // offsets become -1, -2, 1, 2.
        for (std::int32_t d = -1; d >= edge.Left - column; --d) offsets[offsetCount++] = d;
        for (std::int32_t d = 1; d <= edge.Right - column; ++d) offsets[offsetCount++] = d;
        for (std::int32_t i = 0; i < offsetCount; ++i) {
            const MoveData move{offsets[i], 0, posIndex};
            // One slide can clear several rows: from row 3, clearing rows 2 and 5 first notes the
            // move as below, then returns it for row 5.
            for (const std::int32_t cleared : TrySlideWithinEdge(posIndex, offsets[i])) {
                if (cleared == hang) {
                    if (!own) own = move;
                } else if (cleared == hang - 1) {
                    if (!below) below = move;
                } else {
                    // The first far-reaching slide in scan order wins outright.
                    return move;
                }
            }
            RestoreWorkingCopy();
        }
    }
    return own ? own : below;
}

std::int32_t BlocksTip::CheckGoldWillClear(const BlocksData& blocksData, const MoveData& moveData) {
    SetBlocksData(blocksData);
    std::int32_t gold = -1;
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) {
        // Pos is read before the trial, which may move the block.
        if (RecordAt(slot).Special == SpecialGold) gold = RecordAt(slot).Pos;
    }
    if (TrySlide(moveData).empty() || gold == -1) return -1;
    const bool goldCleared =
        std::any_of(_clearSpecialBlocks.begin(), _clearSpecialBlocks.end(),
                    [](const BlockRecord& record) { return record.Special == SpecialGold; });
    return goldCleared ? gold : -1;
}

}  // namespace slidefall
