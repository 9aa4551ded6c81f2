#pragma once

#include <span>

#include "engine/Geometry.h"

namespace slidefall {

// One finger on the screen in the current frame.
struct TouchPoint {
    // Stays the same for as long as the finger is down; a later finger may get it again.
    int fingerId = 0;
    // Screen pixels, origin at the top left, y down.
    Vec2 position;
};

// What the platform reports about touches and the mouse, read once a frame by the touch manager.
// The SDL window implements it; tests and the headless harness feed it by hand.
class TouchSource {
public:
    virtual ~TouchSource() = default;

    // The fingers down in this frame, in the platform's order.
    virtual std::span<const TouchPoint> Touches() const = 0;
    // Buttons are numbered from 0 (left, right, middle, then the extra buttons).
    virtual bool MouseButtonHeld(int button) const = 0;
    // Screen pixels; may lie outside the screen while a button is held and the pointer left it.
    virtual Vec2 MousePosition() const = 0;
    // How far the mouse wheel turned since the last read, in notches: positive away from the
    // player (which shows what lies above), negative toward them.
    virtual float WheelTurned() const { return 0.0f; }
    // Told once the frame has read the source: a press released since the last read was seen
    // held for that read, and may now be reported up.
    virtual void FrameRead() {}
};

}  // namespace slidefall
