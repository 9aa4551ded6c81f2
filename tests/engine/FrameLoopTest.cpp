/*
 * Checks the order of work inside a frame by letting hooks and a component write to one shared
 * journal. Hooks write their stage name, the component writes its update, its delayed callback and
 * its destruction, and the test compares the whole sequence over two frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Scene.h"

namespace slidefall {
namespace {

class StageRecorder : public FrameHook {
public:
    explicit StageRecorder(std::vector<std::string>& journal) : journal_(journal) {}
    void RunFrameStage(FrameStage stage) override {
        // Indexed by the numeric value of the stage, so the names must stay in the order of the
        // FrameStage values.
        static constexpr const char* kNames[] = {"events", "touch", "tasks", "late"};
        journal_.push_back(kNames[static_cast<int>(stage)]);
    }

private:
    std::vector<std::string>& journal_;
};

class UpdateRecorder : public ComponentOf<UpdateRecorder> {
public:
    explicit UpdateRecorder(std::vector<std::string>& journal) : journal_(&journal) {}

protected:
    void Update() override {
        journal_->push_back("update");
        Scheduler& delays = GetScene().Delays();
        // Update runs again in the second frame; the flag keeps it from scheduling a second
        // callback.
        if (!scheduled_) {
            scheduled_ = true;
            delays.After(*this, 0.0, [this] {
                journal_->push_back("delayed");
                // Destruction is not immediate: the journal shows "destroyed" after the late stage
                // of the same frame.
                GetNode().Destroy();
            });
        }
    }
    void OnDestroy() override { journal_->push_back("destroyed"); }

private:
    std::vector<std::string>* journal_;
    bool scheduled_ = false;
};

TEST(FrameLoopTest, RunsTheStagesInFrameOrder) {
    Scene scene;
    FrameLoop loop(scene);
    std::vector<std::string> journal;
    StageRecorder hooks(journal);
    // Registered in reverse, so the expected order can only come from the stages and not from the
    // order of registration.
    for (FrameStage stage : {FrameStage::LateTasks, FrameStage::Tasks, FrameStage::Touch,
                             FrameStage::PlatformEvents}) {
        loop.AddHook(stage, hooks);
    }
    scene.CreateNode("n").AddComponent<UpdateRecorder>(journal);
    loop.Step(1.0 / 60.0);  // the zero delay waits for the next frame
    loop.Step(1.0 / 60.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"events", "touch", "update", "tasks", "late",  //
                                                 "events", "touch", "update", "tasks", "delayed",
                                                 "late", "destroyed"}));
    // One call removes the hook from all four stages. The component is already destroyed by then,
    // so nothing is left to write in the next frame.
    loop.RemoveHook(hooks);
    journal.clear();
    loop.Step(1.0 / 60.0);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace slidefall
