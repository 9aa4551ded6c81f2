/*
 * Runs one piece of queued work and releases whoever waits for it. Run signals an event that Wait
 * blocks on; the event is never reset, so a Wait that comes after the work returns at once.
 */
#include "services/ActionRunner.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace slidefall {

void ManualResetEvent::Set() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        set_ = true;
    }
    signal_.notify_all();
}

void ManualResetEvent::Wait() {
    std::unique_lock<std::mutex> guard(mutex_);
    // The predicate covers both spurious wake-ups and a Set that came before the Wait.
    signal_.wait(guard, [this] { return set_; });
}

bool ManualResetEvent::IsSet() {
    std::lock_guard<std::mutex> guard(mutex_);
    return set_;
}

ActionRunner::ActionRunner(TaskAction action, IRunnable* runnable, bool triggerEvent)
    : action_(std::move(action)),
      runnable_(runnable),
      mres_(triggerEvent ? std::make_shared<ManualResetEvent>() : nullptr) {}

void ActionRunner::Run(Logger& log) {
    try {
        if (action_) {
            action_();
        } else if (runnable_ != nullptr) {
            runnable_->Run();
        }
    } catch (const std::exception& error) {
        log.Warning(std::string("main-thread task failed: ") + error.what());
    } catch (...) {
        log.Warning("main-thread task failed");
    }
    // Placed after the handlers so that failed work also releases its waiters.
    if (mres_) mres_->Set();
}

void ActionRunner::Wait() {
    if (mres_) mres_->Wait();
}

}  // namespace slidefall
