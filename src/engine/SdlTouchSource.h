#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/TouchSource.h"

union SDL_Event;
struct SDL_TouchFingerEvent;
struct SDL_Window;

namespace slidefall {

// Touches and the mouse of one SDL window, in its pixels (origin top left, y down), kept up to date
// from the window's events. Each finger gets the smallest id no other finger down holds, as phones
// number their pointers, so a finger that taps again is recognised by its id. A press released
// before a frame read it (a quick click of a touchpad) stays down for that one read, so the frame
// sees the press and the next one the release.
class SdlTouchSource final : public TouchSource {
public:
    explicit SdlTouchSource(SDL_Window* window);

    // Feed every event of the window; the others are ignored.
    void HandleEvent(const SDL_Event& event);

    std::span<const TouchPoint> Touches() const override { return touches_; }
    bool MouseButtonHeld(int button) const override;
    // Off the screen (negative) once the pointer has left the window.
    Vec2 MousePosition() const override { return mousePosition_; }
    float WheelTurned() const override { return wheel_; }
    void FrameRead() override;

private:
    // SDL's touch device and finger ids.
    struct FingerKey {
        std::int64_t device;
        std::int64_t finger;
        friend bool operator==(const FingerKey&, const FingerKey&) = default;
    };

    void OnFinger(const SDL_TouchFingerEvent& event);
    void LiftFinger(FingerKey key);
    void RemoveFinger(std::size_t at);
    int FreeFingerId() const;
    Vec2 FingerPixels(float x, float y) const;
    Vec2 MousePixels(int x, int y) const;
    void ReleaseEverything();

    SDL_Window* window_;
    // Parallel lists, in the order the fingers went down; a lifted finger no read has seen yet
    // stays until the next read.
    std::vector<FingerKey> keys_;
    std::vector<TouchPoint> touches_;
    std::vector<bool> unread_;
    std::vector<bool> lifted_;
    std::uint32_t mouseButtons_ = 0;
    // Buttons pressed since the last read, and those of them already released.
    std::uint32_t unreadPresses_ = 0;
    std::uint32_t unreadReleases_ = 0;
    Vec2 mousePosition_{-1.0f, -1.0f};
    float wheel_ = 0.0f;
};

}  // namespace slidefall
