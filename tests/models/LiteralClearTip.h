#pragma once

// The hint search done the slow, obvious way: the live board is written as saved-board text and
// the working board is read back from that text before every trial, with every clearing slide
// collected in three lists. The tests and the hint benchmark hold the real solver against it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/Blocks.h"

namespace slidefall::fixtures {

class LiteralClearTip {
public:
    std::optional<MoveData> Find(const Blocks& live) {
        const std::string original = live.GetBlocksDataText();
        std::string reason;
        _work.SetBlocksDataFromText(original, reason);
        std::vector<MoveData> far, own, below;
        for (std::int32_t posIndex = 0; posIndex < kBoardCells; ++posIndex) {
            const BlockRecordPtr block = _work.GetBlockDataByIndex(posIndex);
            if (!block || block->Special == SpecialStone) continue;
            const EdgeIndex edge = _work.GetEdgeIndex(*block);
            const std::int32_t column = posIndex % kBoardColumns;
            const std::int32_t hang = posIndex / kBoardColumns;
            std::vector<std::int32_t> offsets;
            for (std::int32_t d = -1; d >= edge.Left - column; --d) offsets.push_back(d);
            for (std::int32_t d = 1; d <= edge.Right - column; ++d) offsets.push_back(d);
            for (const std::int32_t d : offsets) {
                const MoveData move{d, 0, posIndex};
                _work.MoveBlock(move);
                const bool fell = !_work.DownBlocks().empty();
                if (fell && _work.ClearBlocks(_clearHang, _clearSpecial)) {
                    for (const std::int32_t row : _clearHang) {
                        if (row == hang - 1) {
                            below.push_back(move);
                        } else if (row == hang) {
                            own.push_back(move);
                        } else {
                            far.push_back(move);
                        }
                    }
                }
                _work.SetBlocksDataFromText(original, reason);
            }
        }
        if (!far.empty()) return far.front();
        if (!own.empty()) return own.front();
        if (!below.empty()) return below.front();
        return std::nullopt;
    }

private:
    Constant _constant;
    FixedClock _clock;
    Tools _tools{0, _clock};
    Blocks _work{_constant, _tools};
    std::vector<std::int32_t> _clearHang;
    std::vector<BlockRecordPtr> _clearSpecial;
};

inline std::optional<MoveData> LiteralClearTipOf(const Blocks& live) {
    return LiteralClearTip().Find(live);
}

}  // namespace slidefall::fixtures
