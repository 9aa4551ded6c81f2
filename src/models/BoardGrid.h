#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "models/BlockRecord.h"
#include "models/BlockRecordPool.h"

namespace slidefall {

// The solver's plain values need no pool: a new record is just a value.
struct PlainRecords {
    BlockRecord Take(const BlockRecord& value) const { return value; }
    void Renew(BlockRecord& record, const BlockRecord& value) const { record = value; }
};

// The 80 slots, their occupancy map and the rules that move, drop and clear blocks in them. The
// live board keeps shared records (Slot = BlockRecordPtr) that the views also hold; the hint
// solver keeps plain values (Slot = BlockRecord) that it can restore with one copy after each
// trial. Both run exactly this code.
//
// Cells outside 0..79 count as covered and hold no block, which is what stops falls and slides at
// the walls; no query or operation reads or writes outside the slots.
template <class Slot>
class BoardGrid {
    static constexpr bool kSharedSlots = std::is_same_v<Slot, BlockRecordPtr>;

public:
    using Records = std::conditional_t<kSharedSlots, BlockRecordPool, PlainRecords>;
    using Slots = std::array<Slot, kBoardCells>;
    // One byte a cell, 1 where a block covers it: a row is one 64-bit word (see RowWord).
    using Map = std::array<std::uint8_t, kBoardCells>;

    // Enough for the board, the rows waiting below it and the records views and clear effects
    // still hold while their blocks leave.
    static constexpr std::size_t kRecordPoolStartSize = 3 * kBoardCells;

    static bool InBoard(std::int32_t index) { return index >= 0 && index < kBoardCells; }
    // Floor division, so cells below the board have negative rows: -1 is row -1.
    static std::int32_t GetHangByPos(std::int32_t posIndex);
    // Keeps the sign of posIndex: -1 is column -1.
    static std::int32_t GetLieByPos(std::int32_t posIndex) { return posIndex % kBoardColumns; }

    // Rebuilds the map from the records' own Pos and Length.
    void UpdateMap();

    // The queries of one cell are read everywhere in the rules, so they are inline here.
    bool IsEmpty(std::int32_t index) const { return InBoard(index) && _blocksMap[index] == 0; }
    bool HaveBlock(std::int32_t posIndex) const {
        return InBoard(posIndex) && RecordAt(posIndex).Length != 0;
    }
    bool HaveSpecial(std::int32_t posIndex) const {
        return InBoard(posIndex) && RecordAt(posIndex).Special != SpecialCommon;
    }
    // Frozen.
    bool HaveIce(std::int32_t posIndex) const {
        return InBoard(posIndex) && RecordAt(posIndex).Ice > IceBroken;
    }
    // Frozen or ice broken.
    bool IsIce(std::int32_t posIndex) const {
        return InBoard(posIndex) && RecordAt(posIndex).Ice > IceNone;
    }
    bool HaveStone(std::int32_t posIndex) const {
        return HaveBlock(posIndex) && RecordAt(posIndex).Special == SpecialStone;
    }

    // Height of the stack: one more than the row of the highest covered cell; 0 when empty.
    std::int32_t GetHangNum() const;
    bool IsDangerous() const { return GetHangNum() > kBoardRows - 2; }

    EdgeIndex GetEdgeIndex(const BlockRecord& blockData) const;

    // Indexes outside 0..79 are ignored. The map is not rebuilt.
    void SetBlockDataByIndex(std::int32_t index, Slot data);
    void ClearBlockDataByIndex(std::int32_t index);

    // Moves the block starting at PosIndex; a slot without a block is left alone. A block moved
    // off the board is dropped. Keeps the map, which must match the slots.
    void MoveBlock(const MoveData& moveData);

    // Gravity in one pass from row 1 upward, so a block falls together with what held it up.
    // drops receives one entry per fallen block, in scan order; a caller that settles the board
    // at every move passes the same list each time, so it keeps its room.
    void DownBlocks(std::vector<DropData>& drops);

    // Clears every row that was full on entry: frozen blocks lose one step of ice and stay, the
    // others are replaced by zero records. clearHang receives the rows, clearSpecialBlocks the
    // special blocks met (stones only when this grid reports them). True when a row was full.
    bool ClearBlocks(std::vector<std::int32_t>& clearHang, std::vector<Slot>& clearSpecialBlocks);

protected:
    // The live board leaves stones out of the clear report; the solver's copy reports them.
    explicit BoardGrid(bool clearReportsStones);
    // With the records of an earlier board, whose records nobody holds any more but a few
    // leftovers: a board that follows another reuses its memory instead of making every record
    // anew.
    BoardGrid(bool clearReportsStones, Records records);

    const BlockRecord& RecordAt(std::int32_t index) const {
        if constexpr (kSharedSlots) {
            return *_blocksData[index];
        } else {
            return _blocksData[index];
        }
    }
    BlockRecord& RecordAt(std::int32_t index) {
        if constexpr (kSharedSlots) {
            return *_blocksData[index];
        } else {
            return _blocksData[index];
        }
    }
    // Marks a block's cells on the map as covered (1) or free (0).
    void MarkCells(const BlockRecord& record, std::uint8_t covered = 1);

    // MoveBlock by shift cells (columns, or rows times the row width) to a free place on the
    // board, on a map that matches the slots: only the block's own cells of the map change, so
    // gravity and the solver's trials do not rebuild the whole map for every block they move.
    void ShiftBlock(std::int32_t posIndex, std::int32_t shift);

    // A record for a new block or an emptied slot that nobody else holds.
    Slot NewRecord(const BlockRecord& value) { return _records.Take(value); }

    // Gives up the records for a board that follows this one; this board's slots keep theirs.
    Records ReleaseRecords() { return std::move(_records); }

    Slots _blocksData;
    Map _blocksMap{};

private:
    static Records MakeRecords();
    // An emptied slot nobody else sees keeps its record.
    void EmptySlot(Slot& slot) { _records.Renew(slot, BlockRecord{}); }
    // The cells of row hang (1 and up) covered on the map above a free cell, as bit 8 * column
    // of a word.
    std::uint64_t FallerCells(std::int32_t hang) const;
    // The map's eight cells from index on as one word, a byte a cell; index is at most 72.
    std::uint64_t CellsWord(std::int32_t index) const;
    // The map's cells of row hang as one word.
    std::uint64_t RowWord(std::int32_t hang) const;
    void FillIfMissing(Slot& slot);
    void VacateInto(Slot& left, Slot& entered);

    bool _clearReportsStones;
    Records _records;
};

}  // namespace slidefall
