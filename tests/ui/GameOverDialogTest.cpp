/*
 * Checks the game-over dialog's timing and contents in two layouts. Finish sets the scores and
 * opens the dialog in the fixture's default layout, where a character stands beside a score that
 * counts up; the second fixture uses layout "1", where a group of stars takes the character's
 * place. The tests step the dialog and use SecondsUntil to time one event after another, each wait
 * starting where the last one ended. Calls made by the dialog, such as sounds and the restart, are
 * read back from the shared log.
 */
#include "ui/GameOverDialog.h"

#include "DialogFixture.h"
#include "engine/AnimationPlayer.h"
#include "ui/DialogButton.h"

namespace slidefall {
namespace {

class GameOverDialogTest : public DialogFixture {
protected:
    // A finished game: its score and whether it beat the previous best.
    Node& Finish(std::int32_t score, std::int32_t previousBest) {
        // The previous best goes in before the score, and the new-best status is set just for a
        // score strictly above it. An equal score counts as an ordinary finish.
        player.SetBestScore(previousBest);
        player.SetCurScore(score);
        if (score > previousBest) player.NewBestStatus();
        // Gives the store a saved board, which the test of the opening clean-up looks for.
        localData.SetStringData("BLOCKS_DATA", "[]");
        Node* dialog = Open(GameOverDialog::kName);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static bool Shown(Node& dialog, const char* path) {
        // Asks about the whole chain of parents, so a node that is active itself under a hidden
        // group counts as not shown.
        return dialog.Find(path)->ActiveInHierarchy();
    }
    static std::string_view State(Node& dialog, const char* path) {
        return dialog.Find(path)->GetComponent<AnimationPlayer>()->CurrentName();
    }
};

TEST_F(GameOverDialogTest,
       ANewBestCountsAfterItsLeadAndShowsFiveStarsAboveNineThousandNineHundredNinetyNine) {
    struct Case {
        std::int32_t score;
        const char* stars;
        const char* otherStars;
    };
    // The two scores lie on either side of the five-star limit: 9999 still gets three stars. Both
    // beat the best of 100, so both take the new-best group.
    for (const Case c :
         {Case{12000, "groupNewBest/title_score/xing_5", "groupNewBest/title_score/xing_3"},
          Case{9999, "groupNewBest/title_score/xing_3", "groupNewBest/title_score/xing_5"}}) {
        Node& dialog = Finish(c.score, 100);
        // Drops what the setup and the previous case logged, so the sound counts below belong to
        // this case alone.
        log.Clear();
        Steps(1);  // the dialog starts
        EXPECT_FALSE(Shown(dialog, "group"));
        EXPECT_TRUE(Shown(dialog, "groupNewBest"));
        // The black figure stays at "0" through a lead of 0.25 + 0.7 = 0.95 s. Counting then takes
        // 1 s and the stars follow 0.31 s later, so they appear about 2.26 s after the start.
        const double countStart = SecondsUntil(
            [&] { return Text(dialog, "groupNewBest/title_score/scoreBlack") != "0"; });
        EXPECT_NEAR(countStart, 0.25 + 0.7, 2.5 / 60.0) << c.score;
        const double countEnd = SecondsUntil([&] {
            return Text(dialog, "groupNewBest/title_score/scoreBlack") == std::to_string(c.score);
        });
        EXPECT_NEAR(countEnd, 1.0, 2.5 / 60.0) << c.score;
        // The second label, nested in the first, has to carry the same final figure.
        EXPECT_EQ(Text(dialog, "groupNewBest/title_score/scoreBlack/score"),
                  std::to_string(c.score));
        const double starsAfter = SecondsUntil([&] { return Shown(dialog, c.stars); });
        EXPECT_NEAR(starsAfter, 0.31, 2.5 / 60.0) << c.score;
        EXPECT_FALSE(Shown(dialog, c.otherStars));
        EXPECT_TRUE(Shown(dialog, "btnAgain"));
        EXPECT_EQ(dialog.Find("btnAgain")->Position().y, -560.0f);
        // The counting sound repeats while the figure runs, so a lower bound is checked; the
        // record sound must play exactly once.
        EXPECT_GT(log.Count("PlaySound", {"numChange", 0}), 10u);
        EXPECT_EQ(log.Count("PlaySound", {"newRecord", 0}), 1u);
    }
}

TEST_F(GameOverDialogTest, ScoreFontShrinksForLongFigures) {
    struct Case {
        std::int64_t score;
        int size;
    };
    // The size changes with the number of digits: five digits still get 220, six get 200 from
    // 100000 to 999999, and the seventh brings it down to 170.
    for (const Case c :
         {Case{99999, 220}, Case{100000, 200}, Case{999999, 200}, Case{1000000, 170}}) {
        EXPECT_EQ(GameOverDialog::ScoreFontSize(c.score), c.size) << c.score;
    }
    // The score is below the best, so the labels to look at are in the ordinary group, not the
    // new-best one.
    Node& dialog = Finish(100000, 200000);
    Steps(20);
    for (const char* path :
         {"group/title_score/scoreBlack", "group/title_score/scoreBlack/score"}) {
        EXPECT_EQ(dialog.Find(path)->GetComponent<Label>()->FontSize(), 200) << path;
    }
}

TEST_F(GameOverDialogTest, AScoreOfZeroShowsPlayAgainAtOnceAndBreathesAfterTwoAndAQuarterSeconds) {
    Node& dialog = Finish(0, 500);
    Steps(1);
    EXPECT_FALSE(Shown(dialog, "btnAgain"));
    const double shown = SecondsUntil([&] { return Shown(dialog, "btnAgain"); });
    EXPECT_NEAR(shown, 0.25, 1.5 / 60.0);
    EXPECT_EQ(State(dialog, "btnAgain"), "btnPlayAgain");
    // Measured from the moment the button appears, so the breathing starts about 2.5 s after the
    // dialog does.
    const double breath =
        SecondsUntil([&] { return State(dialog, "btnAgain") == "btnPlayAgainBreath"; });
    EXPECT_NEAR(breath, 2.25, 1.5 / 60.0);
    EXPECT_EQ(Text(dialog, "group/title_score/scoreBlack"), "0");
    // Zero has nothing to count up, so the counting sound must stay silent.
    EXPECT_EQ(log.Count("PlaySound", {"numChange", 0}), 0u);
}

TEST_F(GameOverDialogTest, OpeningDeletesTheSavedBoardAndFlushesWithinAQuarterSecond) {
    Finish(300, 500);
    Steps(1);
    EXPECT_EQ(log.Count("PauseBgm"), 1u);
    // The clearing must not happen in the dialog's first step; the wait below gives it 0.3 s to
    // arrive, and the count after it also rules out a second call.
    EXPECT_EQ(log.Count("ClearBlocksData"), 0u);
    SecondsUntil([&] { return log.Count("ClearBlocksData") == 1; }, 0.3);
    EXPECT_EQ(log.Count("ClearBlocksData"), 1u);
    EXPECT_TRUE(store.Relaunched().Has("BLOCKS_DATA"));  // the stand-in screen keeps the key
    EXPECT_EQ(store.FlushCount(), 1);
}

TEST_F(GameOverDialogTest, TheBestScoreCountsUpAndStaysCentred) {
    Node& dialog = Finish(12000, 100);
    Steps(1);
    EXPECT_EQ(Text(dialog, "best/bestScore"), "100");
    // The group moves left by 25 for each digit to keep the widening figure centred: "100" gives
    // -75 and "12000" gives -125.
    EXPECT_FLOAT_EQ(dialog.Find("best")->Position().x, -75.0f);
    SecondsUntil([&] { return Text(dialog, "best/bestScore") == "12000"; });
    EXPECT_EQ(Text(dialog, "best/bestScore"), "12000");
    EXPECT_FLOAT_EQ(dialog.Find("best")->Position().x, -125.0f);
}

TEST_F(GameOverDialogTest, TheCharacterEntersBlinksAndIdlesWithABlinkEveryEightSeconds) {
    Node& dialog = Finish(300, 500);
    Steps(2);
    EXPECT_TRUE(Shown(dialog, "groupObj/man"));
    EXPECT_EQ(State(dialog, "groupObj/man"), "JS_1");
    // The states follow in order: the entrance JS_1, a first JS_daiji1, then JS_daiji as the idle
    // that later blinks interrupt.
    EXPECT_GT(SecondsUntil([&] { return State(dialog, "groupObj/man") == "JS_daiji1"; }), 0.0);
    EXPECT_GT(SecondsUntil([&] { return State(dialog, "groupObj/man") == "JS_daiji"; }), 0.0);
    const double nextBlink =
        SecondsUntil([&] { return State(dialog, "groupObj/man") == "JS_daiji1"; }, 12.0);
    EXPECT_NEAR(nextBlink, 8.0, 2.0 / 60.0);
}

TEST_F(GameOverDialogTest, PlayAgainClosesRestartsAndResumesTheMusicInOneStep) {
    Node& dialog = Finish(300, 500);
    SecondsUntil([&] { return Shown(dialog, "btnAgain"); });
    // Drops the sounds and calls of the opening, leaving the log with what the click alone causes.
    log.Clear();
    dialog.Find("btnAgain")->GetComponent<DialogButton>()->Click();
    EXPECT_FALSE(dialogs.IsExistDialog(GameOverDialog::kName));
    EXPECT_EQ(log.Count("RestartGame", {false}), 1u);
    EXPECT_EQ(log.Count("ResumeBgm"), 1u);
    EXPECT_EQ(log.Count("CallAds", {"cp"}), 1u);
    EXPECT_EQ(log.Count("PlaySound", {"sound_ButtonDown", 0}), 2u);
    // The dialog stops being listed at once, while its node is looked for under the root one step
    // later.
    Steps(1);
    EXPECT_EQ(dialogRoot.ChildCount(), 0u);
}

// Opens the same dialog class in layout "1", which brings the star group and its own score labels.
class GameOverDialogOtherLayoutTest : public DialogFixture {
protected:
    GameOverDialogOtherLayoutTest() : DialogFixture("1") {}
};

TEST_F(GameOverDialogOtherLayoutTest, StarsEndThenThePlayAgainButtonFadesInHalfASecondLater) {
    struct Case {
        std::int32_t score;  // thresholds 0, 4000, 12000
        double starsEnd;
    };
    // Each star after the first adds 0.3 s. A score of 100 reaches one threshold and ends at 0.01
    // s, 5000 reaches two and ends at 0.31 s, and 20000 reaches three and ends at 0.61 s. The
    // button is due at 0.51, 0.81 and 1.11 s.
    for (const Case c : {Case{100, 0.01}, Case{5000, 0.31}, Case{20000, 0.61}}) {
        player.SetBestScore(1000000);
        player.SetCurScore(c.score);
        Node* dialog = Open(GameOverDialog::kName);
        Steps(1);
        // The star group is a clone added after the dialog opens, so it is waited for before its
        // children are read.
        SecondsUntil([&] { return dialog->Find("groupObj/dogGroup(Clone)") != nullptr; }, 0.1);
        Node* stars = dialog->Find("groupObj/dogGroup(Clone)");
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->Position().y, 300.0f);
        EXPECT_TRUE(stars->FindChild("textNormal1")->ActiveSelf());
        const double shown = SecondsUntil([&] { return dialog->Find("btnAgain")->ActiveSelf(); });
        EXPECT_NEAR(shown, c.starsEnd + 0.5, 2.5 / 60.0) << c.score;
        // The button becomes active while still fully transparent, so being active marks the start
        // of the fade and not its end.
        EXPECT_EQ(dialog->Find("btnAgain")->Opacity(), 0.0f);
        Steps(40);
        EXPECT_EQ(dialog->Find("btnAgain")->Opacity(), 1.0f);
        EXPECT_EQ(Text(*dialog, "curScore"), std::to_string(c.score));
    }
}

// Regression: the star group's dialog showed the game layout's character and its uncounted "0"
// under the stars, and the counted score over the stars' caption.
TEST_F(GameOverDialogOtherLayoutTest, OnlyTheStarsAndTheCountedScoreShowNoCharacterNorItsLabels) {
    player.SetBestScore(100);
    player.SetCurScore(336);
    // The status is set by hand because this fixture does not go through Finish; it selects the
    // new-best caption and score label.
    player.NewBestStatus();
    Node* dialog = Open(GameOverDialog::kName);
    ASSERT_NE(dialog, nullptr);
    Steps(90);  // the score has counted up
    for (const char* hidden : {"groupObj/man", "group/title_score", "groupNewBest", "curScore"}) {
        // Checked through the parents, since a label may be hidden by its group while active
        // itself.
        EXPECT_FALSE(dialog->Find(hidden)->ActiveInHierarchy()) << hidden;
    }
    Node* stars = dialog->Find("groupObj/dogGroup(Clone)");
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(stars->FindChild("textNewBest1")->ActiveSelf());
    Node& score = *dialog->Find("newBestScore");
    EXPECT_EQ(Text(*dialog, "newBestScore"), "336");
    // The caption stands 70 below the stars, twice scaled; the score's top stays under it.
    const float caption = stars->Position().y - 2.0f * 70.0f;
    // The score's top edge is its centre plus half its height. With the stars at y 300 the caption
    // stands at 160, so that edge has to stay below 140.
    EXPECT_LT(score.Position().y + score.Size().y / 2.0f, caption - 20.0f);
}

}  // namespace
}  // namespace slidefall
