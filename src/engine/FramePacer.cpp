#include "engine/FramePacer.h"

#include <SDL.h>

namespace slidefall {

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()) {}

double FramePacer::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency_);
}

void FramePacer::Wait() {
    const double now = Now();
    if (nextFrame_ <= 0.0 || now > nextFrame_ + kFrameSeconds) {
        nextFrame_ = now + kFrameSeconds;
        return;
    }
    const double wait = nextFrame_ - now;
    // SDL_Delay wakes late rather than early; the last millisecond is left to the next frame.
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
    nextFrame_ += kFrameSeconds;
}

double FramePacer::Elapsed() {
    const double now = Now();
    const double elapsed = lastTime_ < 0.0 ? 0.0 : now - lastTime_;
    lastTime_ = now;
    return elapsed;
}

}  // namespace slidefall
