#pragma once

// One queued unit of main-thread work: an action, or else a runnable object, and, when the
// submitter waits for it, a manual-reset event set once the work has run (or failed).

#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>

namespace slidefall {

class Logger;

class IRunnable {
public:
    virtual ~IRunnable() = default;
    virtual void Run() = 0;
};

// An action that can be compared, so a queue can tell that the same work is already waiting: two
// TaskActions are equal when both are empty, when one is a copy of the other, or when both call the
// same member function on the same object (Bind).
class TaskAction {
public:
    TaskAction() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, TaskAction> && std::is_invocable_v<F&>)
        TaskAction(F function)  // implicit, so a lambda can be passed where an action is asked
        : call_(std::make_shared<std::function<void()>>(std::move(function))) {
        if (!*call_) call_.reset();
    }

    template <class T>
    static TaskAction Bind(T& object, void (T::*method)()) {
        TaskAction action([&object, method] { (object.*method)(); });
        action.object_ = &object;
        action.type_ = &typeid(T);
        static_assert(sizeof(method) <= sizeof(action.method_));
        std::memcpy(action.method_, &method, sizeof(method));
        return action;
    }

    explicit operator bool() const { return call_ != nullptr; }
    void operator()() const { (*call_)(); }

    friend bool operator==(const TaskAction& a, const TaskAction& b) {
        if (a.call_ == b.call_) return true;
        if (a.object_ == nullptr || a.object_ != b.object_ || *a.type_ != *b.type_) return false;
        return std::memcmp(a.method_, b.method_, sizeof(a.method_)) == 0;
    }

private:
    std::shared_ptr<const std::function<void()>> call_;
    const void* object_ = nullptr;
    const std::type_info* type_ = nullptr;
    unsigned char method_[2 * sizeof(void*)] = {};
};

class ManualResetEvent {
public:
    void Set();
    void Wait();
    bool IsSet();

private:
    std::mutex mutex_;
    std::condition_variable signal_;
    bool set_ = false;
};

class ActionRunner {
public:
    ActionRunner(TaskAction action, IRunnable* runnable, bool triggerEvent);

    // Runs the action if there is one, otherwise the runnable. A failure is logged as a warning and
    // goes no further; then the event, if any, is set.
    void Run(Logger& log);
    // Blocks until the event is set; returns at once when there is no event.
    void Wait();

    const TaskAction& Action() const { return action_; }
    IRunnable* Runnable() const { return runnable_; }
    // Same action and very same runnable: what ignoreIfExists compares.
    bool SameWork(const ActionRunner& other) const {
        return action_ == other.action_ && runnable_ == other.runnable_;
    }

private:
    TaskAction action_;
    IRunnable* runnable_;
    std::shared_ptr<ManualResetEvent> mres_;
};

}  // namespace slidefall
