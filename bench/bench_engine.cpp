// One frame of the engine on a busy scene: 300 nodes, 100 endless tweens, 20 looping animation
// clips and 4 particle bursts, stepped and drawn headless into a 540 × 960 offscreen frame.
//
// Prints, after the Google Benchmark runs:
//   RESULT frame_update_us <median> us      one frame's update (FrameLoop::Step of 1/60 s)
//   RESULT frame_render_us <median> us      one offscreen render of the whole scene
//   RESULT frame_allocs <n> allocations     operator new calls per frame (update and render) in
//                                           steady state; SDL's own malloc calls are not counted

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/AssetFolder.h"
#include "engine/FrameLoop.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/MissingAssetLog.h"
#include "engine/OffscreenTarget.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlLibraries.h"

#include "AllocationCounter.h"

namespace slidefall {
namespace {

// The engine's work per frame depends on these counts. Build derives its number of blocks from
// kNodes minus everything else, and Ready compares the finished tree with kNodes, so a change to
// one count shifts the blocks rather than the total.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kNodes = 300;
constexpr int kTweens = 100;
constexpr int kClips = 20;
constexpr int kBursts = 4;
constexpr int kLabels = 10;

// Starts the next burst as soon as the last has faded, as pooled effects do.
class Reburst final : public ComponentOf<Reburst> {
protected:
    // The emitter is looked up on each update, and a node without one is left alone. Build makes
    // no Burst call of its own; a burst is started here whenever the emitter is idle, which keeps
    // particles in the load for the whole run.
    void Update() override {
        auto* emitter = GetNode().GetComponent<ParticleEmitter>();
        if (emitter != nullptr && !emitter->IsPlaying()) emitter->Burst();
    }
};

// Scale and opacity end on the value they start with, so the loop has no jump there; rotation
// climbs to 30 and snaps back to 0 every 0.8 s.
std::shared_ptr<const AnimationClip> PulseClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "pulse";
    clip->duration = 0.8f;
    clip->loop = true;
    clip->tracks.push_back(
        {"", ClipProperty::ScaleX, {{0.0f, 1.0f}, {0.4f, 1.3f}, {0.8f, 1.0f}}, {}});
    clip->tracks.push_back(
        {"", ClipProperty::ScaleY, {{0.0f, 1.0f}, {0.4f, 1.3f}, {0.8f, 1.0f}}, {}});
    clip->tracks.push_back({"", ClipProperty::Rotation, {{0.0f, 0.0f}, {0.8f, 30.0f}}, {}});
    clip->tracks.push_back(
        {"", ClipProperty::Opacity, {{0.0f, 1.0f}, {0.4f, 0.5f}, {0.8f, 1.0f}}, {}});
    clip->tracks.push_back({"",
                            ClipProperty::Sprite,
                            {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.4f, 2.0f}, {0.6f, 3.0f}},
                            {"Images3/Eff/ParticleImg/star_1", "Images3/Eff/ParticleImg/star_2",
                             "Images3/Eff/ParticleImg/star_3", "Images3/Eff/ParticleImg/star_4"}});
    return clip;
}

// Cycles through 20 names, since 5 and 4 share no factor: i = 7 gives block_3_4. The second number
// equals the length Build computes from the same i, so picture and width match.
std::string BlockSprite(int i) {
    return "Images3/Block/block_" + std::to_string(i % 5 + 1) + "_" + std::to_string(i % 4 + 1);
}

Node& AddImage(Scene& scene, Node& parent, const std::string& sprite, Vec2 position, Vec2 size) {
    Node& node = scene.CreateNode("image", &parent);
    node.AddComponent<Image>(sprite);
    node.SetPosition(position);
    node.SetSize(size);
    return node;
}

// The scene, its frame loop and the offscreen frame it draws into.
struct World {
    // Members are initialised in the order they are declared, not the order written here: the
    // target, log and assets must stay declared above the renderer that takes them. Without an
    // asset folder the renderer gets a null pointer and Build still runs; Ready then turns the
    // world down.
    World()
        : assets(AssetFolder::Locate()),
          renderer(target.Renderer(), assets ? &*assets : nullptr, missing) {
        Build();
    }

