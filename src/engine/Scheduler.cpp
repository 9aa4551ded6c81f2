/*
 * Delayed actions wait in one list, in the order they were scheduled. After appends an entry,
 * CancelOwner marks entries done, and Advance runs what is due and then drops the done ones.
 * Entries leave the list nowhere else, so a running action may schedule or cancel others without
 * shifting the indices Advance walks by.
 */
#include "engine/Scheduler.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Log.h"

namespace slidefall {

namespace {
// Sums of 1/60 s steps land a hair short of round delays; this keeps "0.3 s" at 18 frames.
constexpr double kDueSlack = 1e-7;
}  // namespace

Scheduler::Scheduler(const GameClock& clock, Logger*& log) : clock_(clock), log_(log) {
    entries_.reserve(64);
}

void Scheduler::After(Component& owner, double seconds, std::function<void()> action,
                      TimeKind kind) {
    if (!action) return;
    if (!owner.IsActiveAndEnabled()) return;  // a dead or disabled component starts nothing
    // The negated test turns NaN into 0 as well as negative delays.
    if (!(seconds > 0.0)) seconds = 0.0;
    entries_.push_back(
        {&owner, clock_.Now(kind) + seconds, clock_.FrameCount(), kind, false, std::move(action)});
}

void Scheduler::CancelOwner(const Component& owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == &owner && !entry.done) {
            entry.done = true;
            entry.action = nullptr;
        }
    }
}

std::size_t Scheduler::PendingCount() const {
    std::size_t count = 0;
    for (const Entry& entry : entries_) count += entry.done ? 0 : 1;
    return count;
}

std::size_t Scheduler::PendingCount(const Component& owner) const {
    std::size_t count = 0;
    for (const Entry& entry : entries_) count += (!entry.done && entry.owner == &owner) ? 1 : 0;
    return count;
}

void Scheduler::Advance() {
    const std::uint64_t frame = clock_.FrameCount();
    const std::size_t count = entries_.size();  // actions scheduled while running wait for later
    bool anyDone = false;
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.done) {
            anyDone = true;
            continue;
        }
        // The frame test makes even a zero delay wait for a later frame.
        if (entry.createdFrame >= frame || clock_.Now(entry.kind) + kDueSlack < entry.due) continue;
        entry.done = true;
        anyDone = true;
        // Moved to a local because the action may call After: a growing vector would leave entry
        // dangling and destroy the function while it runs.
        std::function<void()> action = std::move(entry.action);
        entry.action = nullptr;
        // An inactive owner loses the action for good. The pointer is followed here, so an owner's
        // entries must be cancelled before it is freed.
        if (!entry.owner->IsActiveAndEnabled()) continue;
        try {
            action();
        } catch (const std::exception& error) {
            log_->Warning(std::string("delayed action failed: ") + error.what());
        } catch (...) {
            log_->Warning("delayed action failed");
        }
    }
    if (!anyDone) return;
    std::size_t kept = 0;
    // Goes to the present size, not count, so that entries added by the actions are kept, in
    // order.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].done) continue;
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
}

}  // namespace slidefall
