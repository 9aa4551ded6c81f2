/*
 * Checks where the random numbers behind particles come from and that a seed fixes the picture.
 * Each test stores a board, boots a seeded game with real effects and drags one block so that the
 * bottom row clears, then steps frames until an emitter has live particles. One test compares the
 * random streams after that point; the other plays the same game twice and compares frames byte by
 * byte.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/Node.h"
#include "engine/OffscreenTarget.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "models/RandomSource.h"
#include "models/Tools.h"

namespace slidefall {
namespace {

// Adds up live particles over the whole subtree by recursion. An emitter counts only when its node
// and all its ancestors are active, so particles left in hidden pooled effects do not end the wait
// early.
std::size_t LiveParticles(const Node& node) {
    std::size_t live = 0;
    if (const auto* emitter = node.GetComponent<ParticleEmitter>();
        emitter && node.ActiveInHierarchy()) {
        live += emitter->LiveCount();
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) live += LiveParticles(*node.Child(i));
    return live;
}

// Flattens the frame row by row into red, green and blue bytes. Alpha is left out, so two frames
// compare equal when their visible colours do.
std::vector<std::uint8_t> Pixels(const OffscreenTarget& frame) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(frame.PixelWidth() * frame.PixelHeight()) * 3);
    for (int y = 0; y < frame.PixelHeight(); ++y) {
        for (int x = 0; x < frame.PixelWidth(); ++x) {
            const Rgba pixel = frame.PixelAt(x, y);
            pixels.insert(pixels.end(), {pixel.r, pixel.g, pixel.b});
        }
    }
    return pixels;
}

// The game's own effects on a board whose bottom row the single block above it completes: the
// clear throws particles.
class CosmeticStreamTest : public GameScreenTest {
protected:
    static constexpr std::uint64_t kSeed = 41;

    void BootAndClear() {
        // Lengths 4 and 3 at cells 0 and 4 leave only cell 7 open in the bottom row. The single
        // block at 14 stands in column 6 above it; dragged one cell right, it drops into the gap.
        SaveBoard({{4, 0, 1}, {3, 4, 2}, {1, 14, 3}, {2, 16, 4}});
        HarnessOptions options;
        options.seed = kSeed;
        options.realEffects = true;
        Boot(options);
        DragAt(14, 1.0f);
    }

    // Steps until particles fly; false when none did within two seconds.
    bool StepUntilParticles() {
        for (int frame = 0; frame < 120; ++frame) {
            if (LiveParticles(harness->GetScene().Root()) > 0) return true;
            harness->StepFrame();
        }
        return false;
    }
};

TEST_F(CosmeticStreamTest, ParticlesDrawFromTheGamesCosmeticStreamNotTheScenesOwn) {
    BootAndClear();
    Scene& scene = harness->GetScene();
    EXPECT_EQ(&scene.CosmeticSource(), &harness->GetTools().CosmeticRan());
    ASSERT_TRUE(StepUntilParticles()) << "the clear threw no particles";

    // Engine equality compares the full state, so even one draw from the scene's stream would make
    // this fail.
    EXPECT_TRUE(scene.CosmeticRandom() == std::mt19937{})
        << "the scene's own stream was drawn from";
    // The game's cosmetic stream has moved on from where the seed starts it.
    SeededRandom fresh(kSeed, 1);
    // Eight draws from a wide range are compared as a sequence: one chance match cannot make the
    // streams look alike.
    std::vector<std::int32_t> played, unplayed;
    for (int i = 0; i < 8; ++i) {
        played.push_back(harness->GetTools().CosmeticRan().NumFromRange(0, 1 << 30));
        unplayed.push_back(fresh.NumFromRange(0, 1 << 30));
    }
    EXPECT_NE(played, unplayed);
}

TEST_F(CosmeticStreamTest, TwoGamesWithOneSeedDrawTheSameFramesWhileParticlesFly) {
    std::vector<std::vector<std::uint8_t>> first;
    for (int run = 0; run < 2; ++run) {
        BootAndClear();
        ASSERT_TRUE(StepUntilParticles());
        for (int shot = 0; shot < 3; ++shot) {
            harness->StepFrames(6);
            const std::vector<std::uint8_t> pixels = Pixels(harness->RenderFrame());
            if (run == 0) {
                first.push_back(pixels);
            } else {
                EXPECT_TRUE(pixels == first[static_cast<std::size_t>(shot)]) << "frame " << shot;
            }
        }
        // The harness goes before its store is replaced, and run 1 starts from an empty store, so
        // nothing carries over from run 0.
        harness.reset();
        store = MemoryKeyValueStore{};
    }
}

}  // namespace
}  // namespace slidefall
