/*
 * Each pass drains the SDL events, turns measured time into whole logic steps, draws the tree and
 * presents it. Pass reports how it ended and never sleeps itself, so Frame can call it directly,
 * while Run repeats it and waits between passes as the result demands.
 */
#include "engine/WindowRunner.h"

#include <SDL.h>

#include "engine/AppLifecycle.h"
#include "engine/AudioBackend.h"
#include "engine/FrameLoop.h"
#include "engine/GameWindow.h"
#include "engine/SceneRenderer.h"

namespace slidefall {

namespace {
constexpr int kBackgroundWaitMs = 100;
}  // namespace

bool WindowRunner::PumpEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Quitting does not cut the loop short: the events still queued reach the lifecycle and
        // the sink first.
        if (event.type == SDL_QUIT) open = false;
        lifecycle_.HandleEvent(event);
        if (sink_) sink_(event);
    }
    return open;
}

WindowRunner::PassResult WindowRunner::Pass(const Node& root, long logicSteps) {
    if (!PumpEvents()) return PassResult::Closed;
    double elapsed = pacer_.Elapsed();
    if (lifecycle_.IsPaused()) {
        // A window left in view while unfocused keeps showing the paused frame.
        renderer_.Render(root);
        window_.Present();
        backFromBackground_ = true;
        return PassResult::Paused;
    }
    if (backFromBackground_) {
        // The first pass after a pause hands 0 seconds to the accumulator, so the time in the
        // background makes no steps due.
        elapsed = 0.0;
        backFromBackground_ = false;
    }
    for (int due = steps_.Advance(elapsed); due > 0; --due) {
        loop_.Step(FixedStepAccumulator::kStepSeconds);
        audio_.Update(FixedStepAccumulator::kStepSeconds);
        ++stepsRun_;
        // Stops inside a batch: with logicSteps 100, 99 steps run and 3 due, just one more runs.
        if (logicSteps > 0 && stepsRun_ >= logicSteps) break;
    }
    renderer_.Render(root);
    if (logicSteps > 0 && stepsRun_ >= logicSteps) return PassResult::StepsDone;
    window_.Present();
    if (afterFirstPresent_) {
        const std::function<bool()> action = std::move(afterFirstPresent_);
        // Emptied before the call, so the action runs once and may set a successor.
        afterFirstPresent_ = nullptr;
        if (!action()) return PassResult::Closed;
    }
    return PassResult::Presented;
}

void WindowRunner::Run(const Node& root, long logicSteps) {
    for (;;) {
        switch (Pass(root, logicSteps)) {
            case PassResult::Closed:
            case PassResult::StepsDone:
                return;
            case PassResult::Paused:
                // With a null event SDL leaves what woke it in the queue for the next PumpEvents.
                SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
                break;
            case PassResult::Presented:
                if (!window_.HasVsync()) pacer_.Wait();
                break;
        }
    }
}

}  // namespace slidefall
