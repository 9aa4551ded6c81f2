// What special blocks do when their row clears, the gold effects and the two props.
#include <algorithm>
#include <cmath>
#include <limits>

#include "models/Blocks.h"
#include "models/NumberList.h"

namespace slidefall {

namespace {

// IEEE division spelled out, so the prop's proportion test keeps its infinity and no-number
// outcomes without dividing by zero.
float Ratio(float numerator, float denominator) {
    // Only the numerator's sign is kept: 1 over 0 gives plus infinity and -1 over 0 minus
    // infinity, whichever sign the zero has.
    if (denominator == 0.0f) {
        if (numerator == 0.0f) return std::numeric_limits<float>::quiet_NaN();
        return std::copysign(std::numeric_limits<float>::infinity(), numerator);
    }
    return numerator / denominator;
}

}  // namespace

// The fields run Length, Color, Pos, Special, Ice, Prop, so the three zeros make a common block
// with no ice and no prop. The record is only built here, not placed on the board.
BlockRecordPtr Blocks::MakeBlock(std::int32_t length, std::int32_t color, std::int32_t pos) {
    return NewRecord({length, color, pos, 0, 0, 0});
}

// A piece inherits colour, Special, Ice and Prop, so splitting an iced block gives pieces that
// each carry the full ice level. Callers place the piece themselves with SetBlockDataByIndex.
BlockRecordPtr Blocks::MakePiece(const BlockRecord& from, std::int32_t length, std::int32_t pos) {
    return NewRecord({length, from.Color, pos, from.Special, from.Ice, from.Prop});
}

std::vector<std::int32_t> Blocks::GetSpecialEdgeBlocks(const BlockRecord& specialData) const {
    std::vector<std::int32_t> edges;
    CollectSpecialEdgeBlocks(specialData, edges);
    return edges;
}

// Collects the start positions of the blocks touching the special block from the row above and the
// row below. Each block is listed once, in the order found: first those that start over or under
// its span, then those that only reach in from the left.
void Blocks::CollectSpecialEdgeBlocks(const BlockRecord& specialData,
                                      std::vector<std::int32_t>& edges) const {
    edges.clear();
    const auto add = [&edges](std::int32_t posIndex) {
        if (std::find(edges.begin(), edges.end(), posIndex) == edges.end()) {
            edges.push_back(posIndex);
        }
    };
    // A neighbour that starts left of the special block but reaches over its end: the nearest
    // block start at or before from.
    const auto addStartBefore = [this, &add](std::int32_t from) {
        // The caller has found a covered cell where no block starts, so its block must start
        // further left, and the first start met on the way is that block's.
        for (std::int32_t cell = from; cell >= 0; --cell) {
            if (!IsEmpty(cell) && HaveBlock(cell)) {
                add(cell);
                return;
            }
        }
    };

    const std::int32_t p = specialData.Pos;
    for (std::int32_t cell = p; cell < p + specialData.Length; ++cell) {
        if (!IsEmpty(cell + kBoardColumns) && HaveBlock(cell + kBoardColumns)) {
            add(cell + kBoardColumns);
        }
        if (!IsEmpty(cell - kBoardColumns) && HaveBlock(cell - kBoardColumns)) {
            add(cell - kBoardColumns);
        }
    }
    const std::int32_t above = p + kBoardColumns;
    // The top row has no row above it to search. Example: the special block starts at column 3 and
    // a block of three above covers columns 1 to 3. Column 3 is then occupied without being a
    // start, and the walk from column 2 finds the start at column 1.
    if (GetHangByPos(p) != kBoardRows - 1 && !IsEmpty(above) && !HaveBlock(above)) {
        addStartBefore(above - 1);
    }
    const std::int32_t below = p - kBoardColumns;
    if (!IsEmpty(below) && !HaveBlock(below)) addStartBefore(below - 1);
}

// The returned list is the member _edgeBlocks, which SplitSpecialEdgeBlocks also refills, so copy
// it if it must outlast the next call. It names every neighbour that was found, including iced
// ones that are still on the board.
const std::vector<std::int32_t>& Blocks::ClearSpecialEdgeBlocks(const BlockRecord& specialData) {
    std::vector<std::int32_t>& edges = _edgeBlocks;
    CollectSpecialEdgeBlocks(specialData, edges);
    for (const std::int32_t posIndex : edges) {
        if (!HaveBlock(posIndex)) continue;
        if (HaveIce(posIndex)) {
            // Ice takes the hit instead of the block: one level goes and the block stays where it
            // is, to be cleared by a later hit once HaveIce is false.
            --RecordAt(posIndex).Ice;
        } else {
            ClearBlockDataByIndex(posIndex);
        }
    }
    if (!edges.empty()) UpdateMap();
    return edges;
}

// Cuts each neighbour in two and returns the starts of the blocks that were cut, held in the
// member _splitBlocks until the next call. For entry i of that list, newBlocks holds the left and
// right halves at 2i and 2i + 1, and edgeToNew[i] pairs the old start with the right half's start.
// Gold, bronze and single-cell blocks are left whole.
const std::vector<std::int32_t>& Blocks::SplitSpecialEdgeBlocks(
    const BlockRecord& specialData, std::vector<BlockRecordPtr>& newBlocks,
    std::vector<std::array<std::int32_t, 2>>& edgeToNew) {
    newBlocks.clear();
    edgeToNew.clear();
    std::vector<std::int32_t>& split = _splitBlocks;
    split.clear();
    CollectSpecialEdgeBlocks(specialData, _edgeBlocks);
    for (const std::int32_t posIndex : _edgeBlocks) {
        if (!HaveBlock(posIndex)) continue;
        // A copy, because the pieces are made from these fields after the slot has been cleared.
        const BlockRecord old = RecordAt(posIndex);
        if (old.Special == SpecialGold || old.Special == SpecialBronze || old.Length < 2) continue;

        split.push_back(posIndex);
        ClearBlockDataByIndex(posIndex);
        // Length 4 becomes 2 + 2 and length 2 becomes 1 + 1. Length 3 has no even cut, so a draw
        // decides: up to 5 gives 1 + 2, above that 2 + 1.
        std::int32_t leftLength = old.Length / 2;
        if (old.Length == 3) leftLength = _tools.GetNumFromRange(1, 10) <= 5 ? 1 : 2;
        const BlockRecordPtr left = MakePiece(old, leftLength, old.Pos);
        const BlockRecordPtr right = MakePiece(old, old.Length - leftLength, old.Pos + leftLength);
        SetBlockDataByIndex(left->Pos, left);
        SetBlockDataByIndex(right->Pos, right);
        newBlocks.push_back(left);
        newBlocks.push_back(right);
        edgeToNew.push_back({old.Pos, right->Pos});
    }
    if (!split.empty()) UpdateMap();
    return split;
}

void Blocks::ParseSpecialGoldEffWeight() {
    // Weights that cannot be read fall back to the default effect, clearing a colour.
    _specialGoldEffRandomRate = {100, 100, 100};
    const auto weights = ParseNumberList(_constant.SpecialGoldEffWeight, ':');
    if (!weights || weights->size() != 3) return;
    const std::int32_t w0 = (*weights)[0], w1 = (*weights)[1], w2 = (*weights)[2];
    // Weights whose sum leaves 32 bits are refused like unreadable ones.
    const std::int64_t total = std::int64_t{w0} + w1 + w2;
    // A positive total keeps the division below away from zero, and the upper bound also keeps the
    // integer sum w0 + w1 from overflowing.
    if (w0 < 0 || w1 < 0 || w2 < 0 || total <= 0 ||
        total > std::numeric_limits<std::int32_t>::max()) {
        return;
    }
    const float sum = static_cast<float>(w0) + static_cast<float>(w1) + static_cast<float>(w2);
    // The entries are cumulative percentages, and the third stays at 100. Weights 1:1:1 give 34,
    // 67, 100: 33.3 and 66.7 rounded up. Rounding up leaves even a tiny first weight at least one
    // percent.
    _specialGoldEffRandomRate[0] =
        static_cast<std::int32_t>(std::ceil(static_cast<float>(w0) / sum * 100.0f));
    _specialGoldEffRandomRate[1] =
        static_cast<std::int32_t>(std::ceil(static_cast<float>(w0 + w1) / sum * 100.0f));
}

// Picks the first type whose cumulative percentage reaches the draw. With 34, 67, 100, a draw of
// 34 gives type 0, 35 gives type 1 and 68 gives type 2. Draws start at 1, so a first weight of
// zero is never picked. The weights are parsed only while _parsedSpecialGoldEffWeight is unset.
std::int32_t Blocks::GetSpecialGoldEffType() {
    if (!_parsedSpecialGoldEffWeight) {
        ParseSpecialGoldEffWeight();
        _parsedSpecialGoldEffWeight = true;
    }
    const std::int32_t num = _tools.GetNumFromRange(1, 100);
    for (std::int32_t type = 0; type < 3; ++type) {
        if (_specialGoldEffRandomRate[type] >= num) return type;
    }
    return 2;
}

std::optional<std::vector<std::int32_t>> Blocks::ClearColorBlocks() {
    std::vector<std::int32_t> cleared;
    if (!ClearColorBlocks(cleared)) return std::nullopt;
    return cleared;
}

// Hits all plain blocks of the most frequent colour, counting blocks rather than cells. Iced
// blocks lose one level and stay, yet still appear in cleared. With no plain coloured block it
// returns false and leaves the board alone.
bool Blocks::ClearColorBlocks(std::vector<std::int32_t>& cleared) {
    cleared.clear();
    // The plain blocks of a colour, 1..5.
    const auto colorAt = [this](std::int32_t posIndex) {
        if (!HaveBlock(posIndex)) return 0;
        const BlockRecord& record = RecordAt(posIndex);
        const bool plain =
            record.Special == SpecialCommon && record.Color >= Blue && record.Color <= Yellow;
        return plain ? record.Color : 0;
    };
    std::array<std::int32_t, Yellow + 1> groupSize{};  // index 0 counts no colour
    for (std::int32_t posIndex = 0; posIndex < kBoardCells; ++posIndex) {
        ++groupSize[colorAt(posIndex)];
    }
    std::int32_t chosen = 0;
    for (std::int32_t color = Blue; color <= Yellow; ++color) {
        const std::int32_t size = groupSize[color];
        if (size == 0) continue;
        // A strictly larger group always takes over. On a tie, a draw of 1 moves the choice to the
        // later colour and 0 keeps the earlier one.
        if (chosen == 0 || size > groupSize[chosen] ||
            (size == groupSize[chosen] && _tools.GetNumFromRange(0, 1) == 1)) {
            chosen = color;
        }
    }
    if (chosen == 0) return false;
    for (std::int32_t posIndex = 0; posIndex < kBoardCells; ++posIndex) {
        if (colorAt(posIndex) == chosen) cleared.push_back(posIndex);
    }
    for (const std::int32_t posIndex : cleared) {
        if (HaveIce(posIndex)) {
            --RecordAt(posIndex).Ice;
        } else {
            ClearBlockDataByIndex(posIndex);
        }
    }
    UpdateMap();
    return true;
}

// Needs a block starting at posIndex. The pieces cover the same cells as before: length 4 at 16
// becomes singles at 16, 17, 18 and 19. They are appended to pieces, which lets SplitB421 gather
// several blocks in one list.
void Blocks::SplitIntoOnes(std::int32_t posIndex, std::vector<BlockRecordPtr>& pieces) {
    const BlockRecord old = RecordAt(posIndex);
    ClearBlockDataByIndex(posIndex);
    for (std::int32_t i = 0; i < old.Length; ++i) {
        const BlockRecordPtr piece = MakePiece(old, 1, posIndex + i);
        SetBlockDataByIndex(piece->Pos, piece);
        pieces.push_back(piece);
    }
}

void Blocks::SplitB421(std::vector<std::int32_t>& clearBlocks,
                       std::vector<BlockRecordPtr>& newBlocks,
                       std::vector<std::vector<std::int32_t>>& edgeToNew) {
    clearBlocks.clear();
    newBlocks.clear();
    edgeToNew.clear();
    // Both lengths are gathered before anything is split, because the threes are used only when
    // the whole board holds no common block of four.
    std::vector<std::int32_t> fours, threes;
    for (std::int32_t posIndex = 0; posIndex < kBoardCells; ++posIndex) {
        if (!HaveBlock(posIndex) || RecordAt(posIndex).Special != SpecialCommon) continue;
        if (RecordAt(posIndex).Length == 4) fours.push_back(posIndex);
        if (RecordAt(posIndex).Length == 3) threes.push_back(posIndex);
    }
    for (const std::int32_t posIndex : fours.empty() ? threes : fours) {
        clearBlocks.push_back(posIndex);
        // Marks where this block's pieces begin in the shared list, so edgeToNew[i] receives just
        // the starts of the pieces made from clearBlocks[i].
        const std::size_t first = newBlocks.size();
        SplitIntoOnes(posIndex, newBlocks);
        std::vector<std::int32_t>& pieces = edgeToNew.emplace_back();
        for (std::size_t i = first; i < newBlocks.size(); ++i) pieces.push_back(newBlocks[i]->Pos);
    }
}

// Changes the gold block with the lowest position and returns that position, or -1 when there is
// none. Length, colour and ice are kept.
std::int32_t Blocks::ChangeGoldToCommon() {
    for (std::int32_t posIndex = 0; posIndex < kBoardCells; ++posIndex) {
        if (HaveBlock(posIndex) && RecordAt(posIndex).Special == SpecialGold) {
            RecordAt(posIndex).Special = SpecialCommon;
            return posIndex;
        }
    }
    return -1;
}

// Each round turns one gold block common, so the loop ends after as many rounds as there were gold
// blocks.
std::int32_t Blocks::ChangeAllGoldToCommon() {
    std::int32_t changed = 0;
    while (ChangeGoldToCommon() >= 0) ++changed;
    return changed;
}

// Searches from the highest position down, first for a block of four with at least one empty cell
// beneath it, then for any block of four. The bottom row is excluded in both passes, since the
// cells beneath it would have negative positions. Returns -1 when neither pass finds one.
std::int32_t Blocks::GetB421Block() const {
    const auto isCandidate = [this](std::int32_t posIndex) {
        return posIndex >= kBoardColumns && HaveBlock(posIndex) && RecordAt(posIndex).Length == 4;
    };
    for (std::int32_t posIndex = kBoardCells - 1; posIndex >= 0; --posIndex) {
        if (!isCandidate(posIndex)) continue;
        for (std::int32_t i = 0; i < 4; ++i) {
            if (IsEmpty(posIndex - kBoardColumns + i)) return posIndex;
        }
    }
    for (std::int32_t posIndex = kBoardCells - 1; posIndex >= 0; --posIndex) {
        if (isCandidate(posIndex)) return posIndex;
    }
    return -1;
}

std::optional<std::vector<BlockRecordPtr>> Blocks::ChangeB421(std::int32_t posIndex) {
    // Only a block of four splits into four: any other length would leave pieces overlapping
    // their neighbours or spilling into the next row.
    if (!HaveBlock(posIndex) || RecordAt(posIndex).Length != 4) return std::nullopt;
    std::vector<BlockRecordPtr> pieces;
    SplitIntoOnes(posIndex, pieces);
    return pieces;
}

// Here a is the share of single-cell pieces and b the share of two-cell pieces, 2:1 unless the
// setting holds exactly two numbers. Their range is not checked, so a can be 0.
void Blocks::ParseB43221BlockPro(std::int32_t& a, std::int32_t& b) const {
    a = 2;
    b = 1;
    const auto proportion = ParseNumberList(_constant.B43221BlockPro, ':');
    if (proportion && proportion->size() == 2) {
        a = (*proportion)[0];
        b = (*proportion)[1];
    }
}

// Breaks every block of four or three into ones and twos, whatever its Special. delBlocks flags
// the old starts and newBlocks holds each piece at its own start. Blocks of one or two stay as
// they are and do not count towards the proportion.
void Blocks::ChangeB43221(std::array<bool, kBoardCells>& delBlocks,
                          std::array<BlockRecordPtr, kBoardCells>& newBlocks) {
    delBlocks.fill(false);
    newBlocks.fill(nullptr);
    std::int32_t a = 0, b = 0;
    ParseB43221BlockPro(a, b);
    const float target = Ratio(static_cast<float>(b), static_cast<float>(a));
    std::vector<BlockRecordPtr> ones, twos;

    for (std::int32_t posIndex = 0; posIndex < kBoardCells; ++posIndex) {
        if (!HaveBlock(posIndex)) continue;
        const BlockRecord old = RecordAt(posIndex);
        std::vector<std::int32_t> lengths;
        if (old.Length == 4) {
            // Two twos are chosen only while twos per one is below the target. With 1:1 and only
            // fours, the first compares with NaN, which is false, and gives one two and two ones.
            // The second sees 1 > 0.5 and becomes 2 + 2. The third sees 1 > 1.5 fail and is mixed
            // again, reaching four of each.
            if (target > Ratio(static_cast<float>(twos.size()), static_cast<float>(ones.size()))) {
                lengths = {2, 2};
            } else {
                switch (_tools.GetNumFromRange(1, 3)) {
                    case 1:
                        lengths = {2, 1, 1};
                        break;
                    case 2:
                        lengths = {1, 2, 1};
                        break;
                    default:
                        lengths = {1, 1, 2};
                        break;
                }
            }
        } else if (old.Length == 3) {
            lengths = _tools.GetNumFromRange(1, 2) == 1 ? std::vector<std::int32_t>{1, 2}
                                                        : std::vector<std::int32_t>{2, 1};
        } else {
            continue;
        }
        delBlocks[posIndex] = true;
        std::int32_t pos = posIndex;
        for (const std::int32_t length : lengths) {
            (length == 1 ? ones : twos).push_back(MakePiece(old, length, pos));
            pos += length;
        }
        ClearBlockDataByIndex(posIndex);
    }
    // Pieces return to the board only after the scan, so the loop above meets none of its own
    // results.
    for (const auto* pieces : {&ones, &twos}) {
        for (const BlockRecordPtr& piece : *pieces) {
            newBlocks[piece->Pos] = piece;
            SetBlockDataByIndex(piece->Pos, piece);
        }
    }
}

}  // namespace slidefall
