#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/CanvasScaler.h"
#include "engine/FrameLoop.h"
#include "engine/HitTest.h"
#include "engine/PlatformServices.h"
#include "engine/TouchSource.h"
#include "input/Multicast.h"
#include "input/TouchFinger.h"

namespace slidefall {

class Scene;
class Touchable;

// Polls the platform's touches (or, without touches, the mouse) once a frame, keeps one TouchFinger
// per finger, classifies every release as a tap, a swipe or neither, hit-tests each new contact
// against the scene's UI and raises the events. Everything runs on the main thread inside
// InputManagerLoop, which the frame loop calls at its touch stage; handlers are called
// synchronously, finger by finger, in the order down, move, up, tap, swipe.
//
// Touchables of the scene register with the manager. It may be destroyed before or after them, but
// must be removed from the frame loop (or outlive it).
class TouchManager final : public FrameHook {
public:
    // Fingers, released fingers, touchables and hit results each fit this many before a list grows.
    static constexpr std::size_t kListCapacity = 10;

    TouchManager(Scene& scene, TouchSource& source, const PlatformServices& platform);
    ~TouchManager() override;
    TouchManager(const TouchManager&) = delete;
    TouchManager& operator=(const TouchManager&) = delete;

    // The whole per-frame work. Runs at most once per frame of the scene's clock, so the frame
    // loop's touch stage and a component that also calls it do not track the frame twice.
    void InputManagerLoop();
    // Runs InputManagerLoop at the touch stage.
    void RunFrameStage(FrameStage stage) override;

    // UI hit test at a screen point, topmost first. An empty mask counts every layer but the last.
    // The list is shared by every hit test and stays valid only until the next one.
    const std::vector<RaycastHit>& HitUI(Vec2 screenPosition);
    const std::vector<RaycastHit>& HitUI(Vec2 screenPosition, std::uint32_t layerMask);
    bool PointOverUI(Vec2 screenPosition);

    // Converts screen pixels into reference pixels: sqrt(ReferenceDpi) / sqrt(density), or 1 when
    // the platform reports no density.
    float ScalingFactor() const;
    bool AnyMouseButtonSet() const;
    // The mouse wheel in this frame: notches turned (positive away from the player) and where
    // the pointer was, in screen pixels.
    float WheelTurned() const { return wheelTurned_; }
    Vec2 MousePosition() const { return source_.MousePosition(); }
    float IdleTimeout() const { return idleTimeout; }
    // How screen pixels map onto the canvas of the screen as it is now.
    CanvasScaler ScreenCanvas() const;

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
    void UpdateSoleFinger(std::span<const TouchPoint> touches);
    // The active finger with this id, searched from the end, or none.
    TouchFinger* FindFinger(int index);
    // Position in InactiveFingers of the finger with this id, searched from the end, or -1.
    int FindInactiveFingerIndex(int index) const;

    // Every enabled touchable; the hit test at touch-down is skipped while there is none.
    const std::vector<Touchable*>& Touchables() const { return touchableList_; }
    // A camera every touchable converts through from its next first conversion on, instead of its
    // canvas's. nullptr imposes the screen's own mapping.
    void SetGlobalCamera(const CanvasScaler* camera);
    const CanvasScaler* GlobalCamera() const { return _globalCamera; }
    bool GlobalCameraSet() const { return _globalCameraSet; }

    Multicast<TouchFinger&> OnTouchDown;
    Multicast<TouchFinger&> OnTouchUp;
    Multicast<TouchFinger&> OnTouchMove;
    Multicast<TouchFinger&> OnTouchTap;
    Multicast<TouchFinger&> OnTouchSwipe;
    // Raised after idleTimeout seconds of game time without contact, and again every idleTimeout.
    Multicast<> OnIdle;

    // While above 0 the frame loop does nothing.
    int lockCount = 0;
    // Off: only one finger is tracked, the first to come down; others are ignored until it lifts.
    bool multiTouchEnabled = true;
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
    friend class Touchable;
    // Called by every touchable when it is made, enabled, disabled and destroyed.
    void Register(Touchable& touchable);
    void Unregister(Touchable& touchable);
    void AddTouchable(Touchable& touchable);
    void RemoveTouchable(Touchable& touchable);

    TouchFinger& NewFinger(int index);
    // The source's fingers, or else the mouse, into this frame's fingers.
    void ReadSource();
    void UpdateIdleTime();

    Scene& scene_;
    TouchSource& source_;
    const PlatformServices& platform_;

    // Owns every record ever made; the two lists below only point into it.
    std::vector<std::unique_ptr<TouchFinger>> records_;
    std::vector<TouchFinger*> fingers_;
    std::vector<TouchFinger*> inactiveFingers_;
    std::vector<RaycastHit> tempRaycastResults;

    // Every touchable that exists, so that none keeps pointing at a destroyed manager.
    std::vector<Touchable*> allTouchables_;
    std::vector<Touchable*> touchableList_;
    const CanvasScaler* _globalCamera = nullptr;
    bool _globalCameraSet = false;

    float idleTimeout = 5.0f;
    // Game time of the last contact or of the last idle event.
    double lastInputTime = 0.0;
    bool loopRan_ = false;
    // The finger tracked while multi-touch is off; -1 when none is down.
    int soleFingerId_ = -1;
    std::uint64_t lastLoopFrame_ = 0;
    float wheelTurned_ = 0.0f;
};

}  // namespace slidefall
