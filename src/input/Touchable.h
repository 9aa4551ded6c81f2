#pragma once

#include <any>
#include <string>

#include "input/Multicast.h"
#include "input/Vec2.h"

namespace slidefall {

class TouchManager;

// Marks a UI element on which a finger can land, and converts screen points into that element's
// local coordinates. While enabled it is in its manager's list of touchables.
class Touchable {
public:
    explicit Touchable(TouchManager& manager);
    ~Touchable();
    Touchable(const Touchable&) = delete;
    Touchable& operator=(const Touchable&) = delete;

    void OnEnable();
    void OnDisable();

    // Converts a screen point into the element's local rectangle coordinates. Without a rectangle
    // localPos becomes (-inf, -inf) and the answer is false.
    bool ToLocal(Vec2 screenPos, Vec2& localPos);
    Vec2 LocalScale() const { return {1.0f, 1.0f}; }

    // Each raises this touchable's own event of that name. The manager does not call them.
    void EventFingerDown() { OnTouchDown.Raise(*this); }
    void EventFingerMove() { OnTouchMove.Raise(*this); }
    void EventFingerUp() { OnTouchUp.Raise(*this); }
    void EventFingerTap() { OnTouchTap.Raise(*this); }
    void EventFingerSwipe() { OnTouchSwipe.Raise(*this); }

    // Free identification for the owner; the game keeps the block's record in objectID.
    int intID = 0;
    std::string stringID;
    std::any objectID;

    Multicast<Touchable&> OnTouchDown;
    Multicast<Touchable&> OnTouchMove;
    Multicast<Touchable&> OnTouchUp;
    Multicast<Touchable&> OnTouchTap;
    Multicast<Touchable&> OnTouchSwipe;

private:
    TouchManager& manager_;
};

}  // namespace slidefall
