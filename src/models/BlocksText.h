#pragma once

#include <array>
#include <string>
#include <string_view>

#include "models/BlockRecord.h"

namespace slidefall {

// The saved-board text: a compact JSON array of 80 elements in posIndex order, each the six
// integers of a record in BlockKey order, or null for a slot without a record. The same text is
// stored under "BLOCKS_DATA" and kept as the in-memory snapshot.
class BlocksText {
public:
    // A board's records as plain values, indexed by posIndex.
    using Records = std::array<BlockRecord, kBoardCells>;

    static std::string Write(const BlocksData& blocksData);
    // As Write, into text, whose room is kept for a caller that writes boards again and again.
    static void Write(const BlocksData& blocksData, std::string& text);

    // Reads a saved board into fresh records. Stored data is outside input: a text that does not
    // describe a legal board (wrong shape, a value out of range, a block off its slot or past its
    // row, overlapping blocks, an empty slot with leftovers) is refused whole. Then out is left
    // as it was, reason says why and the result is false. null elements become empty records.
    // The compact text Write makes is read by hand, sparing it a JSON document; any other layout
    // goes through ReadJson.
    static bool Read(std::string_view text, BlocksData& out, std::string& reason);
    // As Read, into plain values, for a caller that supplies the records itself.
    static bool Read(std::string_view text, Records& out, std::string& reason);
    // As Read, always through a JSON document: takes any white space and number layout.
    static bool ReadJson(std::string_view text, BlocksData& out, std::string& reason);
};

}  // namespace slidefall
