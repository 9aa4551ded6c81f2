/*
 * Presses the menu's buttons in a small scene and reads the outcome from node positions, the
 * request log, the score and the stored data. Each test starts with Build, which prepares the
 * settings, tutorial state and player before making the menu, then lets it fold in and empties the
 * log. Press clicks a button by its node path, and SecondsUntil runs the scene until a condition
 * holds. Layouts "1" and "2" are used for the menu that slides out, layout "3" for the button that
 * opens a dialog.
 */
#include "ui/MenuGroupView.h"

#include "models/GuideData.h"
#include "models/SceneLayout.h"
#include "ui/DialogButton.h"
#include "ui/SettingsDialog.h"

#include "DialogFixture.h"

namespace slidefall {
namespace {

// The menu of a layout on its own, over a score panel at x = 0, the tutorial done and the player
// free to move unless a test says otherwise.
class MenuGroupViewTest : public DialogFixture {
protected:
    void Build(const char* version, bool debugButtons = false) {
        constant.Layout = SceneLayoutOf(version);
        constant.SceneVersion = version;
        // The tutorial state is stored before InitData, and UserCanMove is set after it, so
        // whatever InitData leaves in that flag does not matter.
        localData.SetTableData("GUIDE", kGuideFinished);
        player.InitData();
        player.UserCanMove = true;
        groupScore.SetX(0.0f);
        menu = &MenuGroupView::Build(scene, nullptr, context, &groupScore, debugButtons);
        // Start folds the menu in (0.21 s) before it can open.
        Steps(15);
        // Requests made while the menu was being built are dropped, so the counts in the tests
        // start from zero.
        log.Clear();
    }
    float X(const char* path) const { return menu->GetNode().Find(path)->Position().x; }
    // A path that leads nowhere counts as not shown, and so does a button whose parent is hidden.
    // X and Press have no such check and need a path that exists.
    bool Shown(const char* path) const {
        Node* node = menu->GetNode().Find(path);
        return node != nullptr && node->ActiveInHierarchy();
    }
    void Press(const char* path) { menu->GetNode().FindComponent<DialogButton>(path)->Click(); }

