#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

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

// The five tables that rate a finished game's statistics on the game-over board. They ship
// without rows, so every lookup gives 0 until rows are supplied.
class Achievement {
public:
    // Loads every table not loaded yet; the tables are kept for the life of the object. Completes
    // at once.
    bool LoadData();
    bool IsLoaded() const;

    std::int32_t GetPercentByRemoveNumber(std::int32_t removeNumber) const;
    std::int32_t GetPercentByIceNumber(std::int32_t iceNumber) const;
    std::int32_t GetPercentByComboNumber(std::int32_t comboNumber) const;
    std::int32_t GetPercentByStepScore(std::int32_t stepScore) const;
    std::int32_t GetPercentBySkillMovesNumber(std::int32_t skillMovesNumber) const;

    // For supplying rows (tests, a later data file); replaces the table.
    void SetRemoveNumberTable(AchievementTable table) { _removeNumberConfig = std::move(table); }

private:
    static std::int32_t Lookup(const std::optional<AchievementTable>& table, std::int32_t value);

    std::optional<AchievementTable> _removeNumberConfig;
    std::optional<AchievementTable> _iceNumberConfig;
    std::optional<AchievementTable> _comboNumberConfig;
    std::optional<AchievementTable> _stepScoreConfig;
    std::optional<AchievementTable> _skillMovesConfig;
};

}  // namespace slidefall
