// Tuning tables and difficulty: the table loader, the lookups by score and move count, and the
// special-protect rule.
#include "models/Blocks.h"
#include "models/Player.h"
#include "models/Tools.h"

namespace slidefall {

namespace {

float Percent(std::int32_t part, float whole) {
    return static_cast<float>(part) / whole * 100.0f;
}

// The table rows are listed in increasing order of their threshold; the last row at or below the
// value applies, the first row when none does. Before the tables are built every field reads 0.
template <class Item, class Threshold>
Item LastRowAtMost(const std::vector<Item>& rows, std::int32_t value, Threshold threshold) {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (threshold(*row) <= value) return *row;
    }
    return rows.empty() ? Item{} : rows.front();
}

// The fields of the five protection windows, window 1 first.
using SPField = std::int32_t SPItem::*;
constexpr SPField kCurScoreMin[] = {&SPItem::curScore_min_1, &SPItem::curScore_min_2,
                                    &SPItem::curScore_min_3, &SPItem::curScore_min_4,
                                    &SPItem::curScore_min_5};
constexpr SPField kCurScoreMax[] = {&SPItem::curScore_max_1, &SPItem::curScore_max_2,
                                    &SPItem::curScore_max_3, &SPItem::curScore_max_4,
                                    &SPItem::curScore_max_5};
constexpr SPField kRateDie[] = {&SPItem::rate_die_1, &SPItem::rate_die_2, &SPItem::rate_die_3,
                                &SPItem::rate_die_4, &SPItem::rate_die_5};
constexpr SPField kRateNotDie[] = {&SPItem::rate_notDie_1, &SPItem::rate_notDie_2,
                                   &SPItem::rate_notDie_3, &SPItem::rate_notDie_4,
                                   &SPItem::rate_notDie_5};

std::int32_t WindowField(const SPItem& item, std::int32_t index, const SPField (&fields)[5]) {
    return index >= 1 && index <= 5 ? item.*fields[index - 1] : 0;
}

}  // namespace

bool Blocks::InitData() {
    InitDataAsync_hangNumByScore();
    _hangNumByScore = HangNumByScore::Create();
    InitDataAsync_unitScore();
    _unitScore = UnitScore::Create();
    InitDataAsync_spc();
    _spc = SPC::Create();
    InitDataAsyncUpdateDifficulty();
    InitDataAsyncUpdateLevelData();
    InitDataAsyncUpdateSpecialProtect();
    // Every step above has run by now, so there is nothing to wait for; the count keeps growing
    // across loads. The hint solver lives with the board from its construction.
    ResetData();
    return true;
}

void Blocks::InitDataAsync_hangNumByScore() {
    ++_loadNum;
}
void Blocks::InitDataAsync_unitScore() {
    ++_loadNum;
}
void Blocks::InitDataAsync_spc() {
    ++_loadNum;
}

void Blocks::InitDataAsyncUpdateDifficulty() {
    UpdateDifficulty(_constant.DifficultyLevel);
    ++_loadNum;
}

void Blocks::InitDataAsyncUpdateLevelData() {
    UpdateLevelData(CurLevel);
    ++_loadNum;
}

void Blocks::InitDataAsyncUpdateSpecialProtect() {
    UpdateSpecialProtect(0);
    ++_loadNum;
}

bool Blocks::UpdateDifficulty(std::int32_t difficulty) {
    _difficulty = difficulty;
    ParseLengthRate();
    return true;
}

void Blocks::ParseLengthRate() {
    _lengthRate = LengthRate::CreateWeights();
    for (LengthRateItem& row : _lengthRate.data) {
        const float sum = static_cast<float>(row.rate_1 + row.rate_2 + row.rate_3 + row.rate_4);
        const std::int32_t w1 = row.rate_1, w2 = row.rate_2, w3 = row.rate_3;
        row.rate_1 = Tools::ChinaRound(Percent(w1, sum));
        row.rate_2 = Tools::ChinaRound(Percent(w1 + w2, sum));
        row.rate_3 = Tools::ChinaRound(Percent(w1 + w2 + w3, sum));
        row.rate_4 = 100;
    }
    // Until a move count selects a row, new blocks follow the opening mix.
    if (!_curLengthRate) _curLengthRate = _lengthRate.data.front();
}

void Blocks::UpdateLengthRate(std::int32_t slideNumber) {
    for (auto row = _lengthRate.data.rbegin(); row != _lengthRate.data.rend(); ++row) {
        if (row->score_min <= slideNumber) {
            _curLengthRate = *row;
            return;
        }
    }
}

