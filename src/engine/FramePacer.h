#pragma once

#include <cstdint>

namespace slidefall {

// Holds a window loop to 60 frames per second when presenting does not wait for the display.
class FramePacer {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    FramePacer();
    // Sleeps until the next frame is due; a frame that is late resets the schedule.
    void Wait();
    // Seconds since the previous call (0 on the first), read from the performance counter.
    double Elapsed();

private:
    double Now() const;

    std::uint64_t frequency_;
    double nextFrame_ = 0.0;
    double lastTime_ = -1.0;
};

}  // namespace slidefall
