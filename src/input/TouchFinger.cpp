/*
 * Converts the finger's screen points into the local space of its touchable. Both points are
 * converted at the time of the call, so a delta compares them under the same transform even when
 * the touchable has moved since touch-down.
 */
#include "input/TouchFinger.h"

#include "input/TouchManager.h"
#include "input/Touchable.h"

namespace slidefall {

Vec2 TouchFinger::touchPosition() const {
    if (touchable == nullptr) return {};
    Vec2 local;
    touchable->ToLocal(screenPosition, local);
    return local;
}

Vec2 TouchFinger::startTouchDelta() const {
    if (touchable == nullptr) return {};
    Vec2 now;
    Vec2 start;
    // A point that cannot be converted would turn the delta into infinities or NaN.
    if (!touchable->ToLocal(screenPosition, now) ||
        !touchable->ToLocal(startScreenPosition, start)) {
        return {};
    }
    return now - start;
}

Vec2 TouchFinger::startDragDelta() const {
    if (touchable == nullptr) return {};
    const Vec2 delta = startTouchDelta();
    const Vec2 scale = touchable->LocalScale();
    // A local delta of 100 at scale 0.5 is a drag of 50.
    return {delta.x * scale.x, delta.y * scale.y};
}

const std::vector<RaycastHit>& TouchFinger::HitUI() const {
    return manager_->HitUI(screenPosition);
}

}  // namespace slidefall
