#pragma once

#include <functional>

#include "engine/FixedStepAccumulator.h"
#include "engine/FramePacer.h"

union SDL_Event;

namespace slidefall {

class AppLifecycle;
class AudioBackend;
class FrameLoop;
class GameWindow;
class Node;
class SceneRenderer;

// The desktop loop: reads the window's events, runs the logic steps of 1/60 s that real time has
// made due (FixedStepAccumulator), draws once and presents, at 60 frames per second by vsync or,
// without it, by sleeping. While the application is in the background nothing runs (the paused
// frame is drawn again now and then), and the time spent there is not caught up.
class WindowRunner {
public:
    using EventSink = std::function<void(const SDL_Event&)>;

    WindowRunner(FrameLoop& loop, AudioBackend& audio, GameWindow& window, SceneRenderer& renderer,
                 AppLifecycle& lifecycle)
        : loop_(loop), audio_(audio), window_(window), renderer_(renderer), lifecycle_(lifecycle) {}

    // Every event of the window goes here too (touch and mouse for the touch source).
    void SetEventSink(EventSink sink) { sink_ = std::move(sink); }
    // Called once the first frame is on the screen, for the start-up work that must not hold it
    // back; the loop stops when it returns false.
    void SetAfterFirstPresent(std::function<bool()> action) {
        afterFirstPresent_ = std::move(action);
    }

    // Runs until the window is closed, or until logicSteps steps have run when that is above 0;
    // the last frame drawn is still in the renderer's back buffer.
    void Run(const Node& root, long logicSteps = 0);

    // One pass of the loop for a host that calls it once a display frame (a browser's animation
    // frame): the events, the steps due, one drawing, presented. Never waits. False once the window
    // was closed or the action after the first frame stopped the loop.
    bool Frame(const Node& root) { return Pass(root, 0) != PassResult::Closed; }

private:
    enum class PassResult { Presented, Paused, Closed, StepsDone };

    // False once the window was closed.
    bool PumpEvents();
    PassResult Pass(const Node& root, long logicSteps);

    FrameLoop& loop_;
    AudioBackend& audio_;
    GameWindow& window_;
    SceneRenderer& renderer_;
    AppLifecycle& lifecycle_;
    EventSink sink_;
    std::function<bool()> afterFirstPresent_;
    FramePacer pacer_;
    FixedStepAccumulator steps_;
    long stepsRun_ = 0;
    bool backFromBackground_ = false;
};

}  // namespace slidefall
