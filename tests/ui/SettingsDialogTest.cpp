/*
 * Tests the settings dialog through its buttons: the music and sound switches, restart, privacy
 * and close. Each test opens the dialog, steps one frame, clicks nodes by path and then checks the
 * request log, the stored data and which nodes are visible. Restart depends on player.UserCanMove,
 * which its tests set before opening the dialog. Since the log keeps growing, counts cover the
 * whole test unless it is cleared.
 */
#include "ui/SettingsDialog.h"

#include "models/AFData.h"
#include "ui/DialogButton.h"

#include "DialogFixture.h"

namespace slidefall {
namespace {

class SettingsDialogTest : public DialogFixture {
protected:
    Node* OpenSettings() {
        Node* dialog = Open(SettingsDialog::kName);
        Steps(1);
        return dialog;
    }
    // A failed ASSERT returns only from this helper, so the test goes on after a missing button;
    // gtest also requires a void function for it.
    static void Press(Node& dialog, const char* path) {
        Node* button = dialog.Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<DialogButton>()->Click();
    }
    // A missing node counts as not shown, so a false result does not prove that the path exists.
    static bool Shown(Node& dialog, const char* path) {
        Node* node = dialog.Find(path);
        return node != nullptr && node->ActiveInHierarchy();
    }
};

TEST_F(SettingsDialogTest, OpeningStoresDontShowAndUsesTheCompactLayout) {
    // Whatever was stored under the vibrate key, opening replaces it, and the vibrator line stays
    // hidden.
    for (const char* before : {"on", "off", ""}) {
        localData.SetStringData(SettingsDialog::kVibrateKey, before);
        Node* dialog = OpenSettings();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(localData.GetStringData(SettingsDialog::kVibrateKey), "dontShow") << before;
        EXPECT_FALSE(Shown(*dialog, "content/vibratorLine"));
        // Without the vibrator line the buttons take fixed places, here 162 units apart.
        EXPECT_FLOAT_EQ(dialog->Find("content/btnReplay")->Position().y, -41.2f);
        EXPECT_FLOAT_EQ(dialog->Find("content/btnPrivacy")->Position().y, -203.2f);
        EXPECT_EQ(dialog->Find("content/bG")->Size(), (Vec2{1000.0f, 1000.0f}));
        // Closes the dialog so that the next round opens it anew and the stored value is written
        // again.
        Press(*dialog, "content/btnClose");
        Steps(1);
    }
}

TEST_F(SettingsDialogTest, EachSwitchTurnsItsFeatureAndShowsTheOtherButtonOfThePair) {
    struct Case {
        const char* press;
        const char* request;
        const char* nowShown;
        const char* nowHidden;
    };
    // The rows depend on their order: each pair starts with the feature on, and the second row
    // presses the button that the first one brought up. A visible "Close" button means the feature
    // is on, and pressing it turns the feature off.
    const Case cases[] = {
        {"content/musicLine/btnMusicClose", "SetMusicOff", "content/musicLine/btnMusicOpen",
         "content/musicLine/btnMusicClose"},
        {"content/musicLine/btnMusicOpen", "SetMusicOn", "content/musicLine/btnMusicClose",
         "content/musicLine/btnMusicOpen"},
        {"content/soundLine/btnSoundClose", "SetSoundOff", "content/soundLine/btnSoundOpen",
         "content/soundLine/btnSoundClose"},
        {"content/soundLine/btnSoundOpen", "SetSoundOn", "content/soundLine/btnSoundClose",
         "content/soundLine/btnSoundOpen"},
    };
    Node* dialog = OpenSettings();
    EXPECT_TRUE(Shown(*dialog, "content/musicLine/btnMusicClose")) << "music starts on";
    EXPECT_FALSE(Shown(*dialog, "content/musicLine/btnMusicOpen"));
    for (const Case& c : cases) {
        // Earlier rows have logged clicks too, so the count before the press is the base, and each
        // press must add exactly one.
        const std::size_t clicks = log.Count("PlaySound", {"sound_ButtonDown", 0});
        Press(*dialog, c.press);
        EXPECT_EQ(log.Count(c.request), 1u) << c.press;
        EXPECT_EQ(log.Count("PlaySound", {"sound_ButtonDown", 0}), clicks + 1) << c.press;
        EXPECT_TRUE(Shown(*dialog, c.nowShown)) << c.press;
        EXPECT_FALSE(Shown(*dialog, c.nowHidden)) << c.press;
    }
    EXPECT_EQ(log.Count("SetMusicOn", {false}), 1u) << "a player's choice, not the first set-up";
}

TEST_F(SettingsDialogTest, RestartClicksTwiceRestartsRaisesTheFlagOnceAndCloses) {
    // Restart is accepted only while the player may move, so this has to be true for both rounds.
    player.UserCanMove = true;
    for (int round = 0; round < 2; ++round) {
        // Clearing the log makes the counts below apply to one round. The analytics flag is not
        // reset, so the second round runs with it already raised.
        log.Clear();
        Node* dialog = OpenSettings();
        Press(*dialog, "content/btnReplay");
        // One press gives two click sounds on this path; a refused restart gives one.
        EXPECT_EQ(log.Count("PlaySound", {"sound_ButtonDown", 0}), 2u);
        EXPECT_EQ(log.Count("RestartGame", {true}), 1u);
        EXPECT_EQ(log.Count("CallAds", {"ins"}), 1u);
        EXPECT_FALSE(dialogs.IsExistDialog(SettingsDialog::kName));
        EXPECT_TRUE(constant.AFData.setting_replay_click);
        // Reads the flag back from the store as well, because the copy in constant does not show
        // that it was saved.
        const auto stored = localData.GetTableData<AFData>(kAFKey);
        ASSERT_TRUE(stored.has_value()) << "saved under AF";
        EXPECT_TRUE(stored->setting_replay_click);
        Steps(1);
    }
}

TEST_F(SettingsDialogTest, RestartWhileBlocksSettleOnlyClicks) {
    // With moves blocked, the press must stop after its click sound: no restart, no advertisement,
    // no flag, and the dialog stays open.
    player.UserCanMove = false;
    Node* dialog = OpenSettings();
    Press(*dialog, "content/btnReplay");
    EXPECT_EQ(log.Count("PlaySound", {"sound_ButtonDown", 0}), 1u);
    EXPECT_EQ(log.Count("RestartGame"), 0u);
    EXPECT_EQ(log.Count("CallAds"), 0u);
    EXPECT_TRUE(dialogs.IsExistDialog(SettingsDialog::kName));
    EXPECT_FALSE(constant.AFData.setting_replay_click);
}

TEST_F(SettingsDialogTest, CloseRequestsAnInterstitialAndPrivacyOpensThePage) {
    int pagesOpened = 0;
    // Stands in for opening the page, so the test can count the calls.
    context.openPrivacyPolicy = [&pagesOpened] { ++pagesOpened; };
    Node* dialog = OpenSettings();
    Press(*dialog, "content/btnPrivacy");
    EXPECT_EQ(pagesOpened, 1);
    EXPECT_TRUE(dialogs.IsExistDialog(SettingsDialog::kName)) << "the page leaves it open";
    Press(*dialog, "content/btnClose");
    // Opening through the fixture asks for no advertisement here, so the single request comes from
    // the close button. The two click sounds are one for each press.
    EXPECT_EQ(log.Count("CallAds", {"ins"}), 1u);
    EXPECT_EQ(log.Count("PlaySound", {"sound_ButtonDown", 0}), 2u);
    EXPECT_FALSE(dialogs.IsExistDialog(SettingsDialog::kName));
}

}  // namespace
}  // namespace slidefall
