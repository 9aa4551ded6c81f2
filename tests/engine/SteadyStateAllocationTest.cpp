#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/FrameLoop.h"
#include "engine/HitTest.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"

// Every heap allocation of this test program is counted, so a frame can be shown to make none.
#include "AllocationCounter.h"

namespace slidefall {
namespace {

// Re-arms its emitters every second, as effects taken from a pool do.
class Reburst : public ComponentOf<Reburst> {
protected:
    void Update() override {
        if (++frames_ % 60 != 0) return;
        GetNode().SetActive(false);
        GetNode().SetActive(true);
    }

private:
    int frames_ = 0;
};

TEST(SteadyStateAllocationTest, AFrameOfABusySceneAllocatesNothing) {
    Scene scene;
    FrameLoop loop(scene);
    TweenManager& tweens = scene.Tweens();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "pulse";
    clip->duration = 0.5f;
    clip->loop = true;
    clip->tracks.push_back({"", ClipProperty::Opacity, {{0, 1}, {0.25f, 0.5f}, {0.5f, 1}}, {}});
    clip->tracks.push_back(
        {"img", ClipProperty::Sprite, {{0, 0}, {0.25f, 1}}, {"Images3/a", "Images3/b"}});

    std::vector<Node*> nodes;
    for (int i = 0; i < 300; ++i) {
        Node& node = scene.CreateNode("block", i < 30 ? nullptr : nodes[i % 30]);
        node.SetPosition(static_cast<float>(i % 8) * 120.0f, static_cast<float>(i / 8) * 120.0f);
        if (i % 3 == 0) {
            node.AddComponent<Label>(std::to_string(i));
        } else {
            node.AddComponent<Image>("Images3/Eff/BlockIce/ice_1");
        }
        nodes.push_back(&node);
    }
    for (int i = 0; i < 100; ++i) {
        Node& node = *nodes[i * 3];
        if (i % 2 == 0) {
            tweens.MoveX(node, node.Position().x + 20, 0.4f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetId("jitter");
        } else {
            tweens.Sequence()
                .Append(tweens.Fade(node, 0.5f, 0.3f))
                .Join(tweens.Scale(node, 1.2f, 0.3f))
                .AppendCallback([] {})
                .AppendInterval(0.2f)
                .SetLoops(-1)
                .SetUnscaled();
        }
    }
    for (int i = 0; i < 20; ++i) {
        Node& holder = scene.CreateNode("anim");
        scene.CreateNode("img", &holder).AddComponent<Image>();
        holder.AddComponent<AnimationPlayer>().AddClip(clip);
        holder.GetComponent<AnimationPlayer>()->SetAnimation(0, "pulse", true);
    }
    for (int i = 0; i < 4; ++i) {
        Node& effect = scene.CreateNode("ClearBlockEff");
        effect.AddComponent<Reburst>();
        for (const char* name : {"xx", "k", "k2", "boom", "boom1"}) {
            scene.CreateNode(name, &effect).AddComponent<ParticleEmitter>().SetTexture("Images3/p");
        }
    }
    std::vector<RaycastHit> hits;
    auto frame = [&] {
        loop.Step(1.0 / 60.0);
        RaycastAll(scene.Root(), {100, 100}, kAllLayers, hits);
    };
    for (int i = 0; i < 120; ++i) frame();  // warm up: every buffer reaches its size

    const long before = alloc::Allocations();
    ASSERT_GT(before, 0);  // the counter sees the set-up
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(alloc::Allocations() - before, 0);
    EXPECT_EQ(tweens.ActiveCount(), 100u);
}

// Regression: a slot freed by a plain tween had no room for steps, so a sequence taking it later
// in the game allocated; effects start short sequences of changing lengths all game long.
TEST(SteadyStateAllocationTest, SequencesStartedThroughAGameAllocateNothingOnceSlotsExist) {
    Scene scene;
    FrameLoop loop(scene);
    TweenManager& tweens = scene.Tweens();
    Node& node = scene.CreateNode("BlockItem");
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    int calls = 0;
    const auto sequence = [&](std::uint32_t steps) {
        Tween made = tweens.Sequence();
        for (std::uint32_t i = 0; i < steps; ++i) {
            made.Append(tweens.MoveX(node, static_cast<float>(i), 0.02f * (1 + next(3))));
        }
        made.AppendCallback([&calls] { ++calls; }).SetTarget(node);
    };
    // More at once than ever after, so the game has all the slots it will use.
    for (int i = 0; i < 60; ++i) sequence(7);
    for (int i = 0; i < 60; ++i) loop.Step(1.0 / 60.0);
    ASSERT_EQ(tweens.ActiveCount(), 0u);

    const long before = alloc::Allocations();
    for (int i = 0; i < 3000; ++i) {
        // Flashes, shakes and waits of varying lengths and plain fades, so the slots freed and
        // taken again change roles as they do in play.
        const std::uint32_t steps = next(7);
        if (steps == 0) {
            tweens.Fade(node, 0.5f, 0.05f * static_cast<float>(1 + next(4)));
        } else {
            sequence(steps);
        }
        loop.Step(1.0 / 60.0);
    }
    EXPECT_EQ(alloc::Allocations() - before, 0);
    EXPECT_GT(calls, 2000);
}

}  // namespace
}  // namespace slidefall
