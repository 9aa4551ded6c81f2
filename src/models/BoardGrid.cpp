#include "models/BoardGrid.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace slidefall {

namespace {

// The two slot kinds differ in how a record is reached.
BlockRecord& RecordIn(BlockRecordPtr& slot) {
    return *slot;
}
const BlockRecord& RecordIn(const BlockRecordPtr& slot) {
    return *slot;
}
BlockRecord& RecordIn(BlockRecord& slot) {
    return slot;
}
const BlockRecord& RecordIn(const BlockRecord& slot) {
    return slot;
}

}  // namespace

template <class Slot>
BoardGrid<Slot>::BoardGrid(bool clearReportsStones)
    : BoardGrid(clearReportsStones, MakeRecords()) {}

template <class Slot>
BoardGrid<Slot>::BoardGrid(bool clearReportsStones, Records records)
    : _clearReportsStones(clearReportsStones), _records(std::move(records)) {
    for (Slot& slot : _blocksData) EmptySlot(slot);
}

template <class Slot>
typename BoardGrid<Slot>::Records BoardGrid<Slot>::MakeRecords() {
    if constexpr (std::is_same_v<Records, BlockRecordPool>) {
        return BlockRecordPool(kRecordPoolStartSize);
    } else {
        return PlainRecords{};
    }
}

// A shared slot never holds no record: "no record" is stored as an empty one.
template <class Slot>
void BoardGrid<Slot>::FillIfMissing(Slot& slot) {
    if constexpr (std::is_same_v<Slot, BlockRecordPtr>) {
        if (!slot) EmptySlot(slot);
    }
}

// Empties the slot a block leaves with the empty record of the slot it enters, when that one
// holds one, so a step of a move takes no record; whoever holds that empty record still sees an
// empty one. Otherwise the left slot gets a record nobody holds.
template <class Slot>
void BoardGrid<Slot>::VacateInto(Slot& left, Slot& entered) {
    if constexpr (std::is_same_v<Slot, BlockRecordPtr>) {
        if (entered && *entered == BlockRecord{}) {
            left = std::move(entered);
            return;
        }
    }
    EmptySlot(left);
}

template <class Slot>
std::int32_t BoardGrid<Slot>::GetHangByPos(std::int32_t posIndex) {
    const std::int32_t quotient = posIndex / kBoardColumns;
    return (posIndex % kBoardColumns < 0) ? quotient - 1 : quotient;
}

template <class Slot>
std::uint64_t BoardGrid<Slot>::CellsWord(std::int32_t index) const {
    static_assert(kBoardColumns == sizeof(std::uint64_t));
    // Cell index + c is byte c of the word, which FallerCells and DownBlocks count on.
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t word = 0;
    std::memcpy(&word, _blocksMap.data() + index, sizeof word);
    return word;
}

template <class Slot>
std::uint64_t BoardGrid<Slot>::RowWord(std::int32_t hang) const {
    return CellsWord(hang * kBoardColumns);
}

template <class Slot>
void BoardGrid<Slot>::MarkCells(const BlockRecord& record, std::uint8_t covered) {
    for (std::int32_t j = 0; j < record.Length; ++j) {
        // Only a move past the limits could put a cell off the board; it marks nothing.
        if (InBoard(record.Pos + j)) _blocksMap[record.Pos + j] = covered;
    }
}

template <class Slot>
void BoardGrid<Slot>::UpdateMap() {
    _blocksMap.fill(0);
    for (const Slot& slot : _blocksData) MarkCells(RecordIn(slot));
}

template <class Slot>
std::int32_t BoardGrid<Slot>::GetHangNum() const {
    for (std::int32_t hang = kBoardRows - 1; hang >= 0; --hang) {
        if (RowWord(hang) != 0) return hang + 1;
    }
    return 0;
}

template <class Slot>
EdgeIndex BoardGrid<Slot>::GetEdgeIndex(const BlockRecord& blockData) const {
    // Off the board every cell counts as covered, so such a block cannot slide.
    if (!InBoard(blockData.Pos)) {
        const std::int32_t column = GetLieByPos(blockData.Pos);
        return {column, column};
    }
    const std::int32_t hang = blockData.Pos / kBoardColumns;
    const std::int32_t column = blockData.Pos % kBoardColumns;
    // The free cells next to the block are read off the row's word: a covered cell is a byte 1.
    const std::uint64_t row = RowWord(hang);
    const std::uint64_t left = column == 0 ? 0 : row << (8 * (kBoardColumns - column));
    const std::int32_t freeLeft = left == 0 ? column : std::countl_zero(left) / 8;
    // A block reaching the row's end, or past it (never on a legal board), has no room right.
    const std::int32_t end = column + blockData.Length;
    std::int32_t freeRight = 0;
    if (column <= end && end < kBoardColumns) {
        const std::uint64_t right = row >> (8 * end);
        freeRight = right == 0 ? kBoardColumns - end : std::countr_zero(right) / 8;
    }
    return {column - freeLeft, column + freeRight};
}

template <class Slot>
void BoardGrid<Slot>::SetBlockDataByIndex(std::int32_t index, Slot data) {
    if (!InBoard(index)) return;
    FillIfMissing(data);
    _blocksData[index] = std::move(data);
}

