#pragma once

// Delay::Run(action, seconds) makes a routine that a component starts on itself: it waits that many
// seconds of game time (a paused game pauses it) and then runs the action once on the main thread.
// The action belongs to the component: if the component is disabled, its node deactivated or
// destroyed first, the action never runs. A routine starts once.

#include <functional>

namespace slidefall {

class Component;

class DelayRoutine {
public:
    // Starts the wait on owner. False, with nothing scheduled, when this routine was started
    // before or the owner is disabled, inactive or destroyed.
    bool StartOn(Component& owner);

private:
    friend class Delay;
    DelayRoutine(std::function<void()> action, double seconds)
        : action_(std::move(action)), seconds_(seconds) {}

    std::function<void()> action_;
    double seconds_;
    bool started_ = false;
};

class Delay {
public:
    static DelayRoutine Run(std::function<void()> action, double delaySeconds) {
        return DelayRoutine(std::move(action), delaySeconds);
    }
};

}  // namespace slidefall
