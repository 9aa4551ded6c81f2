/*
 * Checks the queue that brings work onto the main thread: where it lives, how equal tasks are
 * recognised, and what a drain does with errors and with work added meanwhile. Tasks are queued
 * through MainThreadTask, and one Step of the frame loop drains them. The tests with worker
 * threads rely on two rules: RunTask blocks a worker until its task is done, and a drain holds the
 * lock that a worker's AddTask needs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "services/MainThreadExecutorComponent.h"
#include "services/MainThreadTask.h"
#include "services/Utils.h"

namespace slidefall {
namespace {

class MainThreadTaskTest : public ::testing::Test {
protected:
    MainThreadTaskTest() { scene.SetLogger(log); }
    void Step() { loop.Step(1.0 / 60.0); }

    // Has no lock of its own: it is written only inside tasks, which the main thread runs.
    std::vector<std::string> journal;
    MemoryLogger log;
    Scene scene;
    FrameLoop loop{scene};
    // Set up from the scene and loop, so it is declared after both.
    MainThreadTask tasks{scene, loop};
};

class Counter : public IRunnable {
public:
    void Run() override { ++runs; }
    void Bump() { ++runs; }
    int runs = 0;
};

TEST_F(MainThreadTaskTest, LivesOnTheUtilityObject) {
    Node* utility = scene.Root().FindChild("NafuUtilityGameObject");
    ASSERT_NE(utility, nullptr);
    EXPECT_EQ(&Utils::GetUtilityObject(scene), utility);
    EXPECT_EQ(utility->GetComponent<MainThreadExecutorComponent>(), &tasks.Executor());
    EXPECT_TRUE(tasks.IsMainThread());
}

TEST_F(MainThreadTaskTest, SetUpFromAnotherThreadFails) {
    std::string message;
    std::thread worker([&] {
        try {
            // A default thread id equals that of no running thread, so the check fails on this
            // worker. The exception must be caught here, because one leaving a thread's function
            // ends the program.
            MainThreadTask second(scene, loop, std::thread::id{});  // not this worker
        } catch (const std::logic_error& error) {
            message = error.what();
        }
    });
    worker.join();
    EXPECT_EQ(message, "Initialize the class on the main thread, please!");
}

TEST_F(MainThreadTaskTest, RunTaskOnTheMainThreadRunsAtOnceAndQueuesNothing) {
    int runs = 0;
    tasks.RunTask([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(tasks.Executor().TaskCount(), 0u);
}

TEST_F(MainThreadTaskTest, IgnoreIfExistsKeepsOneRunnerForTheSameWork) {
    Counter counter;
    TaskAction action([&] { journal.push_back("a"); });
    tasks.AddTask(action, true);
    tasks.AddTask(action, true);
    // Two separate Bind calls on the same object and method count as the same work.
    tasks.AddTask(TaskAction::Bind(counter, &Counter::Bump), true);
    tasks.AddTask(TaskAction::Bind(counter, &Counter::Bump), true);
    tasks.AddTask(counter, true);
    tasks.AddTask(counter, true);
    // Three remain: the action, the bound Bump and the runnable itself. Bump and Run on one
    // counter are different work.
    EXPECT_EQ(tasks.Executor().TaskCount(), 3u);
    tasks.AddTask(action, false);
    tasks.AddTask(counter, false);
    EXPECT_EQ(tasks.Executor().TaskCount(), 5u);
    Step();
    EXPECT_EQ(journal.size(), 2u);
    // One Bump and two Runs; the journal has two entries because the action was queued once more
    // without the check.
    EXPECT_EQ(counter.runs, 3);
}

TEST_F(MainThreadTaskTest, AThrowingTaskIsLoggedAndTheNextStillRunsThisFrame) {
    tasks.AddTask([] { throw std::runtime_error("broken"); });
    tasks.AddTask([&] { journal.push_back("next"); });
    // The late queue is drained in the same step, after the normal one, even though a task threw.
    tasks.AddTaskToLateUpdate([&] { journal.push_back("late"); });
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"next", "late"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines[0].message.find("broken"), std::string::npos);
}

TEST_F(MainThreadTaskTest, WorkQueuedByARunningTaskJoinsTheSameDrain) {
    tasks.AddTask([&] {
        journal.push_back("first");
        // Added from the main thread in the middle of a drain, it neither deadlocks nor waits for
        // the next frame.
        tasks.AddTask([&] { journal.push_back("queued inside"); });
    });
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "queued inside"}));
}

TEST_F(MainThreadTaskTest, RunTaskFromAWorkerRunsOnTheMainThreadInTheNextDrain) {
    std::atomic<bool> returned{false};
    // Written by the task and read after the join, so it needs no atomic; the returned flag does,
    // as it is read while the worker is still going.
    std::thread::id ranOn;
    std::thread worker([&] {
        tasks.RunTask([&] {
            ranOn = std::this_thread::get_id();
            throw std::runtime_error("failed work still releases the worker");
        });
        returned = true;
    });
    while (tasks.Executor().TaskCount() == 0) std::this_thread::yield();
    EXPECT_FALSE(returned);  // blocked until the main thread drains
    Step();
    worker.join();
    // The worker was released although its task threw; the exception ended up as the one log line
    // checked below.
    EXPECT_TRUE(returned);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(MainThreadTaskTest, AWorkerTaskQueuedDuringADrainRunsInTheNextFrame) {
    std::atomic<bool> workerQueued{false};
    // Declared outside the task so it can be joined after the step. Joining inside the task would
    // deadlock, since the worker waits for the lock the drain holds.
    std::thread worker;
    tasks.AddTask([&] {
        journal.push_back("drain 1");
        worker = std::thread([&] {
            tasks.AddTask([&] { journal.push_back("from worker"); });  // waits for the lock
            workerQueued = true;
        });
        // Give the worker time to reach the lock while this drain still holds it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    Step();
    // Once joined, the worker has certainly queued its task, so the second step is bound to find
    // it.
    worker.join();
    EXPECT_TRUE(workerQueued);
    EXPECT_EQ(journal, (std::vector<std::string>{"drain 1"}));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"drain 1", "from worker"}));
}

}  // namespace
}  // namespace slidefall
