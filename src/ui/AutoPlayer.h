#pragma once

#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "models/BlockRecord.h"

namespace slidefall {

class Blocks;
class Constant;
class GamePlayDialog;
class Player;
class SceneManagerDialog;
class SyntheticTouchSource;
class TouchManager;

// Plays the game by itself through the touch input, as a finger would: whenever the board takes a
// move it drags the tutorial's block, the block of the hint's clearing slide, or else a block that
// can slide, over six frames. It never taps a dialog, so it waits at a game over. For soak tests of
// the real binary
// (--autoplay), not for players.
class AutoPlayer final : public ComponentOf<AutoPlayer> {
public:
    AutoPlayer(Blocks& blocks, Player& player, const Constant& constant, GamePlayDialog& screen,
               const SceneManagerDialog& dialogs, SyntheticTouchSource& touches,
               const TouchManager& touchManager);

protected:
    void Update() override;

private:
    std::optional<MoveData> NextMove();
    void StartDrag();
    // Taps the button at path in the dialog when that dialog is shown.
    bool TapButton(const char* dialog, const char* path);
    void BeginGesture(Vec2 start, float distance);

    Blocks& blocks_;
    Player& player_;
    const Constant& constant_;
    GamePlayDialog& screen_;
    const SceneManagerDialog& dialogs_;
    SyntheticTouchSource& touches_;
    const TouchManager& touchManager_;
    // Frames into the gesture in progress (a drag, or a tap when it goes nowhere); -1 when no
    // finger is down.
    int dragFrame_ = -1;
    Vec2 start_;
    float distance_ = 0.0f;
    // Which of the movable blocks the next move without a hint takes, so play varies.
    std::int32_t turn_ = 0;
};

}  // namespace slidefall
