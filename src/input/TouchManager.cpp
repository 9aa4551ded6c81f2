/*
 * Once a frame, turns the touches or the mouse into finger records and raises events from them.
 * The order matters: BeginFingers shifts last frame's state back, ProcessFingers marks the fingers
 * still reported, EndFingers judges releases as tap or swipe, and UpdateEvents tells the handlers.
 * records_ owns the fingers for the manager's lifetime, while fingers_ and inactiveFingers_ only
 * point to them, and a record moves between those two as contacts end and begin.
 */
#include "input/TouchManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "input/Touchable.h"

namespace slidefall {

namespace {

// A position change below this squared distance is not a move.
constexpr float kMoveEpsilonSquared = 1e-10f;

// Every layer but the last.
constexpr std::uint32_t kAllUiLayers = 0x7FFFFFFFu;

float SquaredLength(Vec2 v) {
    return v.x * v.x + v.y * v.y;
}

}  // namespace

TouchManager::TouchManager(Scene& scene, TouchSource& source, const PlatformServices& platform)
    : scene_(scene), source_(source), platform_(platform) {
    records_.reserve(kListCapacity);
    fingers_.reserve(kListCapacity);
    inactiveFingers_.reserve(kListCapacity);
    tempRaycastResults.reserve(kListCapacity);
    allTouchables_.reserve(kListCapacity);
    touchableList_.reserve(kListCapacity);
}

TouchManager::~TouchManager() {
    // A touchable that outlives the manager is left with null instead of a dangling pointer.
    for (Touchable* touchable : allTouchables_) touchable->manager_ = nullptr;
}

void TouchManager::RunFrameStage(FrameStage stage) {
    if (stage == FrameStage::Touch) InputManagerLoop();
}

void TouchManager::InputManagerLoop() {
    // While locked nothing is read and no finger changes state, so contacts stay frozen as they
    // were.
    if (lockCount > 0) return;
    // A second run in the same frame would count the frame's time twice into every duration.
    const std::uint64_t frame = scene_.Clock().FrameCount();
    if (loopRan_ && frame == lastLoopFrame_) return;
    loopRan_ = true;
    lastLoopFrame_ = frame;
    BeginFingers();
    ProcessFingers();
    EndFingers();
    UpdateEvents();
    UpdateIdleTime();
}

void TouchManager::UpdateIdleTime() {
    const double now = scene_.Clock().Time();
    // A finger released in this frame is still in the list and counts as input.
    if (!fingers_.empty()) {
        lastInputTime = now;
    } else if (now - lastInputTime > idleTimeout) {
        // Restarting the count makes OnIdle repeat: with an idleTimeout of 10 and the last input
        // at 50, it is raised just after 60 and again just after 70.
        lastInputTime = now;
        OnIdle.Raise();
    }
}

void TouchManager::BeginFingers() {
    const auto frameTime = static_cast<float>(scene_.Clock().UnscaledDeltaTime());
    // Runs before the newly released fingers join the list, so those start at exactly 0.
    for (TouchFinger* finger : inactiveFingers_) finger->duration += frameTime;

    // Goes backwards, since erasing an entry shifts the ones after it.
    for (std::size_t i = fingers_.size(); i-- > 0;) {
        TouchFinger& finger = *fingers_[i];
        if (finger.Up()) {
            // Released in the previous frame: from now on duration counts the time since then.
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
            inactiveFingers_.push_back(&finger);
            finger.duration = 0.0f;
        } else {
            finger.lastDown = finger.down;
            // Down must be earned again each frame: a finger that UpdateFinger does not reach
            // stays false and so reads as Up.
            finger.down = false;
            finger.lastScreenPosition = finger.screenPosition;
        }
    }
}

void TouchManager::ProcessFingers() {
    ReadSource();
    // Read before FrameRead, which may reset the wheel.
    wheelTurned_ = source_.WheelTurned();
    source_.FrameRead();
}

void TouchManager::ReadSource() {
    const std::span<const TouchPoint> touches = source_.Touches();
    if (!touches.empty()) {
        if (multiTouchEnabled) {
            for (const TouchPoint& touch : touches) UpdateFinger(touch.fingerId, touch.position);
        } else {
            UpdateSoleFinger(touches);
        }
        // Touches win over the mouse, which is looked at only when there are none.
        return;
    }
    soleFingerId_ = -1;
    if (!AnyMouseButtonSet()) return;
    const Vec2 mouse = source_.MousePosition();
    const ScreenInfo screen = platform_.Screen();
    const bool onScreen = mouse.x >= 0.0f && mouse.y >= 0.0f &&
                          mouse.x < static_cast<float>(screen.pixelWidth) &&
                          mouse.y < static_cast<float>(screen.pixelHeight);
    // A mouse dragged off the screen is not updated, which ends its contact as a release would.
    if (onScreen) UpdateFinger(0, mouse);
}

void TouchManager::UpdateSoleFinger(std::span<const TouchPoint> touches) {
    for (const TouchPoint& touch : touches) {
        // Sticks to the finger it already follows, wherever it stands in the list. With 3 followed
        // and 5 also down, 5 is ignored until 3 lifts; then 5 begins a contact of its own in the
        // frame in which 3 is released.
        if (touch.fingerId == soleFingerId_) {
            UpdateFinger(touch.fingerId, touch.position);
            return;
        }
    }
    soleFingerId_ = touches.front().fingerId;
    UpdateFinger(soleFingerId_, touches.front().position);
}

// Finds the record for this id among the active fingers, then among the released ones, and makes a
// new one last. Taking back the released record is what carries tapCount from one tap to the next.
void TouchManager::UpdateFinger(int index, Vec2 screenPosition) {
    TouchFinger* finger = FindFinger(index);
    if (finger == nullptr) {
        const int inactive = FindInactiveFingerIndex(index);
        if (inactive < 0) {
            finger = &NewFinger(index);
        } else {
            finger = inactiveFingers_[static_cast<std::size_t>(inactive)];
            inactiveFingers_.erase(inactiveFingers_.begin() + inactive);
            // A pause longer than a tap restarts the count.
            if (finger->duration > TapThreshold) finger->tapCount = 0;
            finger->swipe = false;
            finger->tap = false;
            finger->down = false;
            finger->lastDown = false;
            finger->duration = 0.0f;
        }
        finger->startScreenPosition = screenPosition;
        // Equal to the current position, so the frame of the touch-down raises no move.
        finger->lastScreenPosition = screenPosition;
        finger->screenPosition = screenPosition;
        // Decided once at touch-down and kept for the whole contact, wherever the finger goes.
        finger->startFromUI = PointOverUI(screenPosition);
        fingers_.push_back(finger);
    }
    // With lastDown still false for a new contact, this makes Down() true for this one frame.
    finger->down = true;
    finger->screenPosition = screenPosition;
}

TouchFinger& TouchManager::NewFinger(int index) {
    // Platforms that never reuse finger ids would otherwise grow the released list without end:
    // once it is full, the longest released record is recycled for the new id.
    if (inactiveFingers_.size() >= kListCapacity) {
        TouchFinger* oldest = inactiveFingers_.front();
        inactiveFingers_.erase(inactiveFingers_.begin());
        *oldest = TouchFinger(*this, index);
        // records_ still owns it, and the assignment has reset every field, including the tap
        // count and the touchable of the old contact.
        return *oldest;
    }
    records_.push_back(std::make_unique<TouchFinger>(*this, index));
    return *records_.back();
}

void TouchManager::EndFingers() {
    const auto frameTime = static_cast<float>(scene_.Clock().UnscaledDeltaTime());
    for (std::size_t i = fingers_.size(); i-- > 0;) {
        TouchFinger& finger = *fingers_[i];
        // The frame in which a contact begins and the one in which it ends add no time.
        if (finger.Down()) continue;
        if (!finger.Up()) {
            finger.duration += frameTime;
            continue;
        }
        // Held too long for either gesture. The tap and swipe flags are already false from the
        // start of the contact, so only the count needs clearing.
        if (finger.duration > TapThreshold) {
            finger.tapCount = 0;
            continue;
        }
        const Vec2 moved = finger.startDelta();
        // Measured in a straight line from start to release, so a finger that wanders off and
        // returns can still be a tap.
        const float distance = std::sqrt(SquaredLength(moved)) * ScalingFactor();
        if (distance < SwipeThreshold) {
            finger.tap = true;
            ++finger.tapCount;
        } else {
            finger.tapCount = 0;
            finger.swipe = true;
        }
    }
}

// Raises the events of one finger in a fixed order: down, move, up, then tap or swipe. A handler
// of the release can already read the tap and swipe flags, because EndFingers set them before.
void TouchManager::UpdateEvents() {
    if (lockCount > 0) return;
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        TouchFinger& finger = *fingers_[i];
        if (finger.Down()) {
            // A reused record may still name the touchable of its previous contact.
            finger.touchable = nullptr;
            // Without an added touchable there is nothing to find, which saves the hit test.
            if (!touchableList_.empty()) {
                const std::vector<RaycastHit>& hits = finger.HitUI();
                // Only the topmost element counts; its parents are not searched.
                if (!hits.empty()) finger.touchable = hits.front().node->GetComponent<Touchable>();
            }
            OnTouchDown.Raise(finger);
        }
        if (finger.down) {
            // The move is measured from the previous frame and not from the start of the contact.
            if (SquaredLength(finger.screenPosition - finger.lastScreenPosition) >=
                kMoveEpsilonSquared) {
                OnTouchMove.Raise(finger);
            }
        } else if (finger.lastDown) {
            OnTouchUp.Raise(finger);
        }
        if (finger.tap) OnTouchTap.Raise(finger);
        if (finger.swipe) OnTouchSwipe.Raise(finger);
    }
}

