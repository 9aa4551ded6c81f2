// New rows: the tutorial's scripted rows, random rows with their gaps and special blocks, and the
// sure-to-clear rows of the special protection.
#include <algorithm>

#include "models/Blocks.h"
#include "models/NumberList.h"
#include "models/Player.h"

namespace slidefall {

namespace {

struct GuideBlock {
    std::int32_t length, color, column;
};
using GuideScript = std::vector<std::vector<GuideBlock>>;

// The tutorial's moves are written against these rows.
const GuideScript& StandardGuideScript() {
    static const GuideScript script = {
        {{2, 1, 0}, {3, 1, 3}}, {{2, 2, 0}, {3, 2, 2}},
        {{2, 3, 0}, {4, 3, 4}}, {{2, 4, 0}, {2, 5, 4}, {2, 1, 6}},
        {{3, 2, 0}, {3, 3, 5}}, {{2, 4, 2}, {4, 5, 4}},
        {{4, 1, 0}, {2, 2, 4}}, {{2, 3, 0}, {3, 4, 4}},
        {{2, 5, 0}, {3, 1, 2}}, {{1, 3, 0}, {3, 4, 3}, {2, 1, 6}},
    };
    return script;
}

const GuideScript& NewGuideScript() {
    static const GuideScript script = {
        {{2, 1, 0}, {3, 1, 3}},
        {{2, 2, 0}, {3, 2, 2}},
        {{2, 3, 0}, {4, 3, 4}},
        {{1, 4, 3}},
        {{2, 4, 0}, {2, 1, 3}},
        {{3, 2, 0}, {4, 3, 4}},
        {{3, 4, 0}, {3, 5, 3}},
        {{4, 1, 2}, {2, 2, 6}},
        {{2, 3, 0}, {3, 4, 4}},
        {{2, 5, 0}, {3, 1, 2}},
        {{1, 3, 0}, {3, 4, 3}, {2, 1, 6}},
    };
    return script;
}

// A window as start, end and interval; the interval must be positive, or later windows could not
// be counted. Numbers beyond any game's block count are refused too: they are a typing mistake,
// not a tuning.
bool ReadSpecialWindow(const std::string& text, std::int32_t& start, std::int32_t& end,
                       std::int32_t& interval) {
    constexpr std::int32_t kLargestWindowCount = 1 << 24;
    const auto numbers = ParseNumberList(text, ',');
    if (!numbers || numbers->size() != 3 || (*numbers)[2] <= 0) return false;
    for (const std::int32_t number : *numbers) {
        if (number < -kLargestWindowCount || number > kLargestWindowCount) return false;
    }
    start = (*numbers)[0];
    end = (*numbers)[1];
    interval = (*numbers)[2];
    return true;
}

// The block counts (start, end] over which the next bronze or gold block is drawn, after the
// last one placed at lastNum.
struct SpecialWindow {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

SpecialWindow NextSpecialWindow(std::int32_t rangeStart, std::int32_t rangeEnd,
                                std::int32_t intervalNum, std::int32_t lastNum) {
    // In 64 bits: the counters come from the store and may sit at the 32-bit limit.
    SpecialWindow window{rangeStart, rangeEnd};
    if (lastNum > rangeStart) {
        const std::int64_t passed =
            (std::int64_t{intervalNum} - window.end + lastNum) / intervalNum;
        window.start = window.end + passed * intervalNum;
        window.end = window.start + intervalNum;
    }
    return window;
}

}  // namespace

void Blocks::GenerateGuideBlocks() {
    if (_guideBlocks) return;
    const GuideScript* script = nullptr;
    if (_constant.GuideVersion.empty()) script = &StandardGuideScript();
    if (_constant.GuideVersion == "new") script = &NewGuideScript();
    if (script == nullptr) return;

    std::vector<BlocksRow> rows;
    for (const auto& scriptRow : *script) {
        BlocksRow& row = rows.emplace_back();
        for (const GuideBlock& block : scriptRow) {
            row.push_back(MakeBlock(block.length, block.color, block.column));
        }
    }
    _guideBlocks = std::move(rows);
}

void Blocks::ParseSpecialBlockRandomString() {
    // A window that cannot be read keeps its defaults.
    ReadSpecialWindow(_constant.SpecialBronzeRandom, _specialBronzeRangeStart,
                      _specialBronzeRangeEnd, _specialBronzeInterval);
    ReadSpecialWindow(_constant.SpecialGoldRandom, _specialGoldRangeStart, _specialGoldRangeEnd,
                      _specialGoldInterval);
    _parsedSpecialBlockRandomString = true;
}

std::int32_t Blocks::GetRandomLength() {
    const std::int32_t num = _tools.GetNumFromRange(0, 100);
    const LengthRateItem mix = _curLengthRate.value_or(LengthRateItem{});
    if (num <= mix.rate_1) return 1;
    if (num <= mix.rate_2) return 2;
    if (num <= mix.rate_3) return 3;
    if (num <= mix.rate_4) return 4;
    return _tools.GetNumFromRange(1, 4);
}

std::int32_t Blocks::ShouldSpecial(std::int32_t rangeStart, std::int32_t rangeEnd,
                                   std::int32_t intervalNum, std::int32_t curTotalCount,
                                   std::int32_t lastNum) {
    const auto [start, end] = NextSpecialWindow(rangeStart, rangeEnd, intervalNum, lastNum);
    if (curTotalCount > start && curTotalCount <= end) {
        // Here start < curTotalCount <= end, so both bounds fit 32 bits.
        const auto last = static_cast<std::int32_t>(end);
        return _tools.GetNumFromRange(static_cast<std::int32_t>(start) + 1, last) == last
                   ? curTotalCount
                   : 0;
    }
    // The window went by without a hit: place it now and start the next window at its end.
    if (curTotalCount > end) return static_cast<std::int32_t>(end - 1);
    return 0;
}

BlockRecord& Blocks::PickRandomBlock(const BlocksRow& row) {
    return *row[_tools.GetNumFromRange(0, static_cast<std::int32_t>(row.size()) - 1)];
}

bool Blocks::NextGuideRow(BlocksRow& row) {
    GenerateGuideBlocks();
    if (!_guideBlocks) return false;
    const std::int32_t index = _player->GetGuideNextHangIndex();
    if (index < 0 || index >= static_cast<std::int32_t>(_guideBlocks->size())) return false;
    _player->AddGuideStepNextHangIndex();
    // Hand out records of their own: the board changes them once they rise, the script stays as
    // written.
    row.clear();
    for (const BlockRecordPtr& block : (*_guideBlocks)[index]) row.push_back(NewRecord(*block));
    return true;
}

Blocks::BlocksRow Blocks::GetNextBlocksData() {
    BlocksRow row;
    GetNextBlocksData(row);
    return row;
}

Blocks::BlocksRow Blocks::GetNextBlocksDataCanClear() {
    BlocksRow row;
    GetNextBlocksDataCanClear(row);
    return row;
}

void Blocks::GetNextBlocksData(BlocksRow& row) {
    if (ProfileInGuide() && NextGuideRow(row)) return;

    const std::int32_t emptyDraw = _tools.GetNumFromRange(0, 100);
    std::int32_t empty = 0;
    for (std::int32_t band = 0; band < 3; ++band) {
        const auto [low, high] = _constant.EmptyBlockRate[band];
        if (low <= emptyDraw && emptyDraw <= high) {
            empty = band + 1;
            break;
        }
    }

    _rowLengths.assign(empty, 0);
    for (std::int32_t free = kBoardColumns - empty; free >= 1;) {
        std::int32_t length = GetRandomLength();
        while (length > free) length = GetRandomLength();
        _rowLengths.push_back(length);
        free -= length;
    }
    _tools.RandomSortList(_rowLengths, _shuffledRowLengths);

    // Room for a whole row up front: growing a row a block at a time cost several allocations.
    row.clear();
    row.reserve(kBoardColumns);
    std::int32_t column = 0;
    for (const std::int32_t length : _shuffledRowLengths) {
        if (length == 0) {
            ++column;
            continue;
        }
        row.push_back(MakeBlock(length, _tools.GetNumFromRange(Blue, Yellow), column));
        column += length;
    }
    GameStatus& status = CurGameStatus();
    status.TotalBlockCount += static_cast<std::int32_t>(row.size());

    bool rainbow = false;
    if (_constant.SpecialRainbowSwitch) {
        ++_blockSpecialHangCount;
        if (_blockSpecialHangCount >= _constant.BlockSpecialHangCountMin &&
            _tools.GetNumFromRange(0, 100) <= _constant.BlockSpecialRate) {
            PickRandomBlock(row).Special = SpecialRainbow;
            _blockSpecialHangCount = 0;
            rainbow = true;
        }
        if (_blockSpecialHangCount >= _constant.BlockSpecialHangCountMax) {
            PickRandomBlock(row).Special = SpecialRainbow;
            _blockSpecialHangCount = 0;
            rainbow = true;
        }
    }

    if ((_constant.SpecialBronzeSwitch || _constant.SpecialGoldSwitch) &&
        !_parsedSpecialBlockRandomString) {
        ParseSpecialBlockRandomString();
    }

    bool bronze = false;
    if (_constant.SpecialBronzeSwitch && !rainbow) {
        const std::int32_t at =
            ShouldSpecial(_specialBronzeRangeStart, _specialBronzeRangeEnd, _specialBronzeInterval,
                          status.TotalBlockCount, status.LastBronze);
        if (at != 0) {
            status.LastBronze = at;
            PickRandomBlock(row).Special = SpecialBronze;
            bronze = true;
        }
    }

    // Before the gold's window opens nothing is drawn for it, so the board need not be searched.
    const bool goldWindowOpen =
        status.TotalBlockCount > NextSpecialWindow(_specialGoldRangeStart, _specialGoldRangeEnd,
                                                   _specialGoldInterval, status.LastGold)
                                     .start;
    if (_constant.SpecialGoldSwitch && !rainbow && !bronze && goldWindowOpen &&
        !BlocksHaveSpecialGold()) {
        const std::int32_t at =
            ShouldSpecial(_specialGoldRangeStart, _specialGoldRangeEnd, _specialGoldInterval,
                          status.TotalBlockCount, status.LastGold);
        if (at != 0) {
            status.LastGold = at;
            PickRandomBlock(row).Special = SpecialGold;
        }
    }

    ++_curStoneHang;
}

void Blocks::FillCanClearColumns(BlocksRow& row, std::int32_t from, std::int32_t to) {
    for (std::int32_t column = from; column < to;) {
        const std::int32_t length = std::min(GetRandomLength(), to - column);
        row.push_back(MakeBlock(length, _tools.GetNumFromRange(Blue, Yellow), column));
        column += length;
    }
}

void Blocks::GetNextBlocksDataCanClear(BlocksRow& row) {
    std::array<std::int32_t, kBoardColumns> candidates{};
    std::int32_t candidateCount = 0;
    for (std::int32_t posIndex = 0; posIndex < kBoardColumns; ++posIndex) {
        if (HaveBlock(posIndex) && RecordAt(posIndex).Length <= 3) {
            candidates[candidateCount++] = posIndex;
        }
    }
    if (candidateCount == 0) {
        GetNextBlocksData(row);
        return;
    }

    const BlockRecord& chosen = RecordAt(candidates[_tools.GetNumFromRange(0, candidateCount - 1)]);
    const std::int32_t gapStart = chosen.Pos, gapEnd = chosen.Pos + chosen.Length;
    row.clear();
    row.reserve(kBoardColumns);
    FillCanClearColumns(row, 0, gapStart);
    FillCanClearColumns(row, gapEnd, kBoardColumns);
    CurGameStatus().TotalBlockCount += static_cast<std::int32_t>(row.size());
}

}  // namespace slidefall
