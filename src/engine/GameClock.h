#pragma once

// The frame clock: game time (scaled by the time scale, so a paused game stops it), unscaled time
// and the frame count. Advanced once at the start of every frame by the frame loop.

#include <cstdint>

namespace slidefall {

// Which clock a delayed action or tween runs on.
enum class TimeKind { Game, Unscaled };

class GameClock {
public:
    // Starts a new frame that lasts unscaledDelta seconds of real time.
    void Advance(double unscaledDelta) {
        if (!(unscaledDelta > 0.0)) unscaledDelta = 0.0;
        unscaledDelta_ = unscaledDelta;
        delta_ = unscaledDelta * timeScale_;
        unscaledTime_ += unscaledDelta_;
        time_ += delta_;
        ++frameCount_;
    }

    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    double Now(TimeKind kind) const { return kind == TimeKind::Game ? time_ : unscaledTime_; }
    double DeltaTime() const { return delta_; }
    double UnscaledDeltaTime() const { return unscaledDelta_; }
    double Delta(TimeKind kind) const { return kind == TimeKind::Game ? delta_ : unscaledDelta_; }
    std::uint64_t FrameCount() const { return frameCount_; }

    double TimeScale() const { return timeScale_; }
    // Takes effect from the next frame. Negative scales are treated as 0 (time never runs back).
    void SetTimeScale(double scale) { timeScale_ = scale > 0.0 ? scale : 0.0; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double timeScale_ = 1.0;
    std::uint64_t frameCount_ = 0;
};

}  // namespace slidefall
