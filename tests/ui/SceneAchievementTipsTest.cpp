/*
 * Checks the banner that slides in to announce an achievement, and the queue in which further tips
 * wait for it. Make adds the component to its node and runs one frame so that it has started;
 * AddAchievementTip then queues a title and a number. The tests step frame by frame and read the
 * banner, the recorded sounds and the scene's clock. The log takes its times from that same clock,
 * so a sound's time can be compared directly with Now().
 */
#include "ui/SceneAchievementTips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Constant.h"
#include "ui/harness/RecordingPeers.h"

namespace slidefall {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class SceneAchievementTipsTest : public ::testing::Test {
protected:
    SceneAchievementTipsTest() {
        constant.AchievementSwitch = true;
        constant.ScreenWidth = 1080.0f;
    }

    SceneAchievementTips& Make(bool withTemplate = true) {
        Node* board = withTemplate ? &BuildAchievementTipBoard(scene, *tipsNode_) : nullptr;
        SceneAchievementTips& made =
            tipsNode_->AddComponent<SceneAchievementTips>(constant, audio, board);
        Steps(1);  // started
        return made;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(kFrame);
    }
    double Now() { return scene.Clock().Time(); }
    // The banner on show, or null; there is never more than one.
    Node* Banner() {
        Node* shown = nullptr;
        for (std::size_t i = 0; i < tipsNode_->ChildCount(); ++i) {
            Node* child = tipsNode_->Child(i);
            // A banner that has finished hangs under the scene's root, so one found among these
            // children is on show.
            if (child->Name() != "tipBoard(Clone)") continue;
            EXPECT_EQ(shown, nullptr) << "two banners at once";
            shown = child;
        }
        return shown;
    }
    static std::string Text(Node& banner, const char* child) {
        return banner.FindComponent<Label>(child)->Text();
    }

    Scene scene;
    FrameLoop loop{scene};
    Constant constant;
    RequestLog log{[this] { return scene.Clock().Time(); }};
    RecordingAudio audio{log};
    // A pointer, because one test destroys the node and puts a new one in its place.
    Node* tipsNode_ = &scene.CreateNode("AchievementTips");
};

TEST_F(SceneAchievementTipsTest, TwoTipsArrivingTogetherShowOneAfterTheOtherInOrder) {
    SceneAchievementTips& tips = Make();
    const double start = Now();
    tips.AddAchievementTip("COMBO TIMES", 2);
    tips.AddAchievementTip("KEEP SCORING", 5);
    // The tip on show still counts as queued, so both are there although the first banner is
    // already up.
    EXPECT_EQ(tips.QueuedTips(), 2u);

    Node* first = Banner();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(*first, "title"), "COMBO TIMES");
    EXPECT_EQ(Text(*first, "num"), "2");
    // In from the left, its top at the board's top edge.
    EXPECT_FLOAT_EQ(first->Position().x, -1080.0f);
    // The top edge is five rows of 120 above the centre, at 600; half the banner's height comes
    // off because its position is its centre.
    EXPECT_FLOAT_EQ(first->Position().y, 5.0f * 120.0f - 0.5f * first->Size().y);
    Node& ok = *first->Find("bg/ok");
    EXPECT_FLOAT_EQ(ok.Size().x, 0.0f);
    EXPECT_FLOAT_EQ(ok.Size().y, 0.0f);

    while (log.Count("PlaySound") == 0 && Now() - start < 5.0) Steps(1);
    // The sound marks the end of the slide, half a second after the tip came; the light has its
    // full height by then, and its width follows.
    EXPECT_NEAR(Now() - start, 0.5, 1.5 * kFrame);
    EXPECT_EQ(log.Count("PlaySound", {"ok", 0.3f}), 1u);
    EXPECT_FLOAT_EQ(first->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(ok.Size().y, 10.0f);
    Steps(31);  // the light has grown to its whole width
    EXPECT_FLOAT_EQ(ok.Size().x, 500.0f);
    EXPECT_FLOAT_EQ(first->Opacity(), 1.0f);

    // The second waits until the first has risen away, 2.5 s after it came.
    double secondAt = -1.0;
    // Six seconds are enough for both tips, which take 2.5 s each.
    while (Now() - start < 6.0) {
        Steps(1);
        Node* shown = Banner();
        // The title is compared because both tips use the same node, so the node alone does not
        // show which one is up.
        if (secondAt < 0.0 && shown != nullptr && Text(*shown, "title") == "KEEP SCORING") {
            secondAt = Now() - start;
            EXPECT_EQ(Text(*shown, "num"), "5");
            EXPECT_FLOAT_EQ(shown->Opacity(), 1.0f);
            EXPECT_FLOAT_EQ(shown->Position().x, -1080.0f);
        }
    }
    EXPECT_NEAR(secondAt, 2.5, 1.5 * kFrame);
    const std::vector<Request> sounds = log.Named("PlaySound");
    ASSERT_EQ(sounds.size(), 2u);
    // 2.5 s of waiting plus the 0.5 s slide; two stages can each round to a frame, hence the wider
    // tolerance.
    EXPECT_NEAR(sounds[1].time - start, 3.0, 2.5 * kFrame);

    // Both have gone; the one banner was reused for both.
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_FALSE(tips.IsShowingTip());
    EXPECT_EQ(tips.QueuedTips(), 0u);
    EXPECT_EQ(first->Parent(), &scene.Root());
    EXPECT_FALSE(first->ActiveSelf());
}

TEST_F(SceneAchievementTipsTest, TipsAreIgnoredWithAchievementsOffOrWithoutATemplate) {
    for (const bool withTemplate : {true, false}) {
        SCOPED_TRACE(withTemplate ? "achievements off" : "no template");
        // Each round has just one reason to ignore the tip: first the switch is off, then the
        // template is missing.
        constant.AchievementSwitch = !withTemplate;
        SceneAchievementTips& tips = Make(withTemplate);
        tips.AddAchievementTip("SKILLFUL MOVES", 5);
        // Two seconds, well past the half second after which a shown tip would have made its
        // sound.
        Steps(120);
        EXPECT_EQ(Banner(), nullptr);
        EXPECT_EQ(tips.QueuedTips(), 0u);
        EXPECT_FALSE(tips.IsShowingTip());
        EXPECT_EQ(log.Count("PlaySound"), 0u);
        tipsNode_->Destroy();
        // Lets the destroyed node go before another of the same name is made.
        Steps(1);
        tipsNode_ = &scene.CreateNode("AchievementTips");
    }
}

}  // namespace
}  // namespace slidefall
