#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "input/Multicast.h"
#include "input/TouchFinger.h"
#include "input/TouchPlatform.h"
#include "engine/TouchSource.h"

namespace slidefall {

class Touchable;

// Polls the platform's touches (or, without touches, the mouse) once a frame, keeps one TouchFinger
// per finger, classifies every release as a tap, a swipe or neither, hit-tests each new contact
// against the UI and raises the events. Everything runs on the main thread inside
// InputManagerLoop; handlers are called synchronously, finger by finger, in the order down, move,
// up, tap, swipe.
class TouchManager {
public:
    // Fingers, released fingers and hit results each fit this many before a list grows.
    static constexpr std::size_t kListCapacity = 10;

    TouchManager(TouchSource& source, const TouchScreen& screen, const TouchClock& clock,
                 UiRaycaster& raycaster);
    TouchManager(const TouchManager&) = delete;
    TouchManager& operator=(const TouchManager&) = delete;

    // The whole per-frame work.
    void InputManagerLoop();

    // UI hit test at a screen point, topmost first. An empty mask counts every layer but the last.
    // The list is shared by every hit test and stays valid only until the next one.
    const std::vector<UiHit>& HitUI(Vec2 screenPosition);
    const std::vector<UiHit>& HitUI(Vec2 screenPosition, std::uint32_t layerMask);
    bool PointOverUI(Vec2 screenPosition);

    // Converts screen pixels into reference pixels: sqrt(ReferenceDpi) / sqrt(density), or 1 when
    // the platform reports no density.
    float ScalingFactor() const;
    bool AnyMouseButtonSet() const;
    float IdleTimeout() const { return idleTimeout; }

    // Active fingers: in contact, or released in this frame.
    const std::vector<TouchFinger*>& Fingers() const { return fingers_; }
    // Released fingers, kept for reuse and for counting taps.
    const std::vector<TouchFinger*>& InactiveFingers() const { return inactiveFingers_; }

    // The steps of one frame, in the order InputManagerLoop runs them.
    void BeginFingers();
    void ProcessFingers();
    void EndFingers();
    void UpdateEvents();
    void UpdateFinger(int index, Vec2 screenPosition);
    // The active finger with this id, searched from the end, or none.
    TouchFinger* FindFinger(int index);
    // Position in InactiveFingers of the finger with this id, searched from the end, or -1.
    int FindInactiveFingerIndex(int index) const;

    // Every enabled touchable; the hit test at touch-down is skipped while there is none.
    const std::vector<Touchable*>& Touchables() const { return touchableList_; }
    void AddTouchable(Touchable& touchable);
    void RemoveTouchable(Touchable& touchable);
    // A touchable that goes away is dropped from every finger that began on it.
    void ForgetTouchable(Touchable& touchable);

    Multicast<TouchFinger&> OnTouchDown;
    Multicast<TouchFinger&> OnTouchUp;
    Multicast<TouchFinger&> OnTouchMove;
    Multicast<TouchFinger&> OnTouchTap;
    Multicast<TouchFinger&> OnTouchSwipe;
    // Raised after idleTimeout seconds of game time without contact, and again every idleTimeout.
    Multicast<> OnIdle;

    // While above 0 the frame loop does nothing.
    int lockCount = 0;
    // Longest hold, in seconds, that can still be a tap or a swipe.
    float TapThreshold = 0.5f;
    // Shortest distance, in reference pixels, of a swipe.
    float SwipeThreshold = 50.0f;
    // Density at which SwipeThreshold is meant in plain pixels.
    int ReferenceDpi = 200;
    // Layers that count for HitUI without a mask; empty means all.
    std::uint32_t GUILayers = 0;
    // Mouse buttons 0 .. maxMouseButton - 1 count as contact.
    int maxMouseButton = 7;

private:
    TouchFinger& NewFinger(int index);
    void UpdateIdleTime();

    TouchSource& source_;
    const TouchScreen& screen_;
    const TouchClock& clock_;
    UiRaycaster& raycaster_;

    // Owns every record ever made; the two lists below only point into it.
    std::vector<std::unique_ptr<TouchFinger>> records_;
    std::vector<TouchFinger*> fingers_;
    std::vector<TouchFinger*> inactiveFingers_;
    std::vector<Touchable*> touchableList_;
    std::vector<UiHit> tempRaycastResults;

    float idleTimeout = 5.0f;
    // Game time of the last contact or of the last idle event.
    double lastInputTime = 0.0;
};

}  // namespace slidefall
