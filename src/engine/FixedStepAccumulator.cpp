#include "engine/FixedStepAccumulator.h"

namespace slidefall {

namespace {
// A frame that comes a hair early on a 60 Hz display still counts as a step, so display jitter
// does not alternate zero and two steps.
constexpr double kTolerance = FixedStepAccumulator::kStepSeconds / 16.0;
}  // namespace

int FixedStepAccumulator::Advance(double elapsedSeconds) {
    if (elapsedSeconds > 0.0) pending_ += elapsedSeconds;  // also rejects NaN
    int steps = 0;
    while (pending_ >= kStepSeconds - kTolerance && steps < kMostStepsPerFrame) {
        pending_ -= kStepSeconds;
        ++steps;
    }
    if (pending_ >= kStepSeconds) pending_ = 0.0;
    return steps;
}

}  // namespace slidefall
