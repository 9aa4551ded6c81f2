#pragma once

#include <cstdint>
#include <vector>

#include "engine/TouchSource.h"

union SDL_Event;
struct SDL_TouchFingerEvent;
struct SDL_Window;

namespace slidefall {

// Touches and the mouse of one SDL window, in its pixels (origin top left, y down), kept up to date
// from the window's events. Each finger gets the smallest id no other finger down holds, as phones
// number their pointers, so a finger that taps again is recognised by its id.
class SdlTouchSource final : public TouchSource {
public:
    explicit SdlTouchSource(SDL_Window* window);

    // Feed every event of the window; the others are ignored.
    void HandleEvent(const SDL_Event& event);

    std::span<const TouchPoint> Touches() const override { return touches_; }
    bool MouseButtonHeld(int button) const override;
    // Off the screen (negative) once the pointer has left the window.
    Vec2 MousePosition() const override { return mousePosition_; }

private:
    // SDL's touch device and finger ids.
    struct FingerKey {
        std::int64_t device;
        std::int64_t finger;
        friend bool operator==(const FingerKey&, const FingerKey&) = default;
    };

    void OnFinger(const SDL_TouchFingerEvent& event);
    void LiftFinger(FingerKey key);
    int FreeFingerId() const;
    Vec2 FingerPixels(float x, float y) const;
    Vec2 MousePixels(int x, int y) const;
    void ReleaseEverything();

    SDL_Window* window_;
    // Parallel lists, in the order the fingers went down.
    std::vector<FingerKey> keys_;
    std::vector<TouchPoint> touches_;
    std::uint32_t mouseButtons_ = 0;
    Vec2 mousePosition_{-1.0f, -1.0f};
};

}  // namespace slidefall
