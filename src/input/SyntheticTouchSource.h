#pragma once

#include <array>
#include <vector>

#include "engine/TouchSource.h"

namespace slidefall {

// A touch source driven by hand: tests and the headless harness put fingers down, move and lift
// them and set the mouse between frames. What is set stays until it is changed, as on a screen.
class SyntheticTouchSource final : public TouchSource {
public:
    static constexpr int kMouseButtons = 7;

    SyntheticTouchSource();

    // Puts a finger down, or moves it if it is already down.
    void SetTouch(int fingerId, Vec2 position);
    // Lifting a finger that is not down does nothing.
    void LiftTouch(int fingerId);
    void LiftAllTouches();

    // Buttons outside 0 .. kMouseButtons - 1 are ignored.
    void SetMouseButton(int button, bool held);
    void SetMousePosition(Vec2 position) { mousePosition_ = position; }
    // Turns the wheel by notches (positive away from the player) until the next frame reads it.
    void TurnWheel(float notches) { wheel_ += notches; }

    std::span<const TouchPoint> Touches() const override { return touches_; }
    bool MouseButtonHeld(int button) const override;
    Vec2 MousePosition() const override { return mousePosition_; }
    float WheelTurned() const override { return wheel_; }
    void FrameRead() override { wheel_ = 0.0f; }

private:
    std::vector<TouchPoint> touches_;
    std::array<bool, kMouseButtons> mouseButtons_{};
    Vec2 mousePosition_;
    float wheel_ = 0.0f;
};

}  // namespace slidefall
