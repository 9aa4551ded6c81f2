/*
 * Tests the score display against real Player, Blocks and Constant objects over an in-memory
 * store. A score is put into the player, the view is told to update, and the result is read from
 * labels, node visibility and the bar's width in the scene. Animations move only when a test steps
 * the frame loop, at 60 frames a second. Sounds land in a request log, and requests for the
 * separate new-best effect are counted in newBestEffs.
 */
#include "ui/ScoreGroupView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/FrameLoop.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/AFData.h"
#include "models/Blocks.h"
#include "models/Clock.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/SceneLayout.h"
#include "models/Tools.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"
#include "ui/harness/RecordingPeers.h"

namespace slidefall {
namespace {

// Builds the view for one scene version. Labels and the bar are looked up by node path below the
// view's own node.
class ScoreGroupViewTest : public ::testing::Test {
protected:
    // The layout is chosen and the models are initialised before the view is built, and one frame
    // is run so that the tests begin with a started display.
    explicit ScoreGroupViewTest(std::string sceneVersion = "3") {
        constant.Layout = SceneLayoutOf(sceneVersion);
        blocks.InitData();
        player.InitData();
        view = &ScoreGroupView::Build(scene, nullptr, deps);
        Steps(1);  // the display starts
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(1.0 / 60.0);
    }
    // The path has to name an existing node with a Label, as neither lookup is checked for null.
    std::string Text(const char* path) const {
        return view->GetNode().Find(path)->GetComponent<Label>()->Text();
    }
    bool Shown(const char* path) const { return view->GetNode().Find(path)->ActiveInHierarchy(); }
    float BarWidth() const { return view->GetNode().Find("progress/track/barProgress")->Size().x; }
    // The player's score has to be set first because the update takes it from there. With showEff
    // false, progress text and bar are final on return; with true they run to their values over
    // the next frames.
    void Score(std::int32_t score, bool showEff) {
        player.SetCurScore(score);
        view->UpdateScoreUi(showEff);
    }

