/*
 * Drives the touch manager frame by frame from a scripted touch and mouse source and checks which
 * contacts it tracks, how it judges a release, which element a contact starts on and when idling
 * is reported. Each test sets the source first, steps the world, then reads the manager or the
 * recorded events. Frames of 0.125 s are exact in binary, so sums of them can sit right on a
 * threshold. A lifted finger stays in the active list for the frame of its release and moves to
 * the released list in the next one.
 */
#include "input/TouchManager.h"
#include "input/Touchable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TouchTestWorld.h"
#include "engine/Image.h"

namespace slidefall {
namespace {

// Puts finger `id` down at `from`, holds it for `heldFrames` frames (arriving at `to` in the last
// one) and lifts it; returns the finger as it stands in the frame of its release.
TouchFinger& Contact(TouchWorld& world, int id, Vec2 from, Vec2 to, int heldFrames) {
    world.source.SetTouch(id, from);
    world.Frame();
    // With zero held frames the body never runs and the finger lifts without ever reaching `to`.
    for (int i = 1; i <= heldFrames; ++i) {
        if (i == heldFrames) world.source.SetTouch(id, to);
        world.Frame();
    }
    world.source.LiftTouch(id);
    world.Frame();
    // Found only because nothing steps the world after the release frame; one more frame would
    // retire the finger.
    TouchFinger* finger = world.manager.FindFinger(id);
    EXPECT_NE(finger, nullptr);
    EXPECT_TRUE(finger->Up());
    return *finger;
}

// One contact and the verdict expected at its release. The move is in screen pixels, before the
// density scales it.
struct ReleaseCase {
    const char* name;
    float dpi;
    Vec2 moved;
    int heldFrames;  // of 0.125 s each
    bool tap, swipe;
};

TEST(TouchManagerTest, ReleaseIsTapSwipeOrNeitherByDurationAndScaledDistance) {
    // The rows sit on both sides of two limits. Four held frames are 0.5 s and still count, five
    // are 0.625 s and make neither gesture. A scaled distance of 49 is a tap, 50 is a swipe: the
    // move of (30, 40) has length 50.
    const ReleaseCase cases[] = {
        {"short and still", 200, {0, 0}, 1, true, false},
        {"held exactly the threshold", 200, {49, 0}, 4, true, false},
        {"diagonal of exactly 50", 200, {30, 40}, 4, false, true},
        {"held past the threshold, still", 200, {0, 0}, 5, false, false},
        {"held past the threshold, far", 200, {300, 0}, 5, false, false},
        {"60 px at 400 dpi is 42 reference px", 400, {60, 0}, 2, true, false},
        {"40 px at 100 dpi is 57 reference px", 100, {0, -40}, 2, false, true},
        {"no density counts plain pixels", 0, {49, 0}, 2, true, false},
        {"negative density counts plain pixels", -10, {50, 0}, 2, false, true},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, so that no earlier tap adds to the tap count.
        TouchWorld world;
        world.SetDensity(c.dpi);
        const Vec2 start{500, 800};
        TouchFinger& finger = Contact(world, 1, start, start + c.moved, c.heldFrames);
        // Only the held frames add time, not those of touch-down and release: four held frames
        // give 0.5 s.
        EXPECT_FLOAT_EQ(finger.duration, c.heldFrames * TouchWorld::kFrame);
        EXPECT_EQ(finger.tap, c.tap);
        EXPECT_EQ(finger.swipe, c.swipe);
        EXPECT_EQ(finger.tapCount, c.tap ? 1 : 0);
    }
}

// The factor is the square root of 200 / dpi: 400 dpi gives 0.707, so 60 px count as 42.4, and 100
// dpi gives 1.414, so 40 px count as 56.6. Zero and negative densities give 1, which avoids a
// division by zero or the root of a negative number.
TEST(TouchManagerTest, ScalingFactorFollowsTheSquareRootOfTheDensity) {
    const struct {
        float dpi, factor;
    } cases[] = {
        {200, 1.0f}, {400, std::sqrt(0.5f)}, {100, std::sqrt(2.0f)}, {0, 1.0f}, {-5, 1.0f}};
    for (const auto& c : cases) {
        TouchWorld world;
        world.SetDensity(c.dpi);
        EXPECT_FLOAT_EQ(world.manager.ScalingFactor(), c.factor) << c.dpi << " dpi";
    }
}

TEST(TouchManagerTest, QuickTapsCountUpAndAPauseRestartsTheCount) {
    TouchWorld world;
    const Vec2 at{100, 100};
    EXPECT_EQ(Contact(world, 2, at, at, 1).tapCount, 1);
    // The record moves to the released list in the frame after the release and counts from the
    // next one on: four idle frames and the new touch-down frame make exactly the threshold.
    world.Frames(4);
    EXPECT_EQ(Contact(world, 2, at, at, 1).tapCount, 2);
    // One idle frame more than before: the pause is now 5 x 0.125 = 0.625 s, past the 0.5 s that
    // still continued the count.
    world.Frames(5);
    TouchFinger& afterPause = Contact(world, 2, at, at, 1);
    EXPECT_TRUE(afterPause.tap);
    EXPECT_EQ(afterPause.tapCount, 1);
    // No idle frames in between, so this tap follows on from the restarted count.
    EXPECT_EQ(Contact(world, 2, at, at, 1).tapCount, 2);
    // A long press ends the run of taps.
    TouchFinger& longPress = Contact(world, 2, at, at, 6);
    EXPECT_FALSE(longPress.tap);
    // A release that is no tap sets the count to 0 rather than leaving the earlier 2.
    EXPECT_EQ(longPress.tapCount, 0);
    // Another id counts on its own.
    EXPECT_EQ(Contact(world, 3, at, at, 1).tapCount, 1);
}

TEST(TouchManagerTest, WithMultiTouchOffOnlyTheFirstFingerDownIsTracked) {
    TouchWorld world;
    world.manager.multiTouchEnabled = false;
    auto& events = world.RecordEvents();

    world.source.SetTouch(5, {100, 100});
    world.Frame();
    // Finger 7 lands while 5 is held, so neither its touch-down nor its later move may raise an
    // event.
    world.source.SetTouch(7, {400, 400});
    world.source.SetTouch(5, {160, 100});
    world.Frame();
    world.source.SetTouch(7, {460, 400});
    world.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"down 5", "move 5"}));
    EXPECT_EQ(world.manager.FindFinger(7), nullptr);

    // Once the first lifts, the finger still down is the one tracked.
    events.clear();
    world.source.LiftTouch(5);
    world.Frame();
    // This move is reported, and a touch-down frame reports none, so finger 7 was already taken up
    // in the frame that released finger 5.
    world.source.SetTouch(7, {500, 400});
    world.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"up 5", "swipe 5", "down 7", "move 7"}));
}

