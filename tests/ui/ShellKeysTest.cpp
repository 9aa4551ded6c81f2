/*
 * Tests the application keys Back, Sound and Restart, which act on whichever dialog is open or
 * else on the game's menu. Key presses go to ShellKeys, which works with the same context, dialogs
 * and menu as the buttons, so the outcome shows in the dialogs, the audio state and the request
 * log. The menu opens the settings through a callback in the shared context.
 */
#include "ui/ShellKeys.h"

#include "models/GuideData.h"
#include "models/SceneLayout.h"
#include "ui/MenuGroupView.h"
#include "ui/SecondChanceDialog.h"
#include "ui/SettingsDialog.h"

#include "DialogFixture.h"

namespace slidefall {
namespace {

// The keys on the game's layout: the settings button opens the real settings dialog.
class ShellKeysTest : public DialogFixture {
protected:
    // The members menu and keys are already built when this body runs, so the settings callback
    // set here reaches them through the shared context. The finished guide is stored before
    // InitData, and the closing frame starts the scene with all of this in place.
    ShellKeysTest() {
        constant.Layout = SceneLayoutOf("3");
        localData.SetTableData("GUIDE", kGuideFinished);
        player.InitData();
        player.UserCanMove = true;
        context.showSettingsDialog = [this] { Open(SettingsDialog::kName); };
        Steps(1);
    }

    // Has to stay above keys, which takes the menu as an argument when it is constructed.
    MenuGroupView& menu = MenuGroupView::Build(scene, nullptr, context, nullptr, false);
    ShellKeys keys{context, dialogs, menu};
};

TEST_F(ShellKeysTest, BackOpensTheSettingsAndPressedAgainClosesThem) {
    keys.OnKey(AppKey::Back);
    Steps(1);
    EXPECT_TRUE(dialogs.IsExistDialog(SettingsDialog::kName));
    keys.OnKey(AppKey::Back);
    Steps(1);
    EXPECT_FALSE(dialogs.IsExistDialog(SettingsDialog::kName));
    EXPECT_EQ(log.Count("CallAds", {"ins"}), 2u) << "opening and closing, as the buttons do";
}

TEST_F(ShellKeysTest, BackOnTheSecondChanceDeclinesItOnceItsButtonShows) {
    Node* offer = Open(SecondChanceDialog::kName);
    Steps(1);
    // Hides the decline button by hand. Back follows the button's visibility, so the same key does
    // nothing now and declines once the button is shown again.
    offer->Find("content/btnNoThx")->SetActive(false);
    keys.OnKey(AppKey::Back);
    Steps(1);
    EXPECT_TRUE(dialogs.IsExistDialog(SecondChanceDialog::kName)) << "no hidden way out";
    offer->Find("content/btnNoThx")->SetActive(true);
    keys.OnKey(AppKey::Back);
    Steps(1);
    EXPECT_EQ(log.Count("ShowGameOverEff"), 1u);
    EXPECT_FALSE(dialogs.IsExistDialog(SecondChanceDialog::kName));
    EXPECT_FALSE(dialogs.IsExistDialog(SettingsDialog::kName)) << "one press, one dialog";
}

TEST_F(ShellKeysTest, SoundKeySwitchesBothOffThenBothOnAndTheOpenSettingsFollow) {
    keys.OnKey(AppKey::Back);
    Steps(1);
    // Kept to check that the open dialog's music buttons change along with the key, without being
    // opened again.
    Node* settings = dialogs.ShownDialog(SettingsDialog::kName);
    keys.OnKey(AppKey::Sound);
    EXPECT_FALSE(audio.GetMusicEnabled());
    EXPECT_FALSE(audio.GetSoundEnabled());
    EXPECT_TRUE(settings->Find("content/musicLine/btnMusicOpen")->ActiveSelf());
    audio.SetSoundOn(false);  // one of the two back on: the key turns both off again
    // The key turns both on only when both are off. From this mixed state it gives off and off,
    // and the next press gives on and on.
    keys.OnKey(AppKey::Sound);
    EXPECT_FALSE(audio.GetSoundEnabled());
    keys.OnKey(AppKey::Sound);
    EXPECT_TRUE(audio.GetMusicEnabled());
    EXPECT_TRUE(audio.GetSoundEnabled());
    EXPECT_TRUE(settings->Find("content/musicLine/btnMusicClose")->ActiveSelf());
}

TEST_F(ShellKeysTest, RestartKeyTakesTheButtonsPathAndItsRule) {
    // The log is never cleared in this test, so the restart count goes 0, 1, 2 and then stays at
    // 2.
    player.UserCanMove = false;
    keys.OnKey(AppKey::Restart);
    EXPECT_EQ(log.Count("RestartGame"), 0u) << "not while blocks settle";
    player.UserCanMove = true;
    keys.OnKey(AppKey::Restart);
    EXPECT_EQ(log.Count("RestartGame", {true}), 1u);
    // With the settings open, the same key has to restart through the dialog, which also closes
    // it.
    keys.OnKey(AppKey::Back);
    Steps(1);
    keys.OnKey(AppKey::Restart);
    Steps(1);
    EXPECT_EQ(log.Count("RestartGame", {true}), 2u);
    EXPECT_FALSE(dialogs.IsExistDialog(SettingsDialog::kName)) << "the settings' restart closes";
    Open(SecondChanceDialog::kName);
    keys.OnKey(AppKey::Restart);
    EXPECT_EQ(log.Count("RestartGame", {true}), 2u) << "nothing to restart over the offer";
}

}  // namespace
}  // namespace slidefall
