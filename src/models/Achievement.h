#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "models/JsonParse.h"

namespace slidefall {

// One row of a percent table: from `threshold` on, a statistic rates `percent`.
struct AchievementItem {
    std::int32_t threshold = 0;
    std::int32_t percent = 0;
};

// A percent table, rows in ascending order of threshold.
struct AchievementTable {
    std::vector<AchievementItem> data;

    // The percent of the last row whose threshold is at most value; 0 when none is.
    std::int32_t PercentFor(std::int32_t value) const;
};

// The five tables. Each names its data resource and the field its rows keep the threshold in
// ({"data": [{"remove_num": 0, "percent": 5}, ...]}).
struct AchievementRemoveNumber : AchievementTable {
    static constexpr std::string_view kResource = "data_achievement_removeNumber";
    static constexpr std::string_view kThreshold = "remove_num";
};
struct AchievementIceNumber : AchievementTable {
    static constexpr std::string_view kResource = "data_achievement_iceNumber";
    static constexpr std::string_view kThreshold = "ice_num";
};
struct AchievementComboNumber : AchievementTable {
    static constexpr std::string_view kResource = "data_achievement_comboNumber";
    static constexpr std::string_view kThreshold = "combo_num";
};
struct AchievementStepScore : AchievementTable {
    static constexpr std::string_view kResource = "data_achievement_stepScore";
    static constexpr std::string_view kThreshold = "step_score_num";
};
struct AchievementSkillMoves : AchievementTable {
    static constexpr std::string_view kResource = "data_achievement_skillMoves";
    static constexpr std::string_view kThreshold = "skill_num";
};

void from_json(const nlohmann::json& json, AchievementRemoveNumber& table);
void from_json(const nlohmann::json& json, AchievementIceNumber& table);
void from_json(const nlohmann::json& json, AchievementComboNumber& table);
void from_json(const nlohmann::json& json, AchievementStepScore& table);
void from_json(const nlohmann::json& json, AchievementSkillMoves& table);

// The five tables that rate a finished game's statistics on the game-over board, read through the
// given loader. A table that cannot be read stays without rows, so its lookups give 0.
class Achievement {
public:
    explicit Achievement(const JsonParse& jsonParse) : jsonParse_(jsonParse) {}

    // Loads every table not loaded yet; the tables are kept for the life of the object. Completes
    // at once.
    bool LoadData();
    bool IsLoaded() const;

    std::int32_t GetPercentByRemoveNumber(std::int32_t removeNumber) const;
    std::int32_t GetPercentByIceNumber(std::int32_t iceNumber) const;
    std::int32_t GetPercentByComboNumber(std::int32_t comboNumber) const;
    std::int32_t GetPercentByStepScore(std::int32_t stepScore) const;
    std::int32_t GetPercentBySkillMovesNumber(std::int32_t skillMovesNumber) const;

private:
    template <class Table>
    void LoadOnce(std::optional<Table>& table);
    template <class Table>
    static std::int32_t Lookup(const std::optional<Table>& table, std::int32_t value) {
        return table ? table->PercentFor(value) : 0;
    }

    const JsonParse& jsonParse_;
    std::optional<AchievementRemoveNumber> _removeNumberConfig;
    std::optional<AchievementIceNumber> _iceNumberConfig;
    std::optional<AchievementComboNumber> _comboNumberConfig;
    std::optional<AchievementStepScore> _stepScoreConfig;
    std::optional<AchievementSkillMoves> _skillMovesConfig;
};

}  // namespace slidefall
