#pragma once

// Delayed actions owned by components: run once after a delay in game or unscaled time, during the
// timed stage of the frame. An action whose owner stops being live (disabled, deactivated or
// destroyed) is cancelled and never runs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/GameClock.h"

namespace slidefall {

class Component;
class Logger;

class Scheduler {
public:
    Scheduler(const GameClock& clock, Logger*& log);

    // Runs action once when `seconds` of the chosen time have passed, at the earliest in the next
    // frame. A fault (exception) in the action is logged as a warning and ends that action alone.
    void After(Component& owner, double seconds, std::function<void()> action,
               TimeKind kind = TimeKind::Game);
    void CancelOwner(const Component& owner);
    std::size_t PendingCount() const;
    std::size_t PendingCount(const Component& owner) const;

    // The timed stage: runs every action that is due, in the order they were scheduled.
    void Advance();

private:
    struct Entry {
        Component* owner;
        double due;
        std::uint64_t createdFrame;
        TimeKind kind;
        bool done;
        std::function<void()> action;
    };

    const GameClock& clock_;
    Logger*& log_;
    std::vector<Entry> entries_;
};

}  // namespace slidefall