    void Build() {
        Node& root = scene.Root();
        AddImage(scene, root, "Images3/Bg/backdrop", {0, 0}, {1080, 1920});
        AddImage(scene, root, "Images3/Board/board_bg", {0, -180}, {976, 1208});
        const int groups = 5;
        // Two backgrounds, five group nodes and one node for each tween, clip, label and burst: 2
        // + 5 + 100 + 20 + 10 + 4 = 141, which leaves 159 blocks. A new group or background must
        // be added here too, or Ready rejects the scene.
        const int fixed = 2 + groups + kTweens + kClips + kLabels + kBursts;

        Node& blocks = scene.CreateNode("blocks");
        for (int i = 0; i < kNodes - fixed; ++i) {
            const int length = i % 4 + 1;
            // The grid has 8 columns and 10 rows, so block 80 lands on block 0's cell and the 159
            // blocks cover it almost twice. Widths of 1 to 4 cells overlap further, which makes
            // the renderer draw over the same pixels repeatedly.
            AddImage(scene, blocks, BlockSprite(i),
                     {-420.0f + (i % 8) * 116.0f, -700.0f + (i / 8 % 10) * 116.0f},
                     {116.0f * length, 116.0f});
        }

        Node& moving = scene.CreateNode("moving");
        for (int i = 0; i < kTweens; ++i) {
            Node& node =
                AddImage(scene, moving, "Images3/Eff/ParticleImg/yuan_" + std::to_string(i % 5 + 1),
                         {-450.0f + (i % 10) * 100.0f, -450.0f + (i / 10) * 100.0f}, {64, 64});
            Tween tween;
            // Each of the four kinds gets 25 of the 100 nodes, with differing durations so that
            // they don't all turn around in the same frame.
            switch (i % 4) {
                case 0:
                    tween = scene.Tweens().MoveY(node, node.Position().y + 80.0f, 0.7f);
                    break;
                case 1:
                    tween = scene.Tweens().Scale(node, 1.6f, 0.5f);
                    break;
                case 2:
                    tween = scene.Tweens().Fade(node, 0.2f, 0.9f);
                    break;
                default:
                    tween = scene.Tweens().RotateBy(node, 360.0f, 1.2f);
                    break;
            }
            // A full turn of 360 degrees can restart without a visible jump, while the other three
            // kinds run back and forth to return to their start.
            tween.SetEase(Ease::InOutSine)
                .SetLoops(-1, i % 4 == 3 ? LoopType::Restart : LoopType::Yoyo);
        }

        Node& animated = scene.CreateNode("animated");
        // One clip is shared by all 20 players.
        const auto clip = PulseClip();
        for (int i = 0; i < kClips; ++i) {
            Node& node = AddImage(scene, animated, "Images3/Eff/ParticleImg/star_1",
                                  {-380.0f + (i % 5) * 190.0f, 600.0f + (i / 5) * 90.0f}, {64, 64});
            auto& player = node.AddComponent<AnimationPlayer>(
                std::vector<std::shared_ptr<const AnimationClip>>{clip});
            player.SetAnimation(0, "pulse", true);
        }

        Node& texts = scene.CreateNode("texts");
        for (int i = 0; i < kLabels; ++i) {
            Node& node = scene.CreateNode("label", &texts);
            node.AddComponent<Label>("Lv." + std::to_string(i + 1) + "  12,340").SetFontSize(56);
            node.SetSize(500, 80);
            // Integer division fills two columns row by row: label 5 sits at x = 250, y = 880 - 2
            // * 80 = 720.
            node.SetPosition(-250.0f + (i % 2) * 500.0f, 880.0f - (i / 2) * 80.0f);
        }

        Node& effects = scene.CreateNode("effects");
        for (int i = 0; i < kBursts; ++i) {
            EmitterSettings settings;
            settings.burstCount = 16;
            settings.gravity = 300.0f;
            Node& node = scene.CreateNode("boom", &effects);
            node.SetPosition(-300.0f + i * 200.0f, -100.0f);
            node.AddComponent<ParticleEmitter>(settings).SetTexture(
                "Images3/Eff/ParticleImg/four_" + std::to_string(i + 1));
            node.AddComponent<Reburst>();
        }
    }

