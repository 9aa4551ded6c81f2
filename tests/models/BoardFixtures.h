#pragma once

// Board builders, an independent invariant check and seeded random boards for the board tests and
// the hint benchmark.

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "models/Blocks.h"
#include "models/RandomSource.h"

namespace slidefall::fixtures {

struct Piece {
    std::int32_t Length;
    std::int32_t Pos;
    std::int32_t Special = SpecialCommon;
    std::int32_t Ice = IceNone;
    std::int32_t Color = Blue;
};

inline BlockRecordPtr MakeRecord(const Piece& piece) {
    return std::make_shared<BlockRecord>(
        BlockRecord{piece.Length, piece.Color, piece.Pos, piece.Special, piece.Ice, 0});
}

// Empties the board and places the pieces in their slots.
inline void Build(Blocks& blocks, const std::vector<Piece>& pieces) {
    blocks.ResetData();
    for (const Piece& piece : pieces) blocks.SetBlockDataByIndex(piece.Pos, MakeRecord(piece));
    blocks.UpdateMap();
}

using RecordValues = std::array<BlockRecord, kBoardCells>;

// What is wrong with a set of records as a board, checked cell by cell without the board's own
// helpers; an empty string when it is a legal board. coverage receives how often each cell is
// covered.
inline std::string BrokenRecords(const RecordValues& records,
                                 std::int32_t (&coverage)[kBoardCells]) {
    std::fill(std::begin(coverage), std::end(coverage), 0);
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) {
        const std::string at = "slot " + std::to_string(slot) + ": ";
        const BlockRecord& r = records[slot];
        if (r.Length == 0) {
            if (r != BlockRecord{}) return at + "empty slot is not a zero record";
            continue;
        }
        if (r.Length < 1 || r.Length > 4) return at + "bad Length";
        if (r.Pos != slot) return at + "Pos differs from slot";
        if (slot / 8 != (slot + r.Length - 1) / 8) return at + "block leaves its row";
        if (r.Color < 1 || r.Color > 5) return at + "bad Color";
        if (r.Special < 0 || r.Special > 4) return at + "bad Special";
        if (r.Ice < 0 || r.Ice > 2) return at + "bad Ice";
        for (std::int32_t cell = slot; cell < slot + r.Length; ++cell) {
            if (coverage[cell]++ != 0) return at + "overlap at " + std::to_string(cell);
        }
    }
    return {};
}

// Every invariant of a live board: legal records, each in its own shared slot, and a map that
// matches them.
inline std::string BrokenInvariant(const Blocks& blocks) {
    RecordValues records;
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) {
        const BlockRecordPtr& record = blocks.GetBlocksData()[slot];
        if (!record) return "slot " + std::to_string(slot) + ": no record";
        records[slot] = *record;
    }
    std::int32_t coverage[kBoardCells];
    if (std::string broken = BrokenRecords(records, coverage); !broken.empty()) return broken;
    for (std::int32_t cell = 0; cell < kBoardCells; ++cell) {
        if (blocks.IsEmpty(cell) != (coverage[cell] == 0)) {
            return "map differs from the blocks at " + std::to_string(cell);
        }
    }
    return {};
}

// A row as the game makes them: one to three gaps, blocks of 1 to 4 cells, now and then a
// special or frozen block.
inline std::vector<BlockRecordPtr> RandomRow(RandomSource& random) {
    std::vector<BlockRecordPtr> row;
    std::int32_t gaps = random.NumFromRange(1, 3);
    std::int32_t column = 0;
    while (column < kBoardColumns) {
        const std::int32_t free = kBoardColumns - column;
        if (gaps > 0 && (free <= gaps || random.NumFromRange(0, 2) == 0)) {
            --gaps;
            ++column;
            continue;
        }
        const std::int32_t length = random.NumFromRange(1, std::min(4, free - gaps));
        const std::int32_t special = random.NumFromRange(0, 9) == 0 ? random.NumFromRange(1, 4) : 0;
        const std::int32_t ice = random.NumFromRange(0, 9) == 0 ? random.NumFromRange(1, 2) : 0;
        row.push_back(MakeRecord({length, column, special, ice, random.NumFromRange(1, 5)}));
        column += length;
    }
    return row;
}

// Lets blocks fall and full rows clear until the board is still.
inline void Settle(Blocks& blocks) {
    std::vector<std::int32_t> clearHang;
    std::vector<BlockRecordPtr> clearSpecial;
    while (!blocks.DownBlocks().empty() || blocks.ClearBlocks(clearHang, clearSpecial)) {
    }
}

// A settled board grown by rising rows until it is `height` rows high (or as high as it gets).
inline void RandomSettledBoard(Blocks& blocks, RandomSource& random, std::int32_t height) {
    blocks.ResetData();
    for (int rise = 0; rise < 200 && blocks.GetHangNum() < height; ++rise) {
        blocks.UpBlocks();
        blocks.AddBlocks(RandomRow(random));
        Settle(blocks);
    }
}

}  // namespace slidefall::fixtures
