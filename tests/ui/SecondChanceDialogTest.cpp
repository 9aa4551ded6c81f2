/*
 * Tests the offer of a second chance by opening the dialog by name, clicking its buttons or
 * letting its countdown run out. Outcomes are read from the request log, the player's used-up
 * flag, the game status and whether the dialog is still open. Accepting leads through a video
 * request to the granted chance; declining and running out of time both lead to the game-over
 * effect.
 */
#include "ui/SecondChanceDialog.h"

#include "ui/DialogButton.h"

#include "DialogFixture.h"

namespace slidefall {
namespace {

class SecondChanceDialogTest : public DialogFixture {};

TEST_F(SecondChanceDialogTest, TheScoreIsCentredByItsDigitCount) {
    struct Case {
        std::int32_t score;
        float x;
    };
    // The group moves left by 21.5 for each digit: five digits give -107.5. A score of 0 still has
    // one digit, so it sits where 7 does.
    for (const Case c : {Case{12345, -107.5f}, Case{7, -21.5f}, Case{0, -21.5f}}) {
        player.SetCurScore(c.score);
        Node* dialog = Open(SecondChanceDialog::kName);
        ASSERT_NE(dialog, nullptr);
        Steps(1);
        EXPECT_EQ(Text(*dialog, "content/score/curScore"), std::to_string(c.score));
        EXPECT_FLOAT_EQ(dialog->Find("content/score")->Position().x, c.x) << c.score;
    }
    EXPECT_TRUE(constant.GameStatusData.continueShow);
    // The log is not cleared between cases, so this is one interstitial request for each of the
    // three openings.
    EXPECT_EQ(log.Count("CallAds", {"ins"}), 3u);
}

TEST_F(SecondChanceDialogTest, PlayingOnGrantsTheSecondChanceAndCloses) {
    player.SetCurScore(500);
    Node* dialog = Open(SecondChanceDialog::kName);
    Steps(1);
    // No frame is stepped after the click, so the video, the reward and the closing must all take
    // place within it.
    dialog->Find("content/btnPlayOn")->GetComponent<DialogButton>()->Click();
    EXPECT_EQ(log.Count("PlaySound", {"sound_ButtonDown", 0}), 1u);
    EXPECT_EQ(log.Count("CallAds", {"video"}), 1u);
    EXPECT_EQ(log.Count("SecondChanceResult", {true}), 1u);
    EXPECT_TRUE(player.IsSecondChanceUsed());
    EXPECT_TRUE(constant.GameStatusData.continueClk);
    EXPECT_TRUE(constant.GameStatusData.videoShow);
    EXPECT_EQ(constant.RewardVideoType, "secondChance");
    EXPECT_FALSE(dialogs.IsExistDialog(SecondChanceDialog::kName));
    EXPECT_EQ(log.Count("ShowGameOverEff"), 0u);
}

TEST_F(SecondChanceDialogTest, DecliningEndsTheGame) {
    Node* dialog = Open(SecondChanceDialog::kName);
    Steps(1);
    dialog->Find("content/btnNoThx")->GetComponent<DialogButton>()->Click();
    EXPECT_EQ(log.Count("ShowGameOverEff"), 1u);
    EXPECT_EQ(log.Count("SecondChanceResult"), 0u);
    EXPECT_FALSE(player.IsSecondChanceUsed());
    EXPECT_FALSE(dialogs.IsExistDialog(SecondChanceDialog::kName));
}

TEST_F(SecondChanceDialogTest, TheCountdownTicksEveryFourThirdsOfASecondAndDeclinesAtTheEnd) {
    Open(SecondChanceDialog::kName);
    Steps(1);
    EXPECT_EQ(log.Count("PlaySound", {"countDown", 0}), 1u);
    // The first sound came in the opening frame, so this measures the gap to the second.
    const double firstTick = SecondsUntil([&] {
        return log.Count("PlaySound", {"countDown", 0}) == 2;
    });
    EXPECT_NEAR(firstTick, 4.0 / 3.0, 1.5 / 60.0);
    const double end = SecondsUntil([&] { return log.Count("ShowGameOverEff") == 1; }, 20.0);
    // The second wait starts at the first tick, so the two are added to get the whole countdown:
    // ten intervals of 4/3 s, or 13.33 s.
    EXPECT_NEAR(end + firstTick, 40.0 / 3.0, 2.0 / 60.0);
    EXPECT_EQ(log.Count("PlaySound", {"sound_ButtonDown", 0}), 0u) << "no click when time runs out";
    Steps(120);
    // Ten sounds fit the ten intervals: one at the start and one after each of the first nine. The
    // tenth interval ends in the decline and has none.
    EXPECT_EQ(log.Count("PlaySound", {"countDown", 0}), 10u) << "the ticks end with the dialog";
}

TEST_F(SecondChanceDialogTest, AnAdvertisementThatDidNotCompleteLeavesTheOfferOpen) {
    Node* dialog = Open(SecondChanceDialog::kName);
    Steps(1);
    // Reports the failed advertisement straight to the dialog, without a click on the play-on
    // button.
    dialog->GetComponent<SecondChanceDialog>()->CompleteMethod(false, "test");
    Steps(1);
    EXPECT_TRUE(dialogs.IsExistDialog(SecondChanceDialog::kName));
    EXPECT_EQ(log.Count("SecondChanceResult"), 0u);
    EXPECT_FALSE(player.IsSecondChanceUsed());
}

}  // namespace
}  // namespace slidefall