    Node& groupScore = scene.CreateNode("groupScore");
    // Points at the menu of the latest Build; a test that builds twice switches the earlier one
    // off itself.
    MenuGroupView* menu = nullptr;
};

TEST_F(MenuGroupViewTest, OpeningSlidesTheButtonsOutOfTheSettingsButtonToTheirPlaces) {
    struct Case {
        bool vibration;
        std::vector<std::pair<const char*, float>> targets;
    };
    // The buttons share the 800 units between -400 and the settings button at 400. Four buttons
    // stand 800 / 4 = 200 apart; with the vibration button there are five, 800 / 5 = 160 apart.
    const Case cases[] = {
        {false,
         {{"groupMenu/btnPrivacy", -400.0f},
          {"groupMenu/btnMusicGroup", -200.0f},
          {"groupMenu/btnSoundGroup", 0.0f},
          {"groupMenu/btnRestart", 200.0f}}},
        {true,
         {{"groupMenu/btnPrivacy", -400.0f},
          {"groupMenu/btnMusicGroup", -240.0f},
          {"groupMenu/btnSoundGroup", -80.0f},
          {"groupMenu/btnVibrateGroup", 80.0f},
          {"groupMenu/btnRestart", 240.0f}}},
    };
    for (const Case& c : cases) {
        // Set before Build, so that the menu is made with this round's choice.
        constant.VibratorSwitch = c.vibration;
        Build("1");
        ASSERT_FLOAT_EQ(X("btnSettingOpen"), 400.0f);
        Press("btnSettingOpen");
        EXPECT_TRUE(menu->IsAnimating());
        EXPECT_FALSE(Shown("btnSettingOpen"));
        EXPECT_TRUE(Shown("btnSettingClose"));
        const double arrived = SecondsUntil([&] { return !menu->IsAnimating(); });
        EXPECT_NEAR(arrived, MenuGroupView::kShowSlideSeconds, 1.5 / 60.0);
        for (const auto& [path, x] : c.targets) EXPECT_FLOAT_EQ(X(path), x) << path;
        EXPECT_FLOAT_EQ(menu->GetNode().Find("groupMenu")->Opacity(), 1.0f);
        // The score panel makes way for the open menu by moving one and a half screen widths to
        // the left.
        EXPECT_FLOAT_EQ(groupScore.Position().x, -1.5f * constant.ScreenWidth);
        EXPECT_EQ(log.Count("CallAds", {"ins"}), 1u);
        // The next round builds another menu in the same scene, so this one is put out of the way.
        menu->GetNode().SetActive(false);
    }
}

TEST_F(MenuGroupViewTest, ASecondPressWhileTheMenuAnimatesOpensItOnceAndClosingBringsAllHome) {
    Build("2");
    Press("btnSettingOpen");
    Steps(3);
    // The second press lands on the button's other state, and the opening ignores it.
    Press("btnSettingClose");
    menu->OnBtnClk("setting_open");
    SecondsUntil([&] { return !menu->IsAnimating(); });
    EXPECT_TRUE(menu->IsMenuShown());
    EXPECT_FLOAT_EQ(X("groupMenu/btnPrivacy"), -400.0f);
    // The click must be noted both in the live settings and in the stored table.
    EXPECT_TRUE(constant.AFData.setting_click);
    EXPECT_TRUE(localData.GetTableData<AFData>(kAFKey)->setting_click) << "saved under AF";

    Press("btnSettingClose");
    const double closed = SecondsUntil([&] { return !menu->IsMenuShown(); });
    EXPECT_NEAR(closed, MenuGroupView::kHideFadeSeconds, 1.5 / 60.0);
    for (const char* path : {"groupMenu/btnPrivacy", "groupMenu/btnMusicGroup",
                             "groupMenu/btnSoundGroup", "groupMenu/btnRestart"}) {
        // 400 is the place of the settings button, from which the next opening slides them out
        // again.
        EXPECT_FLOAT_EQ(X(path), 400.0f) << path;
    }
    EXPECT_FLOAT_EQ(groupScore.Position().x, 0.0f);
    EXPECT_TRUE(Shown("btnSettingOpen"));
}

TEST_F(MenuGroupViewTest, RestartAnswersOnlyWhileThePlayerMayMove) {
    Build("1");
    Press("btnSettingOpen");
    SecondsUntil([&] { return !menu->IsAnimating(); });
    player.UserCanMove = false;  // blocks still settling
    Press("groupMenu/btnRestart");
    // One sound for opening the menu and one for the refused restart: the button clicks even when
    // it does nothing.
    EXPECT_EQ(log.Count("PlaySound", {"sound_ButtonDown", 0}), 2u);
    EXPECT_EQ(log.Count("RestartGame"), 0u);
    EXPECT_TRUE(menu->IsMenuShown());

    player.UserCanMove = true;
    Press("groupMenu/btnRestart");
    EXPECT_EQ(log.Count("RestartGame", {true}), 1u);
    EXPECT_TRUE(constant.AFData.setting_replay_click);
    SecondsUntil([&] { return !menu->IsMenuShown(); });
    EXPECT_FALSE(menu->IsMenuShown()) << "the restart folds the menu in";
}

TEST_F(MenuGroupViewTest, DuringTheTutorialNoButtonAnswersNotEvenWithTheClick) {
    Build("1");
    // Build has marked the tutorial as done, so an unfinished state is stored and read in again.
    // The assertion below makes sure that the player really is in the tutorial.
    localData.SetTableData("GUIDE", GuideData{});
    player.InitData();
    ASSERT_TRUE(player.IsInGuide());
    Press("btnSettingOpen");
    Press("groupMenu/btnMusicGroup/btnMusicClose");
    // Unlike a restart refused while blocks settle, a press during the tutorial does not even make
    // the click sound.
    EXPECT_EQ(log.Count("PlaySound"), 0u);
    EXPECT_EQ(log.Count("SetMusicOff"), 0u);
    EXPECT_FALSE(menu->IsAnimating());
}

TEST_F(MenuGroupViewTest, SwitchesTurnTheirFeatureAndAMoveFoldsTheMenuIn) {
    Build("1");
    Press("btnSettingOpen");
    SecondsUntil([&] { return !menu->IsAnimating(); });
    Press("groupMenu/btnSoundGroup/btnSoundClose");
    EXPECT_EQ(log.Count("SetSoundOff"), 1u);
    // The pressed button gives way to its counterpart, which would turn the sound on again.
    EXPECT_TRUE(Shown("groupMenu/btnSoundGroup/btnSoundOpen"));
    EXPECT_FALSE(Shown("groupMenu/btnSoundGroup/btnSoundClose"));
    menu->AutoCloseMenuGroup();
    SecondsUntil([&] { return !menu->IsMenuShown(); });
    EXPECT_FALSE(menu->IsMenuShown());
}

TEST_F(MenuGroupViewTest, InTheGamesLayoutTheButtonOpensTheSettingsWhileThePlayerMayMove) {
    int opened = 0;
    // The callback counts and also really opens the dialog, so that the last press below meets one
    // already open.
    context.showSettingsDialog = [&] {
        ++opened;
        Open(SettingsDialog::kName);
    };
    Build("3");
    EXPECT_FALSE(menu->IsMenuShown());
    player.UserCanMove = false;
    Press("btnSettingOpen");
    EXPECT_EQ(opened, 0);
    player.UserCanMove = true;
    Press("btnSettingOpen");
    Press("btnSettingOpen");
    EXPECT_EQ(opened, 1) << "an open dialog is not opened again";
    // The ad request goes out on each of the three presses, even the one refused and the one that
    // finds the dialog open.
    EXPECT_EQ(log.Count("CallAds", {"ins"}), 3u);
    EXPECT_EQ(localData.GetStringData(MenuGroupView::kVibrateKey), "dontShow");
}

TEST_F(MenuGroupViewTest, TheDebugButtonsExistOnlyWhenAskedFor) {
    Build("1");
    EXPECT_EQ(menu->GetNode().Find("debugGroup"), nullptr);
    // Calls the handler directly with the debug action's name, since there is no button to press.
    menu->OnBtnClk("addScore");
    EXPECT_EQ(player.GetCurScore(), 0) << "no debug action through a stray name either";
    menu->GetNode().SetActive(false);

    Build("1", true);
    Press("debugGroup/btnAddScore");
    EXPECT_EQ(player.GetCurScore(), 100000);
    // Gives the delete button something to remove; without it the last check would hold anyway.
    localData.SetStringData("SCORE_BEST", "5");
    Press("debugGroup/btnDelAllData");
    EXPECT_FALSE(localData.HaveData("SCORE_BEST"));
}

}  // namespace
}  // namespace slidefall