TouchFinger* TouchManager::FindFinger(int index) {
    for (std::size_t i = fingers_.size(); i-- > 0;) {
        if (fingers_[i]->index == index) return fingers_[i];
    }
    return nullptr;
}

int TouchManager::FindInactiveFingerIndex(int index) const {
    for (std::size_t i = inactiveFingers_.size(); i-- > 0;) {
        if (inactiveFingers_[i]->index == index) return static_cast<int>(i);
    }
    return -1;
}

const std::vector<RaycastHit>& TouchManager::HitUI(Vec2 screenPosition) {
    return HitUI(screenPosition, GUILayers);
}

const std::vector<RaycastHit>& TouchManager::HitUI(Vec2 screenPosition, std::uint32_t layerMask) {
    // A mask of 0 stands for the default layers, not for no layers.
    if (layerMask == 0) layerMask = kAllUiLayers;
    const CanvasScaler canvas = ScreenCanvas();
    const Vec2 point{canvas.ToCanvasX(screenPosition.x), canvas.ToCanvasY(screenPosition.y)};
    // Every hit test fills the same list, so hits needed beyond the next HitUI or PointOverUI call
    // must be copied.
    RaycastAll(scene_.Root(), point, layerMask, tempRaycastResults);
    return tempRaycastResults;
}