    // C++ constructs members in the order they are declared, and later ones here take earlier ones
    // as arguments, so the order matters: scene before loop, localData before player, and deps
    // last of the objects.
    Scene scene;
    FrameLoop loop{scene};
    MemoryKeyValueStore store;
    ManagerLocalData localData{store};
    Constant constant;
    FixedClock clock;
    Tools tools{1, clock};
    Blocks blocks{constant, tools};
    Player player{localData, constant, clock};
    // The log takes its times from the scene's clock, so they follow the stepped frames and not
    // real time.
    RequestLog log{[this] { return scene.Clock().Time(); }};
    RecordingAudio audio{log};
    int newBestEffs = 0;
    ScoreGroupDeps deps{constant, player, blocks, localData, [this] { ++newBestEffs; }, audio};
    ScoreGroupView* view = nullptr;
};

TEST_F(ScoreGroupViewTest, TheNewBestPanelIsShownOnlyFromOneHundredPoints) {
    // 99 already beats 50, so the best label follows it, yet the new-best status and panel wait
    // for 100.
    player.SetBestScore(50);
    Score(99, false);
    EXPECT_EQ(Text("best/textBest"), "99");
    EXPECT_TRUE(Shown("groupScore/groupNormal"));
    EXPECT_FALSE(Shown("groupScore/groupNewBest"));
    EXPECT_FALSE(player.IsNewBestStatus());

    Score(100, false);
    EXPECT_TRUE(player.IsNewBestStatus());
    EXPECT_FALSE(Shown("groupScore/groupNormal"));
    EXPECT_TRUE(Shown("groupScore/groupNewBest"));
    EXPECT_EQ(Text("groupScore/groupNewBest/textNewBest"), "100");
    EXPECT_EQ(newBestEffs, 0);  // scene version "3" celebrates in the panel itself
}

TEST_F(ScoreGroupViewTest, LevelLabelsHaveTwoDigitsAndNeverGoDown) {
    struct Case {
        std::int32_t score;
        const char* label;
    };
    // The last case drops the score to 200 and the label still says 10: an update can only raise
    // the level, and ResetScoreUi is what takes it back to 1.
    for (const Case c : {Case{0, "Level 01"}, Case{78000, "Level 09"}, Case{100000, "Level 10"},
                         Case{200, "Level 10"}}) {
        Score(c.score, false);
        EXPECT_EQ(Text("level/textLevel"), c.label) << c.score;
    }
    EXPECT_EQ(constant.GameStatusData.CurrentLevel, 10);
    view->ResetScoreUi();
    EXPECT_EQ(Text("level/textLevel"), "Level 01");
    EXPECT_EQ(view->OldLevel(), 1);
}

TEST_F(ScoreGroupViewTest, CrossingALevelFillsTheOldLevelThenCountsIntoTheNewOne) {
    Score(150, false);  // level 1 runs from 0 to 200
    EXPECT_EQ(Text("progress/textProgress"), "150/200");
    EXPECT_FLOAT_EQ(BarWidth(), 620.0f * 150.0f / 200.0f);

    Score(300, true);  // level 2 runs from 200 to 1200: 100 of 1000
    int lastOldLevelFrame = -1;
    int firstNewLevelFrame = -1;
    int lastOldShown = 0;
    float lastOldWidth = 0.0f;
    // 40 frames are about 0.67 s, enough for both stages of 0.25 s each and some frames at rest.
    for (int frame = 1; frame <= 40; ++frame) {
        Steps(1);
        const std::string text = Text("progress/textProgress");
        // The number after the slash tells which level is on display: 200 for the old one, 1000
        // for the new one. std::stoi stops at the slash, so it reads the count in front of it.
        const std::string total = text.substr(text.find('/') + 1);
        const int shown = std::stoi(text);
        if (total == "200") {
            // -1 means that no frame of the new level has been seen; once one has, the old total
            // must not return.
            ASSERT_EQ(firstNewLevelFrame, -1) << "the old level came back at " << text;
            lastOldLevelFrame = frame;
            lastOldShown = shown;
            lastOldWidth = BarWidth();
            EXPECT_FLOAT_EQ(lastOldWidth, 620.0f * static_cast<float>(shown) / 200.0f);
        } else {
            ASSERT_EQ(total, "1000") << text;
            if (firstNewLevelFrame == -1) {
                firstNewLevelFrame = frame;
                EXPECT_LT(shown, 10) << "stage two starts from 0";
            }
        }
    }
    // Stage one ran 0.25 s up to the old level's end, stage two 0.25 s more.
    EXPECT_GE(lastOldShown, 190);
    // 589 is the bar at 190 of 200: 620 * 190 / 200. The old level must come this close to full
    // before it gives way.
    EXPECT_GE(lastOldWidth, 589.0f);
    // 0.25 s is 15 frames at 60 a second, with one frame of leeway either way.
    EXPECT_GE(lastOldLevelFrame, 14);
    EXPECT_LE(lastOldLevelFrame, 16);
    EXPECT_EQ(firstNewLevelFrame, lastOldLevelFrame + 1);
    EXPECT_EQ(Text("progress/textProgress"), "100/1000");
    EXPECT_FLOAT_EQ(BarWidth(), 62.0f);
}

TEST_F(ScoreGroupViewTest, ASmallProgressStillShowsASliverInTheGameLayout) {
    // 3 of 1000 would be 620 * 3 / 1000 = 1.86 wide; the bar is held at a minimum of 10 while the
    // text keeps the true count.
    Score(203, false);
    EXPECT_EQ(Text("progress/textProgress"), "3/1000");
    EXPECT_FLOAT_EQ(BarWidth(), 10.0f);
    EXPECT_EQ(view->BarProgressHeight(), 40);
}

TEST_F(ScoreGroupViewTest, TopLevelPastItsThresholdShowsAFullBar) {
    Score(2000000, false);
    // Past the last threshold the count is capped at the level's own span, so text and bar both
    // read as full instead of running over.
    const std::int32_t next = blocks.GetNextLevelScore() - blocks.GetCurLevelScore();
    EXPECT_EQ(Text("progress/textProgress"), std::to_string(next) + "/" + std::to_string(next));
    EXPECT_FLOAT_EQ(BarWidth(), 620.0f);
}

TEST_F(ScoreGroupViewTest, TheCelebrationPlaysOnlyWhenTheBestIsFirstBeaten) {
    player.SetBestScore(100);
    Score(150, true);
    EXPECT_TRUE(Shown("groupScore/groupNewBest/bgEff"));
    EXPECT_TRUE(Shown("groupScore/groupNewBest/textNewBest/eff"));
    // The sound comes a few frames into the effect, not within the update call, so the frames have
    // to run before it is counted.
    Steps(8);
    EXPECT_EQ(log.Count("PlaySound", {"newBest", 0}), 1u);
    Steps(60 * 4);
    EXPECT_FALSE(Shown("groupScore/groupNewBest/bgEff"));
    EXPECT_FALSE(Shown("groupScore/groupNewBest/textNewBest/eff"));
    EXPECT_EQ(Text("groupScore/groupNewBest/textNewBest"), "150");

    // The new-best status is already set by the 150, so a higher score updates the labels without
    // starting the effect or its sound again.
    Score(250, true);
    Steps(60);
    EXPECT_FALSE(Shown("groupScore/groupNewBest/bgEff"));
    EXPECT_EQ(log.Count("PlaySound", {"newBest", 0}), 1u);
    EXPECT_EQ(Text("groupScore/groupNewBest/textNewBest"), "250");
    EXPECT_EQ(Text("best/textBest"), "250");
}

TEST_F(ScoreGroupViewTest, ReachingLevelsWithEffectsRaisesTheirAnalyticsFlagsOnce) {
    // 250 is past the 200 that starts level 2. The flag must be set in memory and also be written
    // to the store as JSON.
    Score(250, true);
    EXPECT_TRUE(constant.AFData.level_2);
    const std::string stored = localData.GetStringData(kAFKey);
    EXPECT_NE(stored.find("\"level_2\":true"), std::string::npos) << stored;
    Score(42000, true);  // level 7 sets nothing
    // The jump from level 2 to 7 passed level 3, but only the level arrived at counts, so the flag
    // for level 3 stays down.
    EXPECT_FALSE(constant.AFData.level_3);
    Score(58000, true);
    EXPECT_TRUE(constant.AFData.level_8);
}

TEST_F(ScoreGroupViewTest, LevelSevenStoresNothingAndLevelEightIsRaisedWithoutTheLevelsBefore) {
    Score(42000, true);  // straight to level 7
    EXPECT_FALSE(localData.HaveData(kAFKey));
    Score(58000, true);
    const auto stored = localData.GetTableData<AFData>(kAFKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->level_8);
    // Goes through the flags by pointer to member, so one check covers each level jumped over on
    // the way to 8.
    for (bool AFData::*skipped : {&AFData::level_2, &AFData::level_3, &AFData::level_4,
                                  &AFData::level_5, &AFData::level_6}) {
        EXPECT_FALSE((*stored).*skipped);
    }
}

// Runs the same fixture on scene version "1". The version goes through the base constructor
// because the view is built there.
class ScoreGroupViewOtherSceneTest : public ScoreGroupViewTest {
protected:
    ScoreGroupViewOtherSceneTest() : ScoreGroupViewTest("1") {}
};

TEST_F(ScoreGroupViewOtherSceneTest, BeatingTheBestAsksForTheNewBestEffectOnce) {
    player.SetBestScore(120);
    Score(130, true);
    Score(140, true);
    // Both scores beat 120, but only the first changes the status. This layout asks for the effect
    // through the callback, where version "3" leaves the counter at 0.
    EXPECT_EQ(newBestEffs, 1);
    EXPECT_EQ(view->BarProgressHeight(), 22);
    // Half a second on, the number's scale has to be back at its normal size.
    Steps(30);
    EXPECT_FLOAT_EQ(view->GetNode().Find("groupScore/groupNewBest/textNewBest")->Scale().x, 1.0f);
}

}  // namespace
}  // namespace slidefall
