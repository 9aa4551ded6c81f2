/*
 * Turns a window's SDL events into a state that a frame can read: fingers down, mouse buttons,
 * pointer position and wheel movement. HandleEvent updates this state as events arrive, and the
 * frame reads it through the getters. FrameRead must follow those reads, because it clears the
 * wheel and lets go of presses that ended before they were seen. Real mouse and finger events are
 * kept apart from the ones SDL derives from the other kind, so nothing counts twice.
 */
#include "engine/SdlTouchSource.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace slidefall {

// The header keeps SDL's ids as plain 64-bit integers without including SDL; this stops the build
// if the types ever differ.
static_assert(std::is_same_v<SDL_TouchID, std::int64_t> &&
              std::is_same_v<SDL_FingerID, std::int64_t>);

namespace {

// The SDL button for each of our buttons: left, right, middle, then the extra ones.
constexpr int kSdlButtons[] = {
    SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1, SDL_BUTTON_X2, 6, 7};

constexpr Vec2 kOffScreen{-1.0f, -1.0f};

bool IsTrackpad(SDL_TouchID device) {
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

SdlTouchSource::SdlTouchSource(SDL_Window* window) : window_(window) {
    keys_.reserve(10);
    touches_.reserve(10);
    unread_.reserve(10);
    lifted_.reserve(10);
}

void SdlTouchSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            OnFinger(event.tfinger);
            break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes up from touches would count the finger twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mousePosition_ = MousePixels(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL_BUTTON(n) shifts 1 by n - 1, so only 1 to 32 fit the 32-bit masks.
            if (event.button.button < 1 || event.button.button > 32) break;
            const Uint32 bit = SDL_BUTTON(event.button.button);
            // A press and release between two reads leave the bit out of mouseButtons_ but in
            // unreadReleases_, so MouseButtonHeld still reports it until FrameRead. Pressing again
            // takes the bit back out of unreadReleases_. A release whose press was already read
            // shows at once.
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                mouseButtons_ |= bit;
                unreadPresses_ |= bit;
                unreadReleases_ &= ~bit;
            } else {
                mouseButtons_ &= ~bit;
                if ((unreadPresses_ & bit) != 0) unreadReleases_ |= bit;
            }
            mousePosition_ = MousePixels(event.button.x, event.button.y);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A "natural" scrolling setting reverses the wheel; the game follows the fingers' way.
            const float turned = event.wheel.preciseY;
            // Adds up, since several wheel events can arrive before one read.
            wheel_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -turned : turned;
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) mousePosition_ = kOffScreen;
            // Releases that happen while another window has the focus never reach us.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
            break;
        default:
            break;
    }
}

void SdlTouchSource::OnFinger(const SDL_TouchFingerEvent& event) {
    // Trackpad coordinates are not screen positions, and touches SDL makes up from the mouse would
    // count the mouse twice.
    if (event.touchId == SDL_MOUSE_TOUCHID || IsTrackpad(event.touchId)) return;
    const FingerKey key{event.touchId, event.fingerId};
    if (event.type == SDL_FINGERUP) {
        LiftFinger(key);
        return;
    }
    const Vec2 position = FingerPixels(event.x, event.y);
    // Down and motion are handled alike: a known finger moves, an unknown one is added. A finger
    // still on the glass after ReleaseEverything therefore comes back with its next motion.
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    if (found != keys_.end()) {
        touches_[static_cast<std::size_t>(found - keys_.begin())].position = position;
        return;
    }
    // The four lists share their indices, so they must grow together here and shrink together in
    // RemoveFinger.
    touches_.push_back({FreeFingerId(), position});
    keys_.push_back(key);
    unread_.push_back(true);
    lifted_.push_back(false);
}

// A finger that no frame has read is just marked, and FrameRead removes it later; one already read
// goes at once. Unknown keys are ignored, such as a finger dropped when the focus was lost.
void SdlTouchSource::LiftFinger(FingerKey key) {
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    if (found == keys_.end()) return;
    const auto at = static_cast<std::size_t>(found - keys_.begin());
    if (unread_[at]) {
        lifted_[at] = true;
        return;
    }
    RemoveFinger(at);
}

void SdlTouchSource::RemoveFinger(std::size_t at) {
    const auto offset = static_cast<std::ptrdiff_t>(at);
    touches_.erase(touches_.begin() + offset);
    keys_.erase(keys_.begin() + offset);
    unread_.erase(unread_.begin() + offset);
    lifted_.erase(lifted_.begin() + offset);
}

void SdlTouchSource::FrameRead() {
    wheel_ = 0.0f;
    unreadPresses_ = 0;
    unreadReleases_ = 0;
    // Walks backwards because RemoveFinger shifts the later entries down, which a forward walk
    // would skip. Fingers still down become read, so their next lift removes them directly.
    for (std::size_t i = keys_.size(); i-- > 0;) {
        unread_[i] = false;
        if (lifted_[i]) RemoveFinger(i);
    }
}

int SdlTouchSource::FreeFingerId() const {
    // Ends by id touches_.size() at the latest, as that many fingers cannot hold more ids. With 0
    // and 1 down, lifting 0 makes 0 the next id given.
    for (int id = 0;; ++id) {
        const bool taken =
            std::any_of(touches_.begin(), touches_.end(),
                        [id](const TouchPoint& touch) { return touch.fingerId == id; });
        if (!taken) return id;
    }
}

Vec2 SdlTouchSource::FingerPixels(float x, float y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    // SDL gives finger positions as fractions of the window: 0.5 across 1920 pixels is 960.
    return {x * static_cast<float>(width), y * static_cast<float>(height)};
}

Vec2 SdlTouchSource::MousePixels(int x, int y) const {
    int pointsWide = 0;
    int pointsHigh = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    SDL_GetWindowSizeInPixels(window_, &pixelsWide, &pixelsHigh);
    // High-density displays have more pixels than window points.
    const float scaleX = pointsWide > 0 ? static_cast<float>(pixelsWide) / pointsWide : 1.0f;
    const float scaleY = pointsHigh > 0 ? static_cast<float>(pixelsHigh) / pointsHigh : 1.0f;
    return {static_cast<float>(x) * scaleX, static_cast<float>(y) * scaleY};
}

// Forgets unread presses too, so a quick click just before the focus is lost is not reported. The
// pointer position and the wheel are left alone.
void SdlTouchSource::ReleaseEverything() {
    keys_.clear();
    touches_.clear();
    unread_.clear();
    lifted_.clear();
    mouseButtons_ = 0;
    unreadPresses_ = 0;
    unreadReleases_ = 0;
}

bool SdlTouchSource::MouseButtonHeld(int button) const {
    if (button < 0 || button >= static_cast<int>(std::size(kSdlButtons))) return false;
    // Our order differs from SDL's: button 1 is the right one, which SDL numbers 3, so bit 2 is
    // tested.
    return ((mouseButtons_ | unreadReleases_) & SDL_BUTTON(kSdlButtons[button])) != 0;
}

}  // namespace slidefall
