#include "ui/GameAssembly.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/AppLifecycle.h"
#include "engine/CanvasScaler.h"
#include "engine/FrameLoop.h"
#include "engine/HeadlessPlatformServices.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NullAudioBackend.h"
#include "engine/Scene.h"
#include "input/SyntheticTouchSource.h"
#include "input/TouchManager.h"
#include "manager/ManagerLocalData.h"
#include "manager/MemoryKeyValueStore.h"
#include "manager/SceneManagerDialog.h"
#include "models/Blocks.h"
#include "models/Clock.h"
#include "models/GuideData.h"
#include "models/Player.h"
#include "services/ZuvoGlobal.h"
#include "ui/DialogButton.h"
#include "ui/GameOverDialog.h"
#include "ui/GamePlayDialog.h"
#include "ui/GamePresentation.h"
#include "ui/SecondChanceDialog.h"
#include "ui/effects/MaterPool.h"

namespace slidefall {
namespace {

// The game screen as the window app builds it, on an in-memory store and null audio.
class GameAssemblyTest : public ::testing::Test {
protected:
    GameAssemblyTest() {
        scene.SetLogger(logged);
        GuideData done;
        done.step = 4;
        done.end = true;
        ManagerLocalData(store).SetTableData("GUIDE", done);
        touchManager = std::make_unique<TouchManager>(scene, touches, platform);
        loop.AddHook(FrameStage::Touch, *touchManager);
        game = std::make_unique<GameAssembly>(
            scene,
            GameAssembly::Platform{store, clock, audio, *touchManager, zuvo, logged, 1080, 1920,
                                   &lifecycle},
            7);
    }
    ~GameAssemblyTest() override { loop.RemoveHook(*touchManager); }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(1.0 / 60.0);
    }
    template <class Condition>
    bool StepUntil(Condition condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            Steps(1);
            if (condition()) return true;
        }
        return false;
    }
    SceneManagerDialog& Dialogs() {
        return static_cast<SceneManagerDialog&>(game->Presentation().Dialogs());
    }
    // A finger down on the button's centre, held a frame, lifted.
    void Tap(const char* dialog, const char* button) {
        Node* node = Dialogs().ShownDialog(dialog)->Find(button);
        ASSERT_NE(node, nullptr) << button;
        const Vec2 centre = node->WorldPosition();
        const CanvasScaler canvas = touchManager->ScreenCanvas();
        touches.SetTouch(0, {canvas.ToPixelX(centre.x), canvas.ToPixelY(centre.y)});
        Steps(2);
        touches.LiftTouch(0);
        Steps(1);
    }
    void Press(const char* dialog, const char* button) {
        Node* shown = Dialogs().ShownDialog(dialog);
        ASSERT_NE(shown, nullptr) << dialog;
        Node* node = shown->Find(button);
        ASSERT_NE(node, nullptr) << button;
        node->GetComponent<DialogButton>()->Click();
    }

    MemoryLogger logged;
    AppLifecycle lifecycle;
    Scene scene;
    FrameLoop loop{scene};
    MemoryKeyValueStore store;
    FixedClock clock;
    NullAudioBackend audio;
    HeadlessPlatformServices platform{1080, 1920};
    SyntheticTouchSource touches;
    ZuvoGlobal zuvo;
    std::unique_ptr<TouchManager> touchManager;
    std::unique_ptr<GameAssembly> game;
};

TEST_F(GameAssemblyTest, GameOverDialogEndsTheGameAndPlayAgainStartsTheNextOne) {
    ASSERT_TRUE(StepUntil([&] { return game->GetPlayer().UserCanMove; }, 20.0));
    game->GetPlayer().SetCurScore(12000);
    game->Screen().ShowGameOverEff();
    ASSERT_TRUE(StepUntil([&] { return Dialogs().IsExistDialog(GameOverDialog::kName); }, 3.0));
    ASSERT_TRUE(
        StepUntil([&] { return !game->LocalData().HaveData(Blocks::kBlocksDataKey); }, 0.3));
    EXPECT_EQ(game->GetPlayer().GetBestScore(), 12000);
    ASSERT_TRUE(StepUntil(
        [&] {
            return Dialogs().ShownDialog(GameOverDialog::kName)->Find("btnAgain")->ActiveSelf();
        },
        5.0));
    Press(GameOverDialog::kName, "btnAgain");
    EXPECT_FALSE(Dialogs().IsExistDialog(GameOverDialog::kName));
    EXPECT_EQ(game->GetPlayer().GetCurScore(), 0);
    EXPECT_TRUE(StepUntil([&] { return game->GetPlayer().UserCanMove; }, 20.0));
}

