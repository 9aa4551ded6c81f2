/*
 * Checks which node a touch at a canvas point reaches. Each test builds a small tree of boxes in
 * the shared scene and calls RaycastTopmost, which returns the topmost target and refills the
 * shared hits list from top to bottom. Draw order, layer masks, transforms and clipping are
 * covered in turn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/HitTest.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace slidefall {
namespace {

class HitTestTest : public ::testing::Test {
protected:
    // The Image is what makes the node a raycast target. Positions are relative to the parent, and
    // the box is centred on its position by default.
    Node& Box(const char* name, Vec2 position, Vec2 size, Node* parent = nullptr, int layer = 0) {
        Node& node = scene.CreateNode(name, parent);
        node.SetPosition(position);
        node.SetSize(size);
        node.AddComponent<Image>().SetRaycastLayer(layer);
        return node;
    }
    Scene scene;
    std::vector<RaycastHit> hits;
};

TEST_F(HitTestTest, TopmostIsTheLastDrawnTargetUnderThePoint) {
    Node& back = Box("back", {0, 0}, {400, 400});
    Node& front = Box("front", {50, 0}, {100, 100});
    Node& child = Box("child", {0, 0}, {20, 20}, &back);  // drawn over back, under front

    EXPECT_EQ(RaycastTopmost(scene.Root(), {50, 0}, kAllLayers, hits), &front);
    // The child spans only -10 to 10 in x, so at x = 50 just front and back are hit.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].node, &back);
    // Front begins at x = 0, so -5 misses it and falls on the child, which is drawn after its
    // parent.
    EXPECT_EQ(RaycastTopmost(scene.Root(), {-5, 0}, kAllLayers, hits), &child);
    EXPECT_EQ(RaycastTopmost(scene.Root(), {-150, 150}, kAllLayers, hits), &back);
    EXPECT_EQ(RaycastTopmost(scene.Root(), {-250, 0}, kAllLayers, hits), nullptr);
    // A miss also clears the hits left from the call before.
    EXPECT_TRUE(hits.empty());

    front.SetAsFirstSibling();  // now under back and its child
    EXPECT_EQ(RaycastTopmost(scene.Root(), {50, 0}, kAllLayers, hits), &back);
}

TEST_F(HitTestTest, MasksInactiveNodesAndNonTargetsAreSkipped) {
    Node& board = Box("board", {0, 0}, {400, 400}, nullptr, 0);
    Node& dialog = Box("dialog", {0, 0}, {200, 200}, nullptr, 5);
    const Vec2 centre{0, 0};

    // Bit n of the mask admits layer n, so this call sees only the board although the dialog lies
    // above it.
    EXPECT_EQ(RaycastTopmost(scene.Root(), centre, 1u << 0, hits), &board);
    EXPECT_EQ(RaycastTopmost(scene.Root(), centre, 1u << 5, hits), &dialog);
    EXPECT_EQ(RaycastTopmost(scene.Root(), centre, (1u << 0) | (1u << 5), hits), &dialog);
    EXPECT_EQ(RaycastTopmost(scene.Root(), centre, 1u << 3, hits), nullptr);

    // Turning off the target flag lets the touch through to the board while the node stays active.
    dialog.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(RaycastTopmost(scene.Root(), centre, kAllLayers, hits), &board);
    dialog.GetComponent<Image>()->SetRaycastTarget(true);
    dialog.SetActive(false);
    EXPECT_EQ(RaycastTopmost(scene.Root(), centre, kAllLayers, hits), &board);

    Node& caption = scene.CreateNode("caption");
    caption.AddComponent<Label>("score");  // labels do not catch touches unless asked
    EXPECT_EQ(RaycastTopmost(scene.Root(), centre, kAllLayers, hits), &board);
}

TEST_F(HitTestTest, FollowsPivotRotationScaleAndFlips) {
    Node& parent = scene.CreateNode("parent");
    parent.SetPosition(100, 100);
    parent.SetRotation(90.0f);
    Node& bar = Box("bar", {0, 0}, {200, 20}, &parent);
    bar.SetPivot({0, 0.5f});      // extends along the parent's +x, which points up on the canvas
    bar.SetScale({-1.0f, 1.0f});  // mirrored: now extends down
    // The bar now runs from y = 100 down to -100. The point lies 50 units along it, and the local
    // x is +50 because the flip is undone in local space.
    EXPECT_EQ(RaycastTopmost(scene.Root(), {100, 50}, kAllLayers, hits), &bar);
    EXPECT_NEAR(hits[0].localPoint.x, 50.0f, 1e-3f);
    // The bar would be here without the mirroring, and at the next point without the parent's
    // rotation.
    EXPECT_EQ(RaycastTopmost(scene.Root(), {100, 150}, kAllLayers, hits), nullptr);
    EXPECT_EQ(RaycastTopmost(scene.Root(), {150, 100}, kAllLayers, hits), nullptr);

    // A zero scale cannot be inverted, so no local point exists for the touch.
    bar.SetScale({0.0f, 1.0f});  // collapsed: never hit
    EXPECT_EQ(RaycastTopmost(scene.Root(), {100, 100}, kAllLayers, hits), nullptr);
}

TEST_F(HitTestTest, AMaskLetsTouchesReachItsChildrenOnlyInsideIt) {
    Node& window = Box("window", {0, 0}, {200, 200});
    window.SetClipsChildren(true);
    Node& text = Box("text", {0, 150}, {100, 200}, &window);  // reaches 50 above the window
    // The window covers y from -100 to 100 and the text from 50 to 250, so 80 lies in both, while
    // 120 lies in the text but outside the window.
    EXPECT_EQ(RaycastTopmost(scene.Root(), {0, 80}, kAllLayers, hits), &text);
    EXPECT_EQ(RaycastTopmost(scene.Root(), {0, 120}, kAllLayers, hits), nullptr);
    // Clipping does not depend on the window being a target itself: the same two points give the
    // same answers.
    window.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(RaycastTopmost(scene.Root(), {0, 80}, kAllLayers, hits), &text);
    EXPECT_EQ(RaycastTopmost(scene.Root(), {0, 120}, kAllLayers, hits), nullptr);
}

}  // namespace
}  // namespace slidefall
