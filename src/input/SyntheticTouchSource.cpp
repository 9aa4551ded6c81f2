/*
 * Holds the fingers that are down in a list, one entry per finger id in the order they went down,
 * and the mouse buttons in a fixed array.
 */
#include "input/SyntheticTouchSource.h"

#include <algorithm>

namespace slidefall {

SyntheticTouchSource::SyntheticTouchSource() {
    // Room for ten fingers, so putting down that many never reallocates the list.
    touches_.reserve(10);
}

void SyntheticTouchSource::SetTouch(int fingerId, Vec2 position) {
    for (TouchPoint& touch : touches_) {
        if (touch.fingerId == fingerId) {
            touch.position = position;
            return;
        }
    }
    touches_.push_back({fingerId, position});
}

void SyntheticTouchSource::LiftTouch(int fingerId) {
    std::erase_if(touches_,
                  [fingerId](const TouchPoint& touch) { return touch.fingerId == fingerId; });
}

void SyntheticTouchSource::LiftAllTouches() {
    touches_.clear();
}

void SyntheticTouchSource::SetMouseButton(int button, bool held) {
    // Checked before the cast, which would turn a negative button into a huge index.
    if (button < 0 || button >= kMouseButtons) return;
    mouseButtons_[static_cast<std::size_t>(button)] = held;
}

bool SyntheticTouchSource::MouseButtonHeld(int button) const {
    if (button < 0 || button >= kMouseButtons) return false;
    return mouseButtons_[static_cast<std::size_t>(button)];
}

}  // namespace slidefall
