/*
 * Pins down which combo counts, scoring runs and skillful-move counts are announced. The combo
 * check keeps its memory in the GameStatus it is given, so each case replays its clears in order
 * against one status. The other two checks depend on the number alone and are tried over a range.
 */
#include "models/AchievementMilestones.h"

#include <gtest/gtest.h>

#include <vector>

#include "models/GameStatus.h"

namespace slidefall {
namespace {

struct Clear {
    std::int32_t combo;
    bool inGuide;
    // The expected answer for this clear, given the clears before it in the same case.
    bool announced;
};

struct ComboCase {
    const char* name;
    std::vector<Clear> clears;  // in the order they happen in one game
};

TEST(AchievementMilestonesTest, ComboTimesIsAnnouncedAtTwoFourAndSevenOncePerGame) {
    // A higher mark also uses up the lower ones: after a 7, a later 4 or 2 stays silent. A 2
    // during the tutorial uses up nothing, so the next 2 outside it is announced.
    const ComboCase cases[] = {
        {"each once, in order",
         {{2, false, true},
          {2, false, false},
          {3, false, false},
          {4, false, true},
          {4, false, false},
          {7, false, true},
          {7, false, false},
          {8, false, false}}},
        {"two waits until the tutorial is over", {{2, true, false}, {2, false, true}}},
        {"four counts two as done", {{4, false, true}, {2, false, false}, {7, false, true}}},
        {"seven counts two and four as done",
         {{7, false, true}, {4, false, false}, {2, false, false}}},
        {"four and seven are announced in the tutorial too", {{4, true, true}, {7, true, true}}},
        {"nothing below two or in between",
         {{0, false, false}, {1, false, false}, {5, false, false}, {6, false, false}}},
    };
    for (const ComboCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameStatus status;
        for (const Clear& clear : c.clears) {
            EXPECT_EQ(TakeComboMilestone(status, clear.combo, clear.inGuide), clear.announced)
                << "combo " << clear.combo;
        }
    }
    // A new game's record starts the milestones again.
    GameStatus next;
    EXPECT_TRUE(TakeComboMilestone(next, 2, false));
}

TEST(AchievementMilestonesTest, ScoringRunsAndSkillfulMovesAreAnnouncedAtTheirMarksOnly) {
    for (std::int32_t value = 0; value <= 25; ++value) {
        // Both share 5 and 10, but 8 belongs to runs only and 20 to moves only.
        EXPECT_EQ(IsScoringRunMilestone(value), value == 5 || value == 8 || value == 10) << value;
        EXPECT_EQ(IsSkillfulMovesMilestone(value), value == 5 || value == 10 || value == 20)
            << value;
    }
}

}  // namespace
}  // namespace slidefall
