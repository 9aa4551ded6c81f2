#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/HitTest.h"

namespace slidefall {

class TouchManager;
class Touchable;

// One finger's contact, tracked by the touch manager from touch-down to release and then kept for
// reuse: a new contact with the same finger id takes the same record, which is how quick taps are
// counted. Fields are written by the manager only; everyone else reads them.
class TouchFinger {
public:
    TouchFinger(TouchManager& manager, int index) : index(index), manager_(&manager) {}

    // The contact began in this frame.
    bool Down() const { return down && !lastDown; }
    // The contact ended in this frame.
    bool Up() const { return !down && lastDown; }
    // Screen pixels moved since the contact began.
    Vec2 startDelta() const { return screenPosition - startScreenPosition; }
    // The position in the local coordinates of the touchable the contact began on; zero without
    // one.
    Vec2 touchPosition() const;
    // local(screenPosition) - local(startScreenPosition); zero without a touchable or when either
    // point cannot be converted.
    Vec2 startTouchDelta() const;
    // startTouchDelta scaled by the touchable's local scale: the drag offset in its parent's space.
    Vec2 startDragDelta() const;
    // The manager's UI hit test at screenPosition; the list is shared (see TouchManager::HitUI).
    const std::vector<RaycastHit>& HitUI() const;

    // Platform finger id; 0 for the mouse.
    int index;
    Vec2 startScreenPosition;
    Vec2 screenPosition;
    Vec2 lastScreenPosition;
    // Unscaled seconds: while active, how long the contact has been held; while inactive, since the
    // release.
    float duration = 0.0f;
    bool down = false;
    bool lastDown = false;
    // Set only in the frame of the release that was a tap (or a swipe).
    bool tap = false;
    int tapCount = 0;
    bool swipe = false;
    bool startFromUI = false;
    // The touchable the contact began on, or none.
    Touchable* touchable = nullptr;

private:
    TouchManager* manager_;
};

}  // namespace slidefall
