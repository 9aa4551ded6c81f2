#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace slidefall {

// One block: six integers, in the order of BlockKey, which is also their order in the saved-board
// text. A zero record (all six 0) marks a slot where no block starts.
struct BlockRecord {
    std::int32_t Length = 0;   // 1..4 cells for a block, 0 for an empty slot
    std::int32_t Color = 0;    // BlockColor, 1..5 for a block
    std::int32_t Pos = 0;      // posIndex of the leftmost cell; the column in a row not yet risen
    std::int32_t Special = 0;  // SpecialType
    std::int32_t Ice = 0;      // IceState
    std::int32_t Prop = 0;     // marker carried unchanged into the pieces of a split block

    friend bool operator==(const BlockRecord&, const BlockRecord&) = default;
};

// The board and the views showing a block hold the same record, so an in-place change (ice
// broken, special cleared, a move or a drop) is seen by the view at once. Removing or splitting a
// block puts a record nobody else holds into the slot (from the board's pool, see
// BlockRecordPool) and leaves the old one to whoever still holds it.
using BlockRecordPtr = std::shared_ptr<BlockRecord>;

enum class BlockKey : std::int32_t { Length = 0, Color, Pos, Special, Ice, Prop };
inline constexpr std::int32_t kBlockKeyCount = 6;

enum BlockColor : std::int32_t { Blue = 1, Green = 2, Pink = 3, Red = 4, Yellow = 5 };

enum SpecialType : std::int32_t {
    SpecialCommon = 0,
    SpecialRainbow = 1,
    SpecialBronze = 2,
    SpecialGold = 3,
    SpecialStone = 4,
};

enum IceState : std::int32_t { IceNone = 0, IceBroken = 1, IceFrozen = 2 };

// The board: 8 columns (lie) by 10 rows (hang); posIndex = hang * 8 + lie, row 0 at the bottom.
inline constexpr std::int32_t kBoardColumns = 8;
inline constexpr std::int32_t kBoardRows = 10;
inline constexpr std::int32_t kBoardCells = kBoardColumns * kBoardRows;
inline constexpr std::int32_t kMaxBlockLength = 4;

// The live board's slots, indexed by posIndex.
using BlocksData = std::array<BlockRecordPtr, kBoardCells>;

// A move: {columns moved (negative left), rows moved (positive up), posIndex of the block}. A drag
// moves columns only, gravity and the rise rows only.
struct MoveData {
    std::int32_t Columns = 0;
    std::int32_t Rows = 0;
    std::int32_t PosIndex = 0;

    friend bool operator==(const MoveData&, const MoveData&) = default;
};

// A fall found by gravity: {-rows fallen, posIndex before the fall}.
struct DropData {
    std::int32_t Rows = 0;
    std::int32_t PosIndex = 0;

    friend bool operator==(const DropData&, const DropData&) = default;
};

// The columns a block's leftmost cell can reach by sliding through the free cells of its row.
struct EdgeIndex {
    std::int32_t Left = 0;
    std::int32_t Right = 0;

    friend bool operator==(const EdgeIndex&, const EdgeIndex&) = default;
};

}  // namespace slidefall