TEST_F(GameAssemblyTest, AFingerOnNoThanksDeclinesAndTheBoardBelowIsNotTouched) {
    ASSERT_TRUE(StepUntil([&] { return game->GetPlayer().UserCanMove; }, 20.0));
    SceneManagerDialog& dialogs = Dialogs();
    auto* materPool = scene.Find("GamePlayDialog")->GetComponent<MaterPool>();
    dialogs.AddDialog(SecondChanceDialog::kName, materPool->Template(SecondChanceDialog::kName));
    ASSERT_TRUE(dialogs.CreateDialog(SecondChanceDialog::kName));
    Steps(1);
    Tap(SecondChanceDialog::kName, "content/btnNoThx");
    EXPECT_FALSE(dialogs.IsExistDialog(SecondChanceDialog::kName));
    EXPECT_FALSE(game->GetPlayer().IsSecondChanceUsed());
    EXPECT_FALSE(game->GetPlayer().IsBlockMoving);
    // Declining ends the game: the game-over dialog follows the grey-out.
    EXPECT_TRUE(StepUntil([&] { return dialogs.IsExistDialog(GameOverDialog::kName); }, 3.0));
}

TEST_F(GameAssemblyTest, TakingTheSecondChanceClosesTheOfferAndPlayGoesOn) {
    ASSERT_TRUE(StepUntil([&] { return game->GetPlayer().UserCanMove; }, 20.0));
    SceneManagerDialog& dialogs = Dialogs();
    auto* materPool = scene.Find("GamePlayDialog")->GetComponent<MaterPool>();
    dialogs.AddDialog(SecondChanceDialog::kName, materPool->Template(SecondChanceDialog::kName));
    ASSERT_TRUE(dialogs.CreateDialog(SecondChanceDialog::kName));
    Steps(1);
    Press(SecondChanceDialog::kName, "content/btnPlayOn");
    EXPECT_FALSE(dialogs.IsExistDialog(SecondChanceDialog::kName));
    EXPECT_TRUE(game->GetPlayer().IsSecondChanceUsed());
    EXPECT_EQ(game->GetConstant().GameStatusData.videoReward, "success");
    EXPECT_TRUE(StepUntil([&] { return game->GetPlayer().UserCanMove; }, 20.0));
    EXPECT_FALSE(Dialogs().IsExistDialog(GameOverDialog::kName));
}

TEST_F(GameAssemblyTest, ComingBackFromTheBackgroundOnALaterDayAdvancesTheLoginDay) {
    ASSERT_TRUE(StepUntil([&] { return game->GetPlayer().UserCanMove; }, 20.0));
    ASSERT_EQ(game->GetPlayer().GetLoginDay(), 0);
    constexpr std::int64_t kDayMs = 86'400'000;
    clock.Advance(2 * kDayMs + 1000);
    lifecycle.SetPaused(true);
    EXPECT_EQ(game->GetPlayer().GetLoginDay(), 0) << "going to the background changes nothing";
    lifecycle.SetPaused(false);
    EXPECT_EQ(game->GetPlayer().GetLoginDay(), 2);
    EXPECT_NE(store.GetString("LOGIN").find("\"dayNum\":2"), std::string::npos)
        << store.GetString("LOGIN");
    // The same day again: nothing moves.
    lifecycle.SetPaused(true);
    lifecycle.SetPaused(false);
    EXPECT_EQ(game->GetPlayer().GetLoginDay(), 2);
    // A screen torn down stops listening (the sanitizer build sees a call into a freed one).
    game.reset();
    lifecycle.SetPaused(true);
    lifecycle.SetPaused(false);
}

}  // namespace
}  // namespace slidefall
