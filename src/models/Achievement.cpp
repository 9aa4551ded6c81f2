#include "models/Achievement.h"

#include "models/JsonParse.h"

namespace slidefall {

std::int32_t AchievementTable::PercentFor(std::int32_t value) const {
    for (auto row = data.rbegin(); row != data.rend(); ++row) {
        if (row->threshold <= value) return row->percent;
    }
    return 0;
}

bool Achievement::LoadData() {
    if (!_removeNumberConfig) {
        _removeNumberConfig =
            JsonParse::GetDataFromPath<AchievementTable>("data_achievement_removeNumber");
    }
    if (!_iceNumberConfig) {
        _iceNumberConfig =
            JsonParse::GetDataFromPath<AchievementTable>("data_achievement_iceNumber");
    }
    if (!_comboNumberConfig) {
        _comboNumberConfig =
            JsonParse::GetDataFromPath<AchievementTable>("data_achievement_comboNumber");
    }
    if (!_stepScoreConfig) {
        _stepScoreConfig =
            JsonParse::GetDataFromPath<AchievementTable>("data_achievement_stepScore");
    }
    if (!_skillMovesConfig) {
        _skillMovesConfig =
            JsonParse::GetDataFromPath<AchievementTable>("data_achievement_skillMoves");
    }
    return true;
}

bool Achievement::IsLoaded() const {
    return _removeNumberConfig && _iceNumberConfig && _comboNumberConfig && _stepScoreConfig &&
           _skillMovesConfig;
}

std::int32_t Achievement::Lookup(const std::optional<AchievementTable>& table, std::int32_t value) {
    return table ? table->PercentFor(value) : 0;
}

std::int32_t Achievement::GetPercentByRemoveNumber(std::int32_t removeNumber) const {
    return Lookup(_removeNumberConfig, removeNumber);
}
std::int32_t Achievement::GetPercentByIceNumber(std::int32_t iceNumber) const {
    return Lookup(_iceNumberConfig, iceNumber);
}
std::int32_t Achievement::GetPercentByComboNumber(std::int32_t comboNumber) const {
    return Lookup(_comboNumberConfig, comboNumber);
}
std::int32_t Achievement::GetPercentByStepScore(std::int32_t stepScore) const {
    return Lookup(_stepScoreConfig, stepScore);
}
std::int32_t Achievement::GetPercentBySkillMovesNumber(std::int32_t skillMovesNumber) const {
    return Lookup(_skillMovesConfig, skillMovesNumber);
}

}  // namespace slidefall
