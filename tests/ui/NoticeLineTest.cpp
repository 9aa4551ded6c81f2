/*
 * Checks a notice that fades in, stays and fades out by itself, and that is not shown twice with
 * the same text. The tests call ShowNotice and step the frame loop through the phases, whose
 * lengths come from NoticeLine's own constants.
 */
#include "ui/NoticeLine.h"

#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace slidefall {
namespace {

class NoticeLineTest : public ::testing::Test {
protected:
    NoticeLineTest() { notice.Build(510.0f); }

    void StepSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.26 s is 15.6 frames, so 16 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) loop.Step(1.0 / 60.0);
    }
    Node& Line() { return *scene.Find("noticeLine"); }

    // Declared first because the loop and the notice are both constructed from it.
    Scene scene;
    FrameLoop loop{scene};
    NoticeLine notice{scene};
};

TEST_F(NoticeLineTest, ANoticeFadesInStaysAWhileAndGoesByItself) {
    EXPECT_FALSE(notice.IsShowing());
    notice.ShowNotice("Your last game could not be restored");
    EXPECT_TRUE(notice.IsShowing());
    EXPECT_EQ(notice.Text(), "Your last game could not be restored");
    EXPECT_FLOAT_EQ(Line().Opacity(), 0.0f);
    StepSeconds(NoticeLine::kFadeInSeconds);
    EXPECT_FLOAT_EQ(Line().Opacity(), 1.0f);
    StepSeconds(NoticeLine::kShownSeconds);
    EXPECT_FLOAT_EQ(Line().Opacity(), 1.0f);
    // The extra frame lets the fade-out finish.
    StepSeconds(NoticeLine::kFadeOutSeconds + 1.0 / 60.0);
    EXPECT_FALSE(notice.IsShowing());
}

TEST_F(NoticeLineTest, ATextIsToldOnceAndANewOneReplacesTheOneOnShow) {
    notice.ShowNotice("first");
    StepSeconds(NoticeLine::kFadeInSeconds + NoticeLine::kShownSeconds +
                NoticeLine::kFadeOutSeconds + 0.1);
    // The first showing is over by now, so the refusal comes from the text being remembered.
    notice.ShowNotice("first");
    EXPECT_FALSE(notice.IsShowing()) << "told already";
    notice.ShowNotice("second");
    StepSeconds(1.0);
    notice.ShowNotice("third");
    EXPECT_EQ(notice.Text(), "third");
    // The replaced notice's fade-out is gone with it: the new one gets its full time.
    StepSeconds(NoticeLine::kFadeInSeconds + NoticeLine::kShownSeconds);
    EXPECT_TRUE(notice.IsShowing());
    EXPECT_FLOAT_EQ(Line().Opacity(), 1.0f);
}

}  // namespace
}  // namespace slidefall