    void Frame() {
        loop.Step(kFrame);
        renderer.Render(scene.Root());
    }

    // SDL comes first so that it is up before the target is made and is shut down after everything
    // else, as members are destroyed in reverse order.
    SdlLibraries sdl{SdlLibraries::Mode::Headless};
    OffscreenTarget target{540, 960};
    MissingAssetLog missing;
    std::optional<AssetFolder> assets;
    SceneRenderer renderer;
    Scene scene;
    FrameLoop loop{scene};
};

// Counts descendants only, not the node passed in, so the root is not among the 300.
int CountNodes(const Node& node) {
    int count = 0;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) count += 1 + CountNodes(*node.Child(i));
    return count;
}

// The lambdas hold a reference to the world, which must outlive the benchmark run. Nothing resets
// the scene between runs: updates carry on from wherever the last one left it, and renders repeat
// one unmoving moment.
void RegisterBenchmarks(World& world) {
    benchmark::RegisterBenchmark("BM_FrameUpdate", [&world](benchmark::State& state) {
        for (auto _ : state) world.loop.Step(kFrame);
    });
    benchmark::RegisterBenchmark("BM_FrameRender", [&world](benchmark::State& state) {
        for (auto _ : state) world.renderer.Render(world.scene.Root());
    });
}

// Times each call separately, so a few slow outliers barely move the result. The samples must
// number at least one; for an even count the upper of the two middle values is returned, e.g.
// index 300 of 600.
template <class Work>
double MedianMicroseconds(int samples, Work work) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    // Only the middle element has to be in its sorted place, so a full sort is not needed.
    std::nth_element(times.begin(), times.begin() + samples / 2, times.end());
    return times[static_cast<std::size_t>(samples / 2)];
}

// Must pass before anything is measured: a missing target or asset folder, or a wrong node count,
// would give figures for a different load. The 240 warm-up frames are 4 s of scene time, five
// rounds of the 0.8 s clip and more than one there-and-back of the slowest tween.
bool Ready(World& world) {
    if (world.target.Renderer() == nullptr || !world.assets) {
        std::fprintf(stderr, "bench_engine: no offscreen frame or no asset folder\n");
        return false;
    }
    if (CountNodes(world.scene.Root()) != kNodes) {
        std::fprintf(stderr, "bench_engine: the scene has %d nodes\n",
                     CountNodes(world.scene.Root()));
        return false;
    }
    // Warm up: every picture rasterised at the sizes it is drawn at, every text rendered.
    for (int i = 0; i < 240; ++i) world.Frame();
    return true;
}

void Report(World& world) {
    const double update = MedianMicroseconds(600, [&] { world.loop.Step(kFrame); });
    // No step runs between these 300 renders, so they all draw the state the 600 updates left
    // behind.
    const double render =
        MedianMicroseconds(300, [&] { world.renderer.Render(world.scene.Root()); });

    constexpr int kCountedFrames = 600;
    const long before = alloc::Allocations();
    // Whole frames are counted over 10 s of scene time, so occasional allocations, such as those
    // of a new burst, are averaged in. The sample vectors and the printing stay outside the two
    // counter readings.
    for (int i = 0; i < kCountedFrames; ++i) world.Frame();
    const long counted = alloc::Allocations() - before;

    std::printf("RESULT frame_update_us %.1f us\n", update);
    std::printf("RESULT frame_render_us %.1f us\n", render);
    std::printf("RESULT frame_allocs %g allocations\n",
                static_cast<double>(counted) / kCountedFrames);
}

}  // namespace
}  // namespace slidefall

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Unknown flags end the program before the world is built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    slidefall::World world;
    if (!slidefall::Ready(world)) return 1;
    slidefall::RegisterBenchmarks(world);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    slidefall::Report(world);
    return 0;
}
