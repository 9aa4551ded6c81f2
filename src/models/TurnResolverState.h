#pragma once

// The turn resolver's own state between the beats of a turn, shared by its source files.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "models/Blocks.h"
#include "models/TurnResolver.h"

namespace slidefall::turn_state {

inline constexpr std::string_view kBlocksDataKey = "BLOCKS_DATA";
// Longer than any chain of clears can run: a turn that reaches it is cut short.
inline constexpr std::int32_t kMaxBeats = 4096;

inline bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Whether a row is full, so the board is about to clear.
inline bool HasFullRow(const Blocks& blocks) {
    for (std::int32_t row = 0; row < kBoardRows; ++row) {
        std::int32_t cell = row * kBoardColumns;
        while (cell < (row + 1) * kBoardColumns && !blocks.IsEmpty(cell)) ++cell;
        if (cell == (row + 1) * kBoardColumns) return true;
    }
    return false;
}

}  // namespace slidefall::turn_state

namespace slidefall {

// A block as the screen shows it, with what the clear types remember of it: where the player's
// block started and how far it fell in its last drop.
struct TurnResolver::Shown {
    BlockRecordPtr record;
    std::int32_t lastDrop = 0;  // rows, negative; 0 once it rose or was shown afresh
    bool moved = false;
    std::int32_t movedFromRow = 0;
    // The player's block was in a cleared row.
    bool inClearedRow = false;
};

// What one clear step found, kept until its later beats have run.
struct TurnResolver::ClearState {
    ClearState() {
        for (auto* cells : {&clearHang, &edgeList, &bronzeList, &goldColorList, &b421ClearBlocks}) {
            cells->reserve(kBoardCells);
        }
        for (auto* records : {&clearSpecialBlocks, &newBlocks, &b421NewBlocks}) {
            records->reserve(kBoardCells);
        }
        downList.reserve(kBoardCells);
        splitPieces.reserve(2 * kBoardColumns);
        bronzeSplits.resize(kBoardRows);
        for (BronzeCut& bronze : bronzeSplits) bronze.cuts.reserve(2 * kMaxBlockLength);
    }
    void Reset() {
        replay = goldSuccess = canClear = goldFound = b421Split = false;
        for (auto* cells : {&clearHang, &edgeList, &bronzeList, &goldColorList, &b421ClearBlocks}) {
            cells->clear();
        }
        for (auto* records : {&clearSpecialBlocks, &newBlocks, &b421NewBlocks, &splitPieces}) {
            records->clear();
        }
        downList.clear();
        bronzeSplitCount = 0;
        goldCell = -1;
        b421EdgeToNew.clear();
    }

    std::int32_t holds = 0;
    bool replay = false;  // the board was put back as it stood before a gold clear
    bool goldSuccess = false;
    std::vector<DropData> downList;
    bool canClear = false;
    std::vector<std::int32_t> clearHang;
    std::vector<BlockRecordPtr> clearSpecialBlocks;
    std::vector<std::int32_t> edgeList;
    std::vector<std::int32_t> bronzeList;
    std::vector<BlockRecordPtr> newBlocks;
    std::vector<BronzeCut> bronzeSplits;
    std::size_t bronzeSplitCount = 0;
    std::vector<BlockRecordPtr> splitPieces;
    std::int32_t goldCell = -1;  // the gold block met, as shown
    bool goldFound = false;
    std::vector<std::int32_t> goldColorList;
    bool b421Split = false;
    std::vector<std::int32_t> b421ClearBlocks;
    std::vector<BlockRecordPtr> b421NewBlocks;
    std::vector<std::vector<std::int32_t>> b421EdgeToNew;
};

enum class TurnResolver::Action : std::uint8_t {
    Settle,
    ClearStep,
    SpecialEffects,
    GuideRows,
    ReplaceBronze,
    Score,
    ShowScore,
    LevelUp,
    IceTip,
    StoneTip,
    FinishMove,
    FirstRowRise,
    SecondRowRise,
    StartProtection,
    SecondChanceRows,
    SecondChanceTopRow,
    B43221,
    B421Split,
    B43221Split,
};

struct TurnResolver::Pending {
    std::int64_t frame = 0;
    std::uint64_t order = 0;
    Action action = Action::Settle;
    std::int32_t beat = 0;
    ClearState* clear = nullptr;
    std::int32_t cell = -1;
    std::int32_t number = 0;
};

}  // namespace slidefall
