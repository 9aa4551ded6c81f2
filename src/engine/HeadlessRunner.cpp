/*
 * Steps the frame loop, then the audio, by the same fixed time; zero or negative counts do
 * nothing.
 */
#include "engine/HeadlessRunner.h"

#include "engine/AudioBackend.h"
#include "engine/FrameLoop.h"

namespace slidefall {

void HeadlessRunner::Step(long frames) {
    for (long i = 0; i < frames; ++i) {
        loop_.Step(kFrameSeconds);
        audio_.Update(kFrameSeconds);
        ++framesRun_;
    }
}

}  // namespace slidefall
