#include "engine/WindowRunner.h"

#include <SDL.h>

#include "engine/AppLifecycle.h"
#include "engine/AudioBackend.h"
#include "engine/FixedStepAccumulator.h"
#include "engine/FrameLoop.h"
#include "engine/FramePacer.h"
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
        if (event.type == SDL_QUIT) open = false;
        lifecycle_.HandleEvent(event);
        if (sink_) sink_(event);
    }
    return open;
}

void WindowRunner::Run(const Node& root, long logicSteps) {
    FramePacer pacer;
    FixedStepAccumulator steps;
    long stepsRun = 0;
    bool backFromBackground = false;
    while (PumpEvents()) {
        double elapsed = pacer.Elapsed();
        if (lifecycle_.IsPaused()) {
            // A window left in view while unfocused keeps showing the paused frame.
            renderer_.Render(root);
            window_.Present();
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
            backFromBackground = true;
            continue;
        }
        if (backFromBackground) {
            elapsed = 0.0;
            backFromBackground = false;
        }
        for (int due = steps.Advance(elapsed); due > 0; --due) {
            loop_.Step(FixedStepAccumulator::kStepSeconds);
            audio_.Update(FixedStepAccumulator::kStepSeconds);
            ++stepsRun;
            if (logicSteps > 0 && stepsRun >= logicSteps) break;
        }
        renderer_.Render(root);
        if (logicSteps > 0 && stepsRun >= logicSteps) return;
        window_.Present();
        if (afterFirstPresent_) {
            const std::function<bool()> action = std::move(afterFirstPresent_);
            afterFirstPresent_ = nullptr;
            if (!action()) return;
        }
        if (!window_.HasVsync()) pacer.Wait();
    }
}

}  // namespace slidefall
