#include <gtest/gtest.h>

#include "ui/harness/GameHarness.h"
#include "ui/harness/Simulation.h"

namespace slidefall {
namespace {

class CountFrames final : public FrameObserver {
public:
    void FrameBegins() override {}
    void FrameEnds() override { ++frames; }
    int frames = 0;
};

// The benchmark's game (seed 1, hint bot, every effect drawn): a picture rasterised inside a
// frame cost tens of milliseconds on a phone-sized frame. Loading must prepare every size play
// draws, at both frame sizes the benchmark measures.
TEST(BenchGameFramesTest, NoFrameOfTheBenchmarkGameRasterisesAPicture) {
    for (const FrameSize size : {FrameSize{540, 960}, FrameSize{1080, 1920}}) {
        CountFrames frames;
        const GameResult result = PlayGameWithEffects(1, BotKind::Hint, frames, 25, size);
        EXPECT_EQ(result.violations, 0) << result.firstViolation;
        EXPECT_GT(frames.frames, 600) << size.width;
        EXPECT_EQ(result.rasterisedInPlay, 0u) << size.width;
    }
}

}  // namespace
}  // namespace slidefall
