/*
 * Checks how frame times are turned into whole fixed steps. Advance returns the steps due for a
 * frame and keeps the remainder for the next call, so every test starts with a fresh accumulator
 * and the order of its calls matters.
 */
#include "engine/FixedStepAccumulator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace slidefall {
namespace {

constexpr double kStep = FixedStepAccumulator::kStepSeconds;

TEST(FixedStepAccumulatorTest, OneFrameOfSixtyHertzIsOneStep) {
    FixedStepAccumulator steps;
    for (int frame = 0; frame < 120; ++frame) EXPECT_EQ(steps.Advance(kStep), 1) << frame;
}

TEST(FixedStepAccumulatorTest, FastFramesShareSteps) {
    FixedStepAccumulator steps;
    int total = 0;
    // Four quarter steps make one whole step, so 240 frames give 60.
    for (int frame = 0; frame < 240; ++frame) total += steps.Advance(kStep / 4);  // 240 Hz
    EXPECT_EQ(total, 60);
}

TEST(FixedStepAccumulatorTest, SlowFramesRunSeveralStepsAndKeepTheRest) {
    FixedStepAccumulator steps;
    EXPECT_EQ(steps.Advance(kStep * 2.5), 2);
    EXPECT_NEAR(steps.Pending(), kStep * 0.5, 1e-9);
    EXPECT_EQ(steps.Advance(kStep * 0.5), 1);
}

TEST(FixedStepAccumulatorTest, ALongStallIsDroppedNotCaughtUp) {
    FixedStepAccumulator steps;
    EXPECT_EQ(steps.Advance(10.0), FixedStepAccumulator::kMostStepsPerFrame);
    // After a stall beyond the cap the unused time is discarded too, so the next normal frame runs
    // one step again.
    EXPECT_EQ(steps.Pending(), 0.0);
    EXPECT_EQ(steps.Advance(kStep), 1);
}

TEST(FixedStepAccumulatorTest, DisplayJitterDoesNotSkipOrDoubleSteps) {
    FixedStepAccumulator steps;
    for (int frame = 0; frame < 60; ++frame) {
        // Frames alternate between 3% short and 3% long. The first is short with nothing saved up,
        // so a plain whole-step division would give 0 and then 2.
        const double jitter = (frame % 2 == 0 ? -1.0 : 1.0) * kStep * 0.03;
        EXPECT_EQ(steps.Advance(kStep + jitter), 1) << frame;
    }
}

TEST(FixedStepAccumulatorTest, NegativeOrInvalidTimeIsIgnored) {
    FixedStepAccumulator steps;
    EXPECT_EQ(steps.Advance(-1.0), 0);
    // NaN must not reach the stored remainder, where it would spoil every later sum.
    EXPECT_EQ(steps.Advance(std::nan("")), 0);
    EXPECT_EQ(steps.Pending(), 0.0);
}

}  // namespace
}  // namespace slidefall