TEST(TouchManagerTest, EventsComeFingerByFingerInTheOrderDownMoveUpTapSwipe) {
    TouchWorld world;
    auto& events = world.RecordEvents();

    world.source.SetTouch(5, {100, 100});
    world.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"down 5"}));

    events.clear();
    world.source.SetTouch(5, {160, 100});
    world.source.SetTouch(7, {400, 400});
    world.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"move 5", "down 7"}));

    events.clear();
    world.source.LiftTouch(5);
    world.source.SetTouch(7, {400, 410});
    world.Frame();
    // All of finger 5's events come before finger 7's move, though both belong to one frame:
    // events are not grouped by kind across fingers.
    EXPECT_EQ(events, (std::vector<std::string>{"up 5", "swipe 5", "move 7"}));

    events.clear();
    world.source.LiftTouch(7);
    world.Frame();
    // Finger 7 moved 10 px in all, which is short enough for a tap; a move event along the way
    // does not rule one out.
    EXPECT_EQ(events, (std::vector<std::string>{"up 7", "tap 7"}));

    events.clear();
    // Retiring the fingers to the released list raises no event of its own.
    world.Frames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(world.manager.Fingers().empty());
    EXPECT_EQ(world.manager.InactiveFingers().size(), 2u);
}

TEST(TouchManagerTest, NoMoveOnTheTouchDownFrameNorWhileTheFingerStaysStill) {
    TouchWorld world;
    auto& events = world.RecordEvents();
    world.source.SetTouch(1, {200, 200});
    world.Frames(4);
    // A change far below a pixel is no move either.
    world.source.SetTouch(1, {200.0f, 200.0f + 1e-6f});
    world.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"down 1"}));

    world.source.SetTouch(1, {201, 200});
    // Three frames at the new place give one move: it is raised only in the frame where the
    // position changes.
    world.Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"down 1", "move 1"}));
}

