#pragma once

#include <cstdint>

namespace slidefall {

class AudioBackend;
class FrameLoop;

// Runs the game without a window: each frame lasts exactly 1/60 s of game clock, frames follow one
// another as fast as the CPU allows and nothing ever sleeps, so a minute of play takes
// milliseconds. Drawing is up to the caller (SceneRenderer on an OffscreenTarget).
class HeadlessRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    HeadlessRunner(FrameLoop& loop, AudioBackend& audio) : loop_(loop), audio_(audio) {}

    void Step(long frames = 1);
    std::uint64_t FramesRun() const { return framesRun_; }

private:
    FrameLoop& loop_;
    AudioBackend& audio_;
    std::uint64_t framesRun_ = 0;
};

}  // namespace slidefall
