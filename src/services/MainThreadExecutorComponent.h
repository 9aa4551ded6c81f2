#pragma once

// The executor on the utility object: two queues of main-thread work, the task list drained in the
// frame's task stage and the late task list drained after the timed work, each under its own
// re-entrant lock held for the whole drain. Work queued by a running task on the main thread joins
// the same drain; work queued from another thread during a drain waits for the next frame.

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

#include "engine/Component.h"
#include "services/ActionRunner.h"

namespace slidefall {

class MainThreadExecutorComponent final : public Component {
public:
    // With ignoreIfExists, nothing is added when a queued runner already does the same work.
    void AddTask(ActionRunner runner, bool ignoreIfExists);
    void AddTaskToLateUpdate(ActionRunner runner, bool ignoreIfExists);

    void DrainTasks() { Drain(tasks_); }
    void DrainLateTasks() { Drain(lateTasks_); }

    std::size_t TaskCount() { return Count(tasks_); }
    std::size_t LateTaskCount() { return Count(lateTasks_); }

    // A copy made from a template starts with empty queues.
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<MainThreadExecutorComponent>();
    }

private:
    struct Queue {
        std::recursive_mutex lock;
        std::deque<ActionRunner> runners;
    };
    static void Add(Queue& queue, ActionRunner runner, bool ignoreIfExists);
    void Drain(Queue& queue);
    static std::size_t Count(Queue& queue);

    Queue tasks_;
    Queue lateTasks_;
};

}  // namespace slidefall
