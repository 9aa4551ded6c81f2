/*
 * Checks when a delayed action runs and what cancels it. An action is built with Delay::Run, tied
 * to an owning component with StartOn and carried out as the frame loop advances game time. Each
 * test gets a fresh scene and counts runs after a known number of frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "services/Delay.h"

namespace slidefall {
namespace {

class Owner : public ComponentOf<Owner> {};

// Starts its delay while it wakes up.
class EarlyStarter : public ComponentOf<EarlyStarter> {
public:
    explicit EarlyStarter(int& runs) : runs_(&runs) {}

protected:
    void Awake() override {
        Delay::Run([this] { ++*runs_; }, 0.1).StartOn(*this);
    }

private:
    int* runs_;
};

class DelayTest : public ::testing::Test {
protected:
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(1.0 / 60.0);
    }
    Scene scene;
    FrameLoop loop{scene};
    // The initialiser uses the scene, so this has to stay below it.
    Owner& owner = scene.CreateNode("owner").AddComponent<Owner>();
    int runs = 0;
};

TEST_F(DelayTest, RunsOnceAfterItsGameTime) {
    DelayRoutine routine = Delay::Run([&] { ++runs; }, 0.3);
    EXPECT_TRUE(routine.StartOn(owner));
    EXPECT_FALSE(routine.StartOn(owner));  // cannot be restarted
    // 0.3 s is 18 frames: after 17 only about 0.283 s have passed, and the next one makes it due.
    Steps(17);
    EXPECT_EQ(runs, 0);
    Steps(1);
    EXPECT_EQ(runs, 1);
    Steps(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayTest, APausedGamePausesIt) {
    Delay::Run([&] { ++runs; }, 0.1).StartOn(owner);
    scene.Clock().SetTimeScale(0.0);
    Steps(120);
    EXPECT_EQ(runs, 0);
    scene.Clock().SetTimeScale(1.0);
    // Six frames are the full 0.1 s, so the 120 paused frames counted for nothing.
    Steps(6);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayTest, CancelledWhenItsOwnerIsDestroyedDisabledOrDeactivated) {
    Owner& disabled = scene.CreateNode("disabled").AddComponent<Owner>();
    Node& hidden = scene.CreateNode("hidden");
    Owner& deactivated = hidden.AddComponent<Owner>();
    Delay::Run([&] { ++runs; }, 0.2).StartOn(owner);
    Delay::Run([&] { ++runs; }, 0.2).StartOn(disabled);
    Delay::Run([&] { ++runs; }, 0.2).StartOn(deactivated);
    // 0.1 s, halfway through the delays, so all three are still waiting when their owners go.
    Steps(6);
    owner.GetNode().Destroy();
    disabled.SetEnabled(false);
    hidden.SetActive(false);
    disabled.SetEnabled(true);  // coming back does not bring the action back
    hidden.SetActive(true);
    Steps(60);
    EXPECT_EQ(runs, 0);
    // Cancelled actions are removed from the scene's list as well, not just kept from running.
    EXPECT_EQ(scene.Delays().PendingCount(), 0u);
}

TEST_F(DelayTest, DestroyedInTheSameFrameBeforeTheDelayedStageStillNeverRuns) {
    Delay::Run([&] { ++runs; }, 0.0).StartOn(owner);
    Steps(1);  // zero delay: due in the next frame
    EXPECT_EQ(runs, 1);
    Delay::Run([&] { ++runs; }, 0.0).StartOn(owner);
    // The action is due in the coming step, but its owner is already marked for destruction.
    owner.GetNode().Destroy();
    Steps(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayTest, AComponentMayStartOneInAwake) {
    scene.CreateNode("early").AddComponent<EarlyStarter>(runs);
    Steps(6);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayTest, AnInactiveOwnerCannotStartOne) {
    owner.GetNode().SetActive(false);
    EXPECT_FALSE(Delay::Run([&] { ++runs; }, 0.1).StartOn(owner));
    owner.GetNode().SetActive(true);
    // The refused start was not saved up either: activating the owner later runs nothing.
    Steps(60);
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace slidefall
