/*
 * Keeps two locked queues of work; any thread may add to them, and a drain runs the runners in the
 * order they were queued.
 */
#include "services/MainThreadExecutorComponent.h"

#include <exception>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace slidefall {

void MainThreadExecutorComponent::AddTask(ActionRunner runner, bool ignoreIfExists) {
    Add(tasks_, std::move(runner), ignoreIfExists);
}

void MainThreadExecutorComponent::AddTaskToLateUpdate(ActionRunner runner, bool ignoreIfExists) {
    Add(lateTasks_, std::move(runner), ignoreIfExists);
}

void MainThreadExecutorComponent::Add(Queue& queue, ActionRunner runner, bool ignoreIfExists) {
    std::lock_guard<std::recursive_mutex> guard(queue.lock);
    if (ignoreIfExists) {
        for (const ActionRunner& queued : queue.runners) {
            // Only runners still waiting are compared; one that is already running has left the
            // queue and does not count.
            if (queued.SameWork(runner)) return;
        }
    }
    queue.runners.push_back(std::move(runner));
}

void MainThreadExecutorComponent::Drain(Queue& queue) {
    Logger& log = GetScene().Log();
    std::lock_guard<std::recursive_mutex> guard(queue.lock);
    while (!queue.runners.empty()) {
        // The runner leaves the queue before it runs, because its work may add to this same deque,
        // and a runner that throws must not stay at the front.
        ActionRunner runner = std::move(queue.runners.front());
        queue.runners.pop_front();
        try {
            // An exception is logged here so that the runners behind this one still get their
            // turn.
            runner.Run(log);
        } catch (const std::exception& error) {
            log.Warning(error.what());
        } catch (...) {
            log.Warning("main-thread task failed");
        }
    }
}

std::size_t MainThreadExecutorComponent::Count(Queue& queue) {
    std::lock_guard<std::recursive_mutex> guard(queue.lock);
    return queue.runners.size();
}

}  // namespace slidefall
