#pragma once

#include <string>

#include "engine/Component.h"

namespace slidefall {

class GamePlayDialog;

// The "ad" button of the offer that sits on a block of four while the board is in danger: a
// press asks the game screen for that block's reward. Lives on the offer's template, so every
// copy of the offer answers the same screen.
class B421Eff final : public ComponentOf<B421Eff> {
public:
    explicit B421Eff(GamePlayDialog& screen) : screen_(&screen) {}
    B421Eff(const B421Eff& other) : ComponentOf(other), screen_(other.screen_) {}

    void OnBtnClk(const std::string& btnType);

protected:
    void Awake() override;

private:
    GamePlayDialog* screen_;
};

}  // namespace slidefall