bool Blocks::UpdateLevelData(std::int32_t /*level*/) {
    _levelData = Level::Create();
    return true;
}

bool Blocks::UpdateSpecialProtect(std::int32_t /*specialProtectLevel*/) {
    _sp = SP::Create();
    return true;
}

std::int32_t Blocks::GetMaxHangNumByScore(std::int32_t score) {
    if (ProfileInGuide()) return _player->GetGuideStep() == 2 ? 5 : 2;
    return LastRowAtMost(_hangNumByScore.data, score,
                         [](const HangNumByScoreItem& row) { return row.score_min; })
        .hangNum;
}

std::int32_t Blocks::GetUnitBlockScoreByCurScore(std::int32_t score) const {
    return LastRowAtMost(_unitScore.data, score,
                         [](const UnitScoreItem& row) { return row.score_min; })
        .score_unit;
}

std::int32_t Blocks::UpdateLevelByScore(std::int32_t score) {
    for (auto row = _levelData.data.rbegin(); row != _levelData.data.rend(); ++row) {
        if (row->score <= score) {
            CurLevel = row->level;
            break;
        }
    }
    return CurLevel;
}

const LevelItem* Blocks::FindLevel(std::int32_t lvl) const {
    for (const LevelItem& row : _levelData.data) {
        if (row.level == lvl) return &row;
    }
    return nullptr;
}

std::int32_t Blocks::GetLevelScoreByLevel(std::int32_t lvl) const {
    const LevelItem* row = FindLevel(lvl);
    return row != nullptr ? row->score : 0;
}

std::int32_t Blocks::GetCurLevelScore() const {
    return GetLevelScoreByLevel(CurLevel);
}

std::int32_t Blocks::GetNextLevelScore() const {
    if (const LevelItem* row = FindLevel(CurLevel + 1)) return row->score;
    return _levelData.data.empty() ? 0 : _levelData.data.back().score;
}

std::int32_t Blocks::GetcurScore_min(const SPItem& item, std::int32_t index) {
    return WindowField(item, index, kCurScoreMin);
}

std::int32_t Blocks::GetcurScore_max(const SPItem& item, std::int32_t index) {
    return WindowField(item, index, kCurScoreMax);
}

std::int32_t Blocks::GetcurRatedie(const SPItem& item, std::int32_t index) {
    return WindowField(item, index, kRateDie);
}

std::int32_t Blocks::GetcurNotRatedie(const SPItem& item, std::int32_t index) {
    return WindowField(item, index, kRateNotDie);
}

std::int32_t Blocks::CheckSpecialProtect() {
    if (_sp.data.empty() || _spc.data.empty()) return 0;
    const std::int32_t best = ProfileBestScore();
    const std::int32_t moves = CurGameStatus().SlideNumber;
    if (best >= _sp.data.back().bestScore_max) return 0;

    const bool dangerous = IsDangerous();
    std::int32_t chance = 0;
    for (const SPItem& row : _sp.data) {
        if (best < row.bestScore_min || best >= row.bestScore_max) continue;
        for (std::int32_t window = 1; window <= 5; ++window) {
            if (moves >= GetcurScore_min(row, window) && moves < GetcurScore_max(row, window)) {
                chance = dangerous ? GetcurRatedie(row, window) : GetcurNotRatedie(row, window);
                break;
            }
        }
    }
    if (chance <= 0) return 0;
    if (chance < _tools.GetNumFromRange(0, 100)) return 0;

    // The first use turns the weights into cumulative percentages. The test stays true while the
    // first row is above 1 percent, so every protection rewrites the table again from its last
    // percentages and the chance of a second row drifts down until the next InitData.
    if (_spc.data.front().rate_die > 1 || _spc.data.front().rate_notDie > 1) {
        std::int32_t dieSum = 0, notDieSum = 0;
        for (const SPCItem& row : _spc.data) {
            dieSum += row.rate_die;
            notDieSum += row.rate_notDie;
        }
        std::int32_t dieRunning = 0, notDieRunning = 0;
        for (SPCItem& row : _spc.data) {
            dieRunning += row.rate_die;
            notDieRunning += row.rate_notDie;
            row.rate_die = Tools::ChinaRound(Percent(dieRunning, static_cast<float>(dieSum)));
            row.rate_notDie =
                Tools::ChinaRound(Percent(notDieRunning, static_cast<float>(notDieSum)));
        }
    }

    const std::int32_t num = _tools.GetNumFromRange(0, 100);
    for (const SPCItem& row : _spc.data) {
        if ((dangerous ? row.rate_die : row.rate_notDie) >= num) return row.combo_num;
    }
    return 0;
}

}  // namespace slidefall
