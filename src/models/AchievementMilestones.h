#pragma once

// The moments of a game that an achievement tip announces, and the titles the tips and the
// game-over board share.

#include <cstdint>

namespace slidefall {

struct GameStatus;

inline constexpr const char* kLinesClearedTitle = "LINES CLEARED";
inline constexpr const char* kFrozenClearedTitle = "FROZEN CLEARED";
inline constexpr const char* kComboTimesTitle = "COMBO TIMES";
inline constexpr const char* kKeepScoringTitle = "KEEP SCORING";
inline constexpr const char* kSkillfulMovesTitle = "SKILLFUL MOVES";

// A clear's combo of 2 (not in the tutorial), 4 or 7 is announced the first time in a game;
// reaching 4 also counts 2 as announced, and 7 counts both. Marks what it announces in the
// status; true when the tip is due.
bool TakeComboMilestone(GameStatus& status, std::int32_t combo, bool inGuide);

// The game's longest run of scoring moves has just grown to this length.
bool IsScoringRunMilestone(std::int32_t longestRun);

// The game's count of skilful moves has just become this total.
bool IsSkillfulMovesMilestone(std::int32_t total);

}  // namespace slidefall