bool TouchManager::PointOverUI(Vec2 screenPosition) {
    return !HitUI(screenPosition).empty();
}

float TouchManager::ScalingFactor() const {
    const float density = platform_.Screen().density;
    // Written as a negation so that NaN also falls back to a factor of 1.
    if (!(density > 0.0f)) return 1.0f;
    // The root softens the correction: at four times ReferenceDpi the factor is 0.5, so 60 pixels
    // count as 30 against SwipeThreshold.
    return std::sqrt(static_cast<float>(ReferenceDpi)) / std::sqrt(density);
}

bool TouchManager::AnyMouseButtonSet() const {
    for (int button = 0; button < maxMouseButton; ++button) {
        if (source_.MouseButtonHeld(button)) return true;
    }
    return false;
}

// Built anew for each call, so a changed screen size takes effect at the next hit test.
CanvasScaler TouchManager::ScreenCanvas() const {
    const ScreenInfo screen = platform_.Screen();
    return CanvasScaler(static_cast<float>(screen.pixelWidth),
                        static_cast<float>(screen.pixelHeight));
}

void TouchManager::SetGlobalCamera(const CanvasScaler* camera) {
    _globalCamera = camera;
    _globalCameraSet = true;
}

// Registering only tracks the touchable for clean-up; AddTouchable is what makes touch-downs look
// for one.
void TouchManager::Register(Touchable& touchable) {
    allTouchables_.push_back(&touchable);
}

void TouchManager::Unregister(Touchable& touchable) {
    std::erase(allTouchables_, &touchable);
    RemoveTouchable(touchable);
    // A finger that began on it keeps no dangling pointer.
    for (const auto& record : records_) {
        if (record->touchable == &touchable) record->touchable = nullptr;
    }
}

void TouchManager::AddTouchable(Touchable& touchable) {
    // Adding twice keeps one entry.
    if (std::find(touchableList_.begin(), touchableList_.end(), &touchable) ==
        touchableList_.end()) {
        touchableList_.push_back(&touchable);
    }
}

void TouchManager::RemoveTouchable(Touchable& touchable) {
    std::erase(touchableList_, &touchable);
}

}  // namespace slidefall
