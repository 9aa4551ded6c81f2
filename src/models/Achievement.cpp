/*
 * Reads five threshold tables from JSON into one common row form and rates a statistic by
 * searching its table from the highest threshold down. LoadData fills the optionals that the
 * GetPercentBy methods read; until then those lookups give 0. The table types differ only in
 * resource name and threshold field, so ReadRows and PercentFor serve them all.
 */
#include "models/Achievement.h"

#include <algorithm>

namespace slidefall {

namespace {

// Rows of {"<threshold>": n, "percent": p}; they are sorted by threshold, so a table written out
// of order still rates every value by the row just at or below it.
void ReadRows(const nlohmann::json& json, std::string_view thresholdField,
              AchievementTable& table) {
    // Throws a type error unless "data" is a list.
    const auto& rows = json.at("data").get_ref<const nlohmann::json::array_t&>();
    const std::string threshold(thresholdField);
    table.data.clear();
    table.data.reserve(rows.size());
    for (const nlohmann::json& row : rows) {
        // A row lacking either field, or holding a non-numeric value there, throws and ends the
        // read.
        table.data.push_back(
            {row.at(threshold).get<std::int32_t>(), row.at("percent").get<std::int32_t>()});
    }
    // Stable, so rows with equal thresholds keep their file order, and the backward search in
    // PercentFor then picks the later one.
    std::stable_sort(table.data.begin(), table.data.end(),
                     [](const AchievementItem& a, const AchievementItem& b) {
                         return a.threshold < b.threshold;
                     });
}

}  // namespace

// The first match from the back is the highest threshold reached. With rows 0 to 5 percent and 10
// to 20 percent, a value of 7 gives 5, 10 gives 20 and -1 gives 0. This relies on the ascending
// order ReadRows leaves.
std::int32_t AchievementTable::PercentFor(std::int32_t value) const {
    for (auto row = data.rbegin(); row != data.rend(); ++row) {
        if (row->threshold <= value) return row->percent;
    }
    return 0;
}

void from_json(const nlohmann::json& json, AchievementRemoveNumber& table) {
    ReadRows(json, AchievementRemoveNumber::kThreshold, table);
}
void from_json(const nlohmann::json& json, AchievementIceNumber& table) {
    ReadRows(json, AchievementIceNumber::kThreshold, table);
}
void from_json(const nlohmann::json& json, AchievementComboNumber& table) {
    ReadRows(json, AchievementComboNumber::kThreshold, table);
}
void from_json(const nlohmann::json& json, AchievementStepScore& table) {
    ReadRows(json, AchievementStepScore::kThreshold, table);
}
void from_json(const nlohmann::json& json, AchievementSkillMoves& table) {
    ReadRows(json, AchievementSkillMoves::kThreshold, table);
}

// A table already held is not read again, so LoadData may be called repeatedly.
template <class Table>
void Achievement::LoadOnce(std::optional<Table>& table) {
    if (!table) table = jsonParse_.GetDataFromPath<Table>(Table::kResource);
}

bool Achievement::LoadData() {
    LoadOnce(_removeNumberConfig);
    LoadOnce(_iceNumberConfig);
    LoadOnce(_comboNumberConfig);
    LoadOnce(_stepScoreConfig);
    LoadOnce(_skillMovesConfig);
    return true;
}

// Tests that each table is present, not that it has rows; an empty one counts as loaded.
bool Achievement::IsLoaded() const {
    return _removeNumberConfig && _iceNumberConfig && _comboNumberConfig && _stepScoreConfig &&
           _skillMovesConfig;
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
