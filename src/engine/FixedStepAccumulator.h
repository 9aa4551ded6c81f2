#pragma once

namespace slidefall {

// Turns the real time between window frames into whole logic steps of 1/60 s. At most
// kMostStepsPerFrame run in one frame; the time of a longer stall (a dragged window, a debugger)
// is dropped instead of being caught up in a burst.
class FixedStepAccumulator {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0;
    static constexpr int kMostStepsPerFrame = 4;

    // Adds the real seconds since the last frame; returns the number of steps due now.
    int Advance(double elapsedSeconds);
    // Time carried over to the next frame.
    double Pending() const { return pending_; }

private:
    double pending_ = 0.0;
};

}  // namespace slidefall
