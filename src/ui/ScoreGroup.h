#pragma once

namespace slidefall {

// The score and level display at the top of the game screen. It reads the score from the profile
// each time the game screen asks it to catch up.
class ScoreGroup {
public:
    virtual ~ScoreGroup() = default;

    // Shows a fresh game: zero scores, the first level, an empty progress bar.
    virtual void ResetScoreUi() = 0;
    // Brings the display up to the current score; with showEff the numbers count up and the
    // new-best celebration may play.
    virtual void UpdateScoreUi(bool showEff) = 0;
};

}  // namespace slidefall
