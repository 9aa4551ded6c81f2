/*
 * Runs a counting tween on a real label in a real scene and frame loop, and reads the result back
 * from the label's text. The fixture's label supplies the starting number and its two callbacks
 * record the shown texts and the ends. Tests start a count, step frames of 1/60 second and compare
 * the label or the records, so a duration of 0.1 seconds means six steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "models/Constant.h"
#include "services/NumChange.h"

namespace slidefall {
namespace {

class NumChangeTest : public ::testing::Test {
protected:
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(1.0 / 60.0);
    }
    Tween Count(std::int64_t endNum, float time, bool isToStandard = true) {
        return NumChange(
            scene, constant, label, endNum, time, [&] { shown.push_back(label.Text()); },
            isToStandard, [&] { ++ends; });
    }

    MemoryLogger log;
    // The loop and the label are built from the scene, so it has to be declared before them. The
    // logger stands before the scene so that it is destroyed after it.
    Scene scene;
    FrameLoop loop{scene};
    Constant constant;
    Label& label = scene.CreateNode("score").AddComponent<Label>("1,200");
    std::vector<std::string> shown;
    int ends = 0;
};

TEST_F(NumChangeTest, CountsUpThroughGroupedNumbersInUnscaledTime) {
    // The way from 1,200 to 1,500 in 30 frames is 10 a frame, which gives 1,210 after the first
    // and 1,350 after 15.
    Count(1500, 0.5f);
    scene.Clock().SetTimeScale(0.0);  // a paused game does not slow the count
    Steps(15);
    EXPECT_EQ(label.Text(), "1,350");
    Steps(15);
    EXPECT_EQ(label.Text(), "1,500");
    EXPECT_EQ(shown.size(), 30u);  // the callback after every write
    EXPECT_EQ(shown.front(), "1,210");
    EXPECT_EQ(ends, 1);
    Steps(10);
    EXPECT_EQ(shown.size(), 30u);
}

TEST_F(NumChangeTest, NothingToCountTouchesNothing) {
    label.SetText("1,500");
    EXPECT_FALSE(Count(1500, 1.0f).IsActive());
    constant.LevelProgressVersion = "1";
    label.SetText("7");
    EXPECT_FALSE(Count(0, 1.0f).IsActive());  // never counts a progress down to zero
    Steps(90);
    EXPECT_EQ(label.Text(), "7");
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(ends, 0);
}

TEST_F(NumChangeTest, CountsDownWithPlainDigits) {
    constant.LevelProgressVersion = "1";
    label.SetText("7");
    Count(3, 0.1f, false);
    Steps(6);
    EXPECT_EQ(label.Text(), "3");
    EXPECT_EQ(ends, 1);
    label.SetText("1,200");
    constant.LevelProgressVersion = "0";
    Count(-1200, 0.1f, true);  // below zero in the other version
    // Grouping applies to negative numbers too, with the sign outside the groups.
    Steps(6);
    EXPECT_EQ(label.Text(), "-1,200");
}

TEST_F(NumChangeTest, UnreadableTextCountsFromZeroAndIsReported) {
    scene.SetLogger(log);
    label.SetText("score");
    Count(10, 0.1f, false);
    Steps(6);
    EXPECT_EQ(label.Text(), "10");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
}

TEST_F(NumChangeTest, StopsWhenTheLabelIsDestroyed) {
    Count(1500, 1.0f);
    Steps(10);
    label.GetNode().Destroy();
    Steps(60);
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace slidefall