TEST(TouchManagerTest, MouseIsFingerZeroOnlyOnScreenAndWithoutTouches) {
    TouchWorld world;
    world.platform.SetScreen({640, 480, 200.0f, {}});
    auto& events = world.RecordEvents();

    // The screen includes 0 and excludes its width and height: on 640 x 480, x = 640 and y = 480
    // are already outside, as is a fraction below zero.
    for (Vec2 outside : {Vec2{-1, 10}, Vec2{640, 10}, Vec2{10, 480}, Vec2{10, -0.5f}}) {
        world.source.SetMousePosition(outside);
        world.source.SetMouseButton(0, true);
        world.Frame();
        EXPECT_TRUE(world.manager.Fingers().empty()) << outside.x << ", " << outside.y;
    }

    world.source.SetMouseButton(0, false);
    // With button 0 up, button 6 alone has to make the contact, here on the corner pixel that is
    // just inside.
    world.source.SetMouseButton(6, true);
    world.source.SetMousePosition({0, 0});
    world.Frame();
    ASSERT_EQ(world.manager.Fingers().size(), 1u);
    EXPECT_EQ(world.manager.Fingers()[0]->index, 0);

    // A touch hides the held mouse: the mouse finger is released, the touch is the only contact.
    world.source.SetTouch(4, {300, 300});
    world.source.SetMousePosition({50, 50});
    world.Frame();
    // The second frame is needed because the mouse finger is still listed in the frame of its
    // release.
    world.Frame();
    ASSERT_EQ(world.manager.Fingers().size(), 1u);
    EXPECT_EQ(world.manager.Fingers()[0]->index, 4);
    // No "move 0" appears: the jump to (50, 50) came when the touch had already hidden the mouse.
    EXPECT_EQ(events, (std::vector<std::string>{"down 0", "up 0", "tap 0", "down 4"}));
}

TEST(TouchManagerTest, TouchDownLooksForATouchableOnlyWhileOneIsEnabled) {
    TouchWorld world;
    Node& block = world.Target("block", {0, 0});
    Touchable& touchable = block.AddComponent<Touchable>(world.manager);
    // Disabling takes the component off the manager's list. The contact below still counts as
    // starting on the UI, since the block's image is hit, but it gets no touchable.
    touchable.SetEnabled(false);
    EXPECT_TRUE(world.manager.Touchables().empty());

    // Pixel (540, 960) is the canvas origin, inside the block.
    world.source.SetTouch(1, {540, 960});
    world.Frame();
    EXPECT_TRUE(world.manager.Fingers()[0]->startFromUI);
    EXPECT_EQ(world.manager.Fingers()[0]->touchable, nullptr);

    world.source.LiftTouch(1);
    // One frame releases the finger and one retires it, so the same id starts a new contact
    // afterwards.
    world.Frames(2);
    touchable.SetEnabled(true);
    world.source.SetTouch(1, {540, 960});
    world.Frame();
    EXPECT_EQ(world.manager.Fingers()[0]->touchable, &touchable);

    // A contact that lands beside every element is not from the UI.
    world.source.SetTouch(2, {700, 960});
    world.Frame();
    EXPECT_FALSE(world.manager.FindFinger(2)->startFromUI);
    EXPECT_EQ(world.manager.FindFinger(2)->touchable, nullptr);
}

TEST(TouchManagerTest, TouchDownTakesTheTopmostElementNotItsParent) {
    TouchWorld world;
    Node& block = world.Target("block", {0, 0});
    Touchable& touchable = block.AddComponent<Touchable>(world.manager);
    // The child covers the middle of the block and carries no Touchable. At its centre it is the
    // topmost hit, so the contact gets none; the search does not climb to the parent. The second
    // touch, 40 px to the right, passes the child's half-width of 20 and reaches the block.
    world.Target("shine", {0, 0}, {40, 40}, &block);

    world.source.SetTouch(1, {540, 960});
    world.source.SetTouch(2, {580, 960});
    world.Frame();
    EXPECT_EQ(world.manager.FindFinger(1)->touchable, nullptr);
    EXPECT_EQ(world.manager.FindFinger(2)->touchable, &touchable);
}

TEST(TouchManagerTest, HitUIKeepsOnlyTheLayersOfTheMask) {
    TouchWorld world;
    // Both elements lie on the same point, so the layer mask alone decides which one is returned.
    Node& high = world.Target("high", {0, 0});
    high.GetComponent<Image>()->SetRaycastLayer(31);
    Node& low = world.Target("low", {0, 0});
    low.GetComponent<Image>()->SetRaycastLayer(3);

    const Vec2 centre{540, 960};
    ASSERT_EQ(world.manager.HitUI(centre, 1u << 31).size(), 1u);
    EXPECT_EQ(world.manager.HitUI(centre, 1u << 31)[0].node, &high);
    // No mask counts every layer but the last.
    ASSERT_EQ(world.manager.HitUI(centre).size(), 1u);
    EXPECT_EQ(world.manager.HitUI(centre)[0].node, &low);
    // A call without a mask reads this field, so changing it changes the default.
    world.manager.GUILayers = 1u << 31;
    EXPECT_EQ(world.manager.HitUI(centre)[0].node, &high);
}

