// Cost of the touch loop per frame over a full board of block views: two fingers dragging (no hit
// test), and a finger tapping every other frame (a scene hit test at each touch-down).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RecordingReporter.h"
#include "engine/HeadlessPlatformServices.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "input/SyntheticTouchSource.h"
#include "input/TouchManager.h"
#include "input/Touchable.h"

namespace slidefall {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// 8 x 10 block views of 120 units with a picture child each, like the game's board.
struct World {
    // The manager is built from references to the scene, the source and the platform, so it must
    // stay declared after them: members are initialised in the order they stand here.
    Scene scene;
    HeadlessPlatformServices platform{1080, 1920, 420.0f};
    SyntheticTouchSource source;
    TouchManager manager{scene, source, platform};
    long events = 0;

    World() {
        Node& board = scene.CreateNode("board");
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 8; ++column) {
                Node& block = scene.CreateNode("block", &board);
                // The centres run from -420 to 420 across (-420 + 7 * 120) and from -540 to 540
                // up, so the 80 blocks touch without gaps and lie evenly around the board's
                // origin.
                block.SetPosition({-420.0f + 120.0f * column, -540.0f + 120.0f * row});
                block.SetSize({120, 120});
                block.AddComponent<Image>();
                block.AddComponent<Touchable>(manager);
                Node& picture = scene.CreateNode("img", &block);
                picture.SetSize({116, 116});
                // The picture covers nearly the whole block, so it is taken out of the hit test
                // and leaves the touch to the Touchable on its parent.
                picture.AddComponent<Image>("Images3/Block/blue_1").SetRaycastTarget(false);
            }
        }
        // The handlers hold this, so a World must stay where it was built.
        manager.OnTouchDown.Add([this](TouchFinger&) { ++events; });
        manager.OnTouchMove.Add([this](TouchFinger&) { ++events; });
    }

    void Frame() {
        scene.Clock().Advance(kFrame);
        manager.InputManagerLoop();
    }
};

void BM_TouchLoopTwoFingersDragging(benchmark::State& state) {
    World world;
    float x = 0.0f;
    world.source.SetTouch(0, {300, 900});
    world.source.SetTouch(1, {700, 1200});
    // Both touch-downs, with their hit tests, are spent here before the timing starts; the timed
    // frames see only moves.
    world.Frame();
    for (auto _ : state) {
        // Runs from 1 to 301 and then falls back to 0, so each finger has a new position in every
        // frame and stays on the screen.
        x = x > 300.0f ? 0.0f : x + 1.0f;
        world.source.SetTouch(0, {300.0f + x, 900});
        world.source.SetTouch(1, {700.0f - x, 1200});
        world.Frame();
    }
    benchmark::DoNotOptimize(world.events);
}
BENCHMARK(BM_TouchLoopTwoFingersDragging)->MinTime(0.5);

void BM_TouchLoopTappingEveryOtherFrame(benchmark::State& state) {
    World world;
    bool down = false;
    for (auto _ : state) {
        // Odd iterations press and even ones lift, so the reported time is the mean of the two
        // kinds of frame, not the cost of a touch-down alone.
        down = !down;
        if (down) {
            world.source.SetTouch(0, {540, 1000});
        } else {
            world.source.LiftTouch(0);
        }
        world.Frame();
    }
    benchmark::DoNotOptimize(world.manager.InactiveFingers().size());
}
BENCHMARK(BM_TouchLoopTappingEveryOtherFrame)->MinTime(0.5);

}  // namespace
}  // namespace slidefall

int main(int argc, char** argv) {
    using namespace slidefall;
    benchmark::Initialize(&argc, argv);
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stderr);

    const double dragging = reporter.seconds["BM_TouchLoopTwoFingersDragging"];
    const double tapping = reporter.seconds["BM_TouchLoopTappingEveryOtherFrame"];
    // A time of zero or less counts as not measured: neither RESULT line is printed and the exit
    // code tells the caller.
    if (dragging <= 0.0 || tapping <= 0.0) return 1;
    std::printf("RESULT touch_loop_two_fingers_dragging %.0f ns\n", dragging * 1e9);
    std::printf("RESULT touch_loop_tapping_every_other_frame %.0f ns\n", tapping * 1e9);
    return 0;
}
