/*
 * Routes work to the main thread through an executor component on the scene's utility object.
 * Queued work is run when the frame loop calls back at the two task stages, for which the
 * constructor registers and the destructor unregisters.
 */
#include "services/MainThreadTask.h"

#include <stdexcept>

#include "engine/Scene.h"
#include "services/MainThreadExecutorComponent.h"
#include "services/Utils.h"

namespace slidefall {

namespace {

// Called from the initialiser list, so a wrong thread throws before the utility object is touched
// or a hook is added.
std::thread::id CheckedMainThread(std::thread::id applicationThread) {
    if (std::this_thread::get_id() != applicationThread) {
        throw std::logic_error("Initialize the class on the main thread, please!");
    }
    return applicationThread;
}

}  // namespace

MainThreadTask::MainThreadTask(Scene& scene, FrameLoop& loop, std::thread::id applicationThread)
    : scene_(scene), loop_(loop), mainThread_(CheckedMainThread(applicationThread)) {
    Node& utility = Utils::GetUtilityObject(scene_);
    // An executor already on the utility object is reused, along with whatever its queues hold.
    executor_ = utility.GetComponent<MainThreadExecutorComponent>();
    if (executor_ == nullptr) executor_ = &utility.AddComponent<MainThreadExecutorComponent>();
    loop_.AddHook(FrameStage::Tasks, *this);
    loop_.AddHook(FrameStage::LateTasks, *this);
}

MainThreadTask::~MainThreadTask() {
    loop_.RemoveHook(*this);
}

void MainThreadTask::Run(ActionRunner runner) {
    // Queueing here and then waiting would block the very thread that drains the queue.
    if (IsMainThread()) {
        runner.Run(scene_.Log());
        return;
    }
    // Duplicates must not be ignored here: a runner dropped as already queued would never run, and
    // Wait would be left waiting on it.
    executor_->AddTask(runner, false);
    runner.Wait();
}

void MainThreadTask::AddTask(TaskAction action, bool ignoreIfExists) {
    executor_->AddTask(ActionRunner(std::move(action), nullptr, false), ignoreIfExists);
}

void MainThreadTask::AddTask(IRunnable& runnable, bool ignoreIfExists) {
    executor_->AddTask(ActionRunner({}, &runnable, false), ignoreIfExists);
}

void MainThreadTask::AddTaskToLateUpdate(TaskAction action, bool ignoreIfExists) {
    executor_->AddTaskToLateUpdate(ActionRunner(std::move(action), nullptr, false), ignoreIfExists);
}

void MainThreadTask::AddTaskToLateUpdate(IRunnable& runnable, bool ignoreIfExists) {
    executor_->AddTaskToLateUpdate(ActionRunner({}, &runnable, false), ignoreIfExists);
}

void MainThreadTask::RunFrameStage(FrameStage stage) {
    if (stage == FrameStage::Tasks) executor_->DrainTasks();
    if (stage == FrameStage::LateTasks) executor_->DrainLateTasks();
}

}  // namespace slidefall
