/*
 * Checks how a touchable turns screen pixels into its element's local units, how a finger reports
 * positions and drags through it, and how it registers with its touch manager. Most cases build a
 * TouchWorld, place an image node and attach the component with that world's manager, then compare
 * coordinates worked out by hand. Synthetic finger input takes effect when a frame is stepped, so
 * each SetTouch is followed by Frame before the finger is read.
 */
#include "input/Touchable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TouchTestWorld.h"

namespace slidefall {
namespace {

TEST(TouchableTest, ToLocalWithoutARectangleGivesMinusInfinityAndFalse) {
    TouchWorld world;
    Touchable loose(world.manager);
    // Starts at a finite value, so the infinities below must have been written by the failing
    // call.
    Vec2 local{1, 1};
    EXPECT_FALSE(loose.ToLocal({540, 960}, local));
    EXPECT_TRUE(std::isinf(local.x) && local.x < 0);
    EXPECT_TRUE(std::isinf(local.y) && local.y < 0);
}

TEST(TouchableTest, ToLocalFollowsTheElementsPlacementAndFailsWhenScaledToNothing) {
    TouchWorld world;
    Node& parent = world.scene.CreateNode("group");
    parent.SetPosition({100, 0});
    Node& node = world.Target("block", {0, 200}, {100, 100}, &parent);
    node.SetRotation(90);
    node.SetScale(2);
    Touchable& touchable = node.AddComponent<Touchable>(world.manager);

    // Canvas (100, 200) is the element's origin; pixel y grows downwards.
    Vec2 local;
    // The parent's (100, 0) plus the node's (0, 200) is canvas (100, 200), which is pixel (540 +
    // 100, 960 - 200).
    ASSERT_TRUE(touchable.ToLocal({640, 760}, local));
    EXPECT_NEAR(local.x, 0.0f, 1e-4f);
    EXPECT_NEAR(local.y, 0.0f, 1e-4f);
    // 20 units up on the canvas is 10 local units along the element's rotated x axis.
    ASSERT_TRUE(touchable.ToLocal({640, 740}, local));
    EXPECT_NEAR(local.x, 10.0f, 1e-4f);
    EXPECT_NEAR(local.y, 0.0f, 1e-4f);

    // A scale of zero cannot be inverted, so the pixel that converted above now has no local
    // position.
    node.SetScale(0);
    EXPECT_FALSE(touchable.ToLocal({640, 760}, local));
}

TEST(TouchableTest, FingerReportsLocalPositionAndADragDeltaInTheParentsSpace) {
    TouchWorld world;
    Node& node = world.Target("block", {0, 0});
    node.SetScale({2.0f, 0.5f});
    node.AddComponent<Touchable>(world.manager);

    // Pixel (550, 950) is canvas (10, 10); divided by the scale (2, 0.5) that is local (5, 20).
    world.source.SetTouch(1, {550, 950});
    world.Frame();
    TouchFinger& finger = *world.manager.Fingers()[0];
    ASSERT_NE(finger.touchable, nullptr);
    EXPECT_EQ(finger.touchPosition(), (Vec2{5, 20}));

    // The finger moves 40 pixels right and 30 down. In local units that is 40 / 2 = 20 and -30 /
    // 0.5 = -60; the drag delta leaves out the node's own scale and stays (40, -30).
    world.source.SetTouch(1, {590, 980});
    world.Frame();
    EXPECT_EQ(finger.startDelta(), (Vec2{40, 30}));
    EXPECT_EQ(finger.startTouchDelta(), (Vec2{20, -60}));
    EXPECT_EQ(finger.startDragDelta(), (Vec2{40, -30}));
}

TEST(TouchableTest, CameraIsResolvedOnceAtTheFirstConversion) {
    TouchWorld world;
    Node& node = world.Target("block", {0, 0});
    Touchable& early = node.AddComponent<Touchable>(world.manager);
    Vec2 local;
    // This conversion fixes the camera to null, because no global one is set yet.
    ASSERT_TRUE(early.ToLocal({540, 960}, local));
    EXPECT_EQ(early.canvasCamera(), nullptr);

    // A half-size screen: two canvas units per pixel.
    const CanvasScaler halfScreen(540, 960);
    world.manager.SetGlobalCamera(&halfScreen);
    Touchable& late = world.Target("other", {0, 0}).AddComponent<Touchable>(world.manager);
    // The small screen's centre is pixel (270, 480), so 10 pixels to the right are 20 canvas
    // units.
    ASSERT_TRUE(late.ToLocal({280, 480}, local));
    EXPECT_EQ(late.canvasCamera(), &halfScreen);
    EXPECT_EQ(local, (Vec2{20, 0}));
    // The first one keeps what it resolved.
    ASSERT_TRUE(early.ToLocal({550, 960}, local));
    EXPECT_EQ(local, (Vec2{10, 0}));
}

TEST(TouchableTest, EnabledTouchablesAreListedAndClonesKeepTheirIdentification) {
    TouchWorld world;
    Node& node = world.Target("block", {0, 0});
    Touchable& touchable = Touchable::GetTouchable(node, world.manager);
    EXPECT_EQ(&Touchable::GetTouchable(node, world.manager), &touchable);
    // The image and one touchable: the second GetTouchable found the first one instead of adding
    // another.
    EXPECT_EQ(node.ComponentCount(), 2u);
    touchable.intID = 7;
    touchable.stringID = "block";
    touchable.objectID = std::make_shared<int>(42);
    EXPECT_EQ(world.manager.Touchables().size(), 1u);

    node.SetActive(false);
    EXPECT_TRUE(world.manager.Touchables().empty());
    node.SetActive(true);

    Node& copy = world.scene.Instantiate(node);
    Touchable* cloned = copy.GetComponent<Touchable>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->intID, 7);
    EXPECT_EQ(cloned->stringID, "block");
    // any_cast needs the exact stored type, here the shared pointer and not the int.
    EXPECT_EQ(*std::any_cast<std::shared_ptr<int>>(cloned->objectID), 42);
    EXPECT_EQ(world.manager.Touchables().size(), 2u);
}

TEST(TouchableTest, OwnEventsPassTheTouchable) {
    TouchWorld world;
    Touchable& touchable = world.Target("block", {0, 0}).AddComponent<Touchable>(world.manager);
    Touchable* seen = nullptr;
    touchable.OnTouchTap.Add([&seen](Touchable& t) { seen = &t; });
    TouchFinger finger(world.manager, 0);
    // Raised directly with a hand-made finger, so no frame or hit test is involved.
    touchable.EventFingerTap(finger);
    EXPECT_EQ(seen, &touchable);
}

TEST(TouchableTest, TouchableOutlivingItsManagerIsHarmless) {
    auto world = std::make_unique<TouchWorld>();
    Scene scene;
    Touchable& touchable = scene.CreateNode("block").AddComponent<Touchable>(world->manager);
    // Ends the manager while the touchable lives on in a scene of its own; both calls below must
    // manage without it.
    world.reset();
    Vec2 local;
    EXPECT_FALSE(touchable.ToLocal({0, 0}, local));
    touchable.SetEnabled(false);
}

}  // namespace
}  // namespace slidefall
