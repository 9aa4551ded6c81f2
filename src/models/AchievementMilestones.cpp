/*
 * Picks out the counts that earn a tip by exact match, so a combo of 5 or 6 announces nothing.
 */
#include "models/AchievementMilestones.h"

#include "models/GameStatus.h"

namespace slidefall {

// A combo of 2 in the tutorial leaves Combo2Tip unset, so the next one outside it is still
// announced.
bool TakeComboMilestone(GameStatus& status, std::int32_t combo, bool inGuide) {
    if (combo == 2 && !inGuide && !status.Combo2Tip) {
        status.Combo2Tip = true;
        return true;
    }
    if (combo == 4 && !status.Combo4Tip) {
        status.Combo4Tip = status.Combo2Tip = true;
        return true;
    }
    if (combo == 7 && !status.Combo7Tip) {
        status.Combo7Tip = status.Combo4Tip = status.Combo2Tip = true;
        return true;
    }
    return false;
}

bool IsScoringRunMilestone(std::int32_t longestRun) {
    return longestRun == 5 || longestRun == 8 || longestRun == 10;
}

bool IsSkillfulMovesMilestone(std::int32_t total) {
    return total == 5 || total == 10 || total == 20;
}

}  // namespace slidefall
