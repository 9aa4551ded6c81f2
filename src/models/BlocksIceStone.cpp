// Freezing blocks after a settled move, and turning blocks to stone.
#include "models/Blocks.h"

namespace slidefall {

// After a move settles, these methods pick blocks to freeze or turn to stone, changing the shared
// records in place and reporting their positions. Freezing runs in order: the score selects a
// level row, its weights become cumulative percentages, a step counter must reach that row's
// delta, and one draw decides how many blocks freeze. Stone instead waits on a count of rows that
// the row generator raises. Both fill the same candidate list, so each clears it before use.
void Blocks::SetIceRandomRate(const LevelItem& levelData) {
    if (IceRandomRateEmpty()) {
        for (IceBand& band : _iceRandomRate) band.count = 1;
    }
    const std::int32_t sum = levelData.ice_1 + levelData.ice_2 + levelData.ice_3;
    if (sum == 0) {
        _iceRandomRate[0].upper = 0;
        _iceRandomRate[1].upper = 0;
    } else {
        // Weights 10, 20 and 30 give upper bounds 17, 50 and 100. The last is fixed at 100, so
        // rounding can't leave a draw without a band.
        const float x = static_cast<float>(sum);
        _iceRandomRate[0].upper =
            Tools::ChinaRound(static_cast<float>(levelData.ice_1) / x * 100.0f);
        _iceRandomRate[1].upper =
            Tools::ChinaRound(static_cast<float>(levelData.ice_1 + levelData.ice_2) / x * 100.0f);
    }
    _iceRandomRate[2].upper = 100;
}

bool Blocks::IceRandomRateEmpty() const {
    for (const IceBand& band : _iceRandomRate) {
        if (band.count != 0) return false;
    }
    return true;
}

const LevelItem* Blocks::GetIceLevel() const {
    const std::int32_t score = ProfileCurScore();
    // Searched from the end, so the last row whose ice score has been reached wins. Below them
    // all, the row of the current level is used, which may be null.
    for (auto row = _levelData.data.rbegin(); row != _levelData.data.rend(); ++row) {
        if (row->score_ice <= score) return &*row;
    }
    return FindLevel(CurLevel);
}

std::optional<std::vector<std::int32_t>> Blocks::GetIceBlocks() {
    std::vector<std::int32_t> frozen;
    if (!GetIceBlocks(frozen)) return std::nullopt;
    return frozen;
}

std::optional<std::vector<std::int32_t>> Blocks::GetStoneBlocks() {
    std::vector<std::int32_t> stones;
    if (!GetStoneBlocks(stones)) return std::nullopt;
    return stones;
}

bool Blocks::GetIceBlocks(std::vector<std::int32_t>& frozen) {
    frozen.clear();
    if (!_constant.IceBlockSwitch) return false;
    const LevelItem* iceLevel = GetIceLevel();
    if (iceLevel == nullptr) return false;
    SetIceRandomRate(*iceLevel);
    if (IceRandomRateEmpty()) return false;

    ++_iceStep;
    if (_iceStep < iceLevel->delta_step) return false;

    const std::int32_t count = GetCurIceCount();
    const std::int32_t num = _tools.GetNumFromRange(0, 100);
    std::int32_t freeze = 0;
    for (const IceBand& band : _iceRandomRate) {
        if (band.upper < num) continue;
        std::int32_t k = band.count;
        // Trims the draw to the room left under the level's limit: with 5 frozen and a limit of 5,
        // k is 0 and nothing freezes.
        if (count + k > iceLevel->max_ice_num) k = iceLevel->max_ice_num - count;
        if (k >= 1) {
            freeze = k;
            break;
        }
    }
    // Nothing may freeze now; the step count stays, so the next settled move tries again.
    if (freeze == 0) return false;

    // The candidates: unfrozen common blocks in the top rows of the stack.
    std::vector<std::int32_t>& candidates = _iceStoneCandidates;
    candidates.clear();
    const std::int32_t top = GetHangNum() - 1;
    // With a stack of 5 rows and hang_num 2, this visits rows 4 and 3. An empty board starts at -1
    // and visits none.
    for (std::int32_t hang = top; hang > top - iceLevel->hang_num && hang >= 0; --hang) {
        for (std::int32_t lie = 0; lie < kBoardColumns; ++lie) {
            const std::int32_t posIndex = hang * kBoardColumns + lie;
            if (HaveBlock(posIndex) && RecordAt(posIndex).Special == SpecialCommon &&
                !HaveIce(posIndex)) {
                candidates.push_back(posIndex);
            }
        }
    }
    while (static_cast<std::int32_t>(frozen.size()) < freeze && !candidates.empty()) {
        const auto pick =
            candidates.begin() +
            _tools.GetNumFromRange(0, static_cast<std::int32_t>(candidates.size()) - 1);
        RecordAt(*pick).Ice = IceFrozen;
        frozen.push_back(*pick);
        // Erasing the pick keeps a block from being drawn twice.
        candidates.erase(pick);
    }
    // Reached even when no candidate was found, so the wait restarts and the caller gets true with
    // an empty list.
    _iceStep = 0;
    return true;
}

std::int32_t Blocks::GetCurIceCount() const {
    std::int32_t count = 0;
    for (std::int32_t posIndex = 0; posIndex < kBoardCells; ++posIndex) {
        if (HaveIce(posIndex)) ++count;
    }
    return count;
}

bool Blocks::GetStoneBlocks(std::vector<std::int32_t>& stones) {
    stones.clear();
    if (!_constant.StoneSwitch || ProfileCurScore() < _constant.StoneScoreGenerate ||
        BlockHaveStone() || _curStoneHang < _constant.StoneGenerateHang) {
        return false;
    }
    std::vector<std::int32_t>& candidates = _iceStoneCandidates;
    candidates.clear();
    for (std::int32_t posIndex = 0; posIndex < kBoardCells; ++posIndex) {
        if (!HaveBlock(posIndex)) continue;
        const BlockRecord& record = RecordAt(posIndex);
        // Only blocks of one or two cells can turn to stone.
        if (record.Special == SpecialCommon && !HaveIce(posIndex) && record.Length <= 2) {
            candidates.push_back(posIndex);
        }
    }
    if (candidates.empty()) return false;
    const std::int32_t stone =
        candidates[_tools.GetNumFromRange(0, static_cast<std::int32_t>(candidates.size()) - 1)];
    RecordAt(stone).Special = SpecialStone;
    // The generator must add StoneGenerateHang more random rows before another stone is due.
    _curStoneHang = 0;
    ++CurGameStatus().StoneCountGenerate;
    stones.push_back(stone);
    return true;
}

// True means the stone limit is reached, not that a stone exists. Board and waiting rows are each
// compared with the limit, never summed.
bool Blocks::BlockHaveStone() const {
    std::int32_t stones = 0;
    for (std::int32_t posIndex = 0; posIndex < kBoardCells; ++posIndex) {
        if (HaveStone(posIndex)) ++stones;
    }
    if (stones >= _constant.StoneMaxCount) return true;
    return _readyGroupQuery && _readyGroupQuery(SpecialStone, _constant.StoneMaxCount);
}

}  // namespace slidefall