template <class Slot>
void BoardGrid<Slot>::ClearBlockDataByIndex(std::int32_t index) {
    if (InBoard(index)) EmptySlot(_blocksData[index]);
}

template <class Slot>
void BoardGrid<Slot>::MoveBlock(const MoveData& moveData) {
    if (!HaveBlock(moveData.PosIndex)) return;
    // Only the moved block's cells of the map change, on a map that matches the slots.
    MarkCells(RecordAt(moveData.PosIndex), 0);
    std::int32_t from = moveData.PosIndex;
    for (const std::int32_t shift : {moveData.Columns, moveData.Rows * kBoardColumns}) {
        if (shift == 0) continue;
        Slot moving = std::move(_blocksData[from]);
        BlockRecord& record = RecordIn(moving);
        record.Pos += shift;
        if (!InBoard(record.Pos)) {
            EmptySlot(_blocksData[from]);
            return;
        }
        VacateInto(_blocksData[from], _blocksData[record.Pos]);
        from = record.Pos;
        _blocksData[from] = std::move(moving);
    }
    MarkCells(RecordAt(from));
}

template <class Slot>
void BoardGrid<Slot>::DownBlocks(std::vector<DropData>& drops) {
    drops.clear();
    for (std::int32_t hang = 1; hang < kBoardRows; ++hang) {
        // Only a block whose first cell is covered and stands on a free one can fall: those cells
        // are read off the row's words, so no other record is read. A block falling frees only
        // its own cells of the row and fills rows below, so the rest of the row keeps its cells.
        std::uint64_t fallers = FallerCells(hang);
        while (fallers != 0) {
            const std::int32_t column = std::countr_zero(fallers) / 8;
            fallers &= fallers - 1;
            const std::int32_t posIndex = hang * kBoardColumns + column;
            if (!HaveBlock(posIndex)) continue;
            // The block's cells, as the low bytes of a word of the map read from its first cell.
            const std::int32_t length = std::min(RecordAt(posIndex).Length, kBoardColumns);
            const std::uint64_t cells = length == kBoardColumns
                                            ? ~std::uint64_t{0}
                                            : (std::uint64_t{1} << (8 * length)) - 1;
            std::int32_t freeRows = 0;
            for (std::int32_t below = posIndex - kBoardColumns;
                 below >= 0 && (CellsWord(below) & cells) == 0; below -= kBoardColumns) {
                ++freeRows;
            }
            if (freeRows == 0) continue;
            drops.push_back({-freeRows, posIndex});
            ShiftBlock(posIndex, -freeRows * kBoardColumns);
        }
    }
}

// A block falls only from above a free cell. Blocks falling in a row free only their own cells
// of it and fill rows below, so this holds for the whole row once the rows below have settled.
template <class Slot>
std::uint64_t BoardGrid<Slot>::FallerCells(std::int32_t hang) const {
    // Map bytes are 0 or 1, so the words' bits line up cell by cell: bit 8 * column.
    return RowWord(hang) & ~RowWord(hang - 1);
}

template <class Slot>
void BoardGrid<Slot>::ShiftBlock(std::int32_t posIndex, std::int32_t shift) {
    const std::int32_t length = RecordAt(posIndex).Length;
    const std::int32_t to = posIndex + shift;
    for (std::int32_t j = 0; j < length; ++j) _blocksMap[posIndex + j] = 0;
    Slot moving = std::move(_blocksData[posIndex]);
    RecordIn(moving).Pos = to;
    VacateInto(_blocksData[posIndex], _blocksData[to]);
    _blocksData[to] = std::move(moving);
    for (std::int32_t j = 0; j < length; ++j) _blocksMap[to + j] = 1;
}

template <class Slot>
bool BoardGrid<Slot>::ClearBlocks(std::vector<std::int32_t>& clearHang,
                                  std::vector<Slot>& clearSpecialBlocks) {
    clearHang.clear();
    clearSpecialBlocks.clear();
    // A block lies in one row, so freeing a cleared block's cells changes only its own row's
    // map: every row is still judged on the map as it was on entry.
    for (std::int32_t hang = 0; hang < kBoardRows; ++hang) {
        const std::int32_t rowStart = hang * kBoardColumns;
        constexpr std::uint64_t kFullRow = 0x0101010101010101ull;
        if (RowWord(hang) != kFullRow) continue;
        clearHang.push_back(hang);
        for (std::int32_t cell = rowStart; cell < rowStart + kBoardColumns; ++cell) {
            if (!HaveBlock(cell)) continue;
            Slot& slot = _blocksData[cell];
            BlockRecord& record = RecordIn(slot);
            const bool reported = record.Special != SpecialCommon &&
                                  (_clearReportsStones || record.Special != SpecialStone);
            if (record.Ice > IceBroken) {
                --record.Ice;
                if (reported) clearSpecialBlocks.push_back(slot);
            } else {
                MarkCells(record, 0);
                if (reported) clearSpecialBlocks.push_back(std::move(slot));
                EmptySlot(slot);
            }
        }
    }
    return !clearHang.empty();
}

template class BoardGrid<BlockRecordPtr>;
template class BoardGrid<BlockRecord>;

}  // namespace slidefall
