#pragma once

// Hands work to the main thread from any thread. On the main thread RunTask runs the work at once;
// from another thread it queues the work and blocks until the next drain has run it. AddTask and
// AddTaskToLateUpdate queue and return at once. Made once, on the main thread, by the app; it puts
// the executor on the utility object and drains its lists in the frame loop's task stages.
//
// The main thread must never wait for a worker that may be inside RunTask: that wait never ends.
// The utility object lives as long as the scene; it must not be destroyed while this object lives.

#include <thread>

#include "engine/FrameLoop.h"
#include "services/ActionRunner.h"

namespace slidefall {

class MainThreadExecutorComponent;
class Scene;

class MainThreadTask final : public FrameHook {
public:
    // applicationThread is the thread the application started on; constructing from any other
    // thread throws std::logic_error "Initialize the class on the main thread, please!".
    MainThreadTask(Scene& scene, FrameLoop& loop,
                   std::thread::id applicationThread = std::this_thread::get_id());
    ~MainThreadTask() override;
    MainThreadTask(const MainThreadTask&) = delete;
    MainThreadTask& operator=(const MainThreadTask&) = delete;

    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    void RunTask(TaskAction action) {
        Run(ActionRunner(std::move(action), nullptr, !IsMainThread()));
    }
    void RunTask(IRunnable& runnable) { Run(ActionRunner({}, &runnable, !IsMainThread())); }
    void AddTask(TaskAction action, bool ignoreIfExists = false);
    void AddTask(IRunnable& runnable, bool ignoreIfExists = false);
    void AddTaskToLateUpdate(TaskAction action, bool ignoreIfExists = false);
    void AddTaskToLateUpdate(IRunnable& runnable, bool ignoreIfExists = false);

    MainThreadExecutorComponent& Executor() { return *executor_; }

    void RunFrameStage(FrameStage stage) override;

private:
    void Run(ActionRunner runner);

    Scene& scene_;
    FrameLoop& loop_;
    std::thread::id mainThread_;
    MainThreadExecutorComponent* executor_;
};

}  // namespace slidefall