TEST(TouchManagerTest, IdleRepeatsEveryFiveSecondsWithoutContact) {
    TouchWorld world;
    int idles = 0;
    world.manager.OnIdle.Add([&idles] { ++idles; });
    world.Frames(40);  // 5.0 s: not yet past the timeout
    EXPECT_EQ(idles, 0);
    // The 41st frame takes the timer past 5.0 s. It then starts again from zero, so the next
    // report needs another 41 frames.
    world.Frame();
    EXPECT_EQ(idles, 1);
    world.Frames(40);
    EXPECT_EQ(idles, 1);
    world.Frame();
    EXPECT_EQ(idles, 2);

    // Contact holds the timer; it runs again from the frame of the release.
    world.source.SetTouch(1, {5, 5});
    world.Frames(80);
    world.source.LiftTouch(1);
    // The release frame adds no time: after 41 frames the timer stands at 40 x 0.125 = 5.0 s, and
    // the next frame passes it.
    world.Frames(41);
    EXPECT_EQ(idles, 2);
    world.Frame();
    EXPECT_EQ(idles, 3);
}

TEST(TouchManagerTest, LockCountStopsTheWholeLoop) {
    TouchWorld world;
    auto& events = world.RecordEvents();
    int idles = 0;
    world.manager.OnIdle.Add([&idles] { ++idles; });

    world.manager.lockCount = 2;
    world.source.SetTouch(1, {5, 5});
    world.Frames(60);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(world.manager.Fingers().empty());
    EXPECT_EQ(idles, 0);

    // The lock is a count, not a flag: one of two locks released still stops the loop.
    world.manager.lockCount = 1;
    world.Frame();
    EXPECT_TRUE(events.empty());
    world.manager.lockCount = 0;
    world.Frame();
    // The touch was held throughout, yet its touch-down is reported only now, in the first frame
    // the loop runs.
    EXPECT_EQ(events, (std::vector<std::string>{"down 1"}));
}

TEST(TouchManagerTest, LoopTracksAFrameOnceWhenAComponentAlsoRunsIt) {
    TouchWorld world;
    auto& events = world.RecordEvents();
    world.source.SetTouch(1, {5, 5});
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 2) world.source.LiftTouch(1);
        world.Frame();
        // The world's frame has already run the loop, so this second call must change nothing. If
        // it counted, the held time would double and the released finger would be retired within
        // its release frame.
        world.manager.InputManagerLoop();
    }
    ASSERT_EQ(world.manager.Fingers().size(), 1u);
    EXPECT_FLOAT_EQ(world.manager.Fingers()[0]->duration, TouchWorld::kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"down 1", "up 1", "tap 1"}));
}

TEST(TouchManagerTest, ReleasedFingersStayBoundedWhenIdsAreNeverReused) {
    TouchWorld world;
    for (int id = 1; id <= 25; ++id) {
        world.source.SetTouch(id, {10, 10});
        world.Frame();
        world.source.LiftTouch(id);
        // The first frame releases the finger, the second moves it to the released list.
        world.Frames(2);
    }
    const auto& released = world.manager.InactiveFingers();
    ASSERT_EQ(released.size(), TouchManager::kListCapacity);
    // The newest releases are kept, each a fresh single tap.
    EXPECT_EQ(released.back()->index, 25);
    // The oldest records go first: of ids 1 to 25 the last ten remain, 16 to 25.
    EXPECT_EQ(released.front()->index, 16);
    EXPECT_EQ(released.front()->tapCount, 1);
}

TEST(TouchManagerTest, DestroyedTouchableIsDroppedFromItsFinger) {
    TouchWorld world;
    Node& block = world.Target("block", {0, 0});
    Touchable& touchable = block.AddComponent<Touchable>(world.manager);
    world.source.SetTouch(1, {540, 960});
    world.Frame();
    ASSERT_EQ(world.manager.Fingers()[0]->touchable, &touchable);

    block.Destroy();
    // Moving the finger after the block is gone makes the manager update a contact whose touchable
    // no longer exists.
    world.source.SetTouch(1, {580, 960});
    world.Frame();
    EXPECT_TRUE(world.manager.Touchables().empty());
    EXPECT_EQ(world.manager.Fingers()[0]->touchable, nullptr);
    // The finger has moved 40 px, yet without a touchable its drag offset stays zero.
    EXPECT_EQ(world.manager.Fingers()[0]->startDragDelta(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace slidefall
