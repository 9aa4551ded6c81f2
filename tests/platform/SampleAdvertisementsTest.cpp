// The whole advertising road on the desktop: the game's requests through the gate and the bridge
// to the stand-in, its sample advertisements on screen, and its answers back to the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameSteps.h"
#include "engine/AppLifecycle.h"
#include "engine/CanvasScaler.h"
#include "engine/FrameLoop.h"
#include "engine/HeadlessPlatformServices.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NullAudioBackend.h"
#include "engine/Scene.h"
#include "input/SyntheticTouchSource.h"
#include "input/TouchManager.h"
#include "manager/SceneManagerDialog.h"
#include "models/Clock.h"
#include "models/GuideData.h"
#include "models/Player.h"
#include "platform/desktop/ZuvoTestAds.h"
#include "platform/desktop/ZuvoTestAdsView.h"
#include "services/MainThreadTask.h"
#include "services/ZuvoGlobal.h"
#include "services/ZuvoInit.h"
#include "services/ZuvoTools.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"
#include "ui/DialogButton.h"
#include "ui/GameAssembly.h"
#include "ui/GamePlayDialog.h"
#include "ui/GamePresentation.h"
#include "ui/SecondChanceDialog.h"
#include "ui/effects/MaterPool.h"

namespace slidefall {
namespace {

using Sample = ZuvoTestAdsView::Sample;

// What a test may vary before Build. The defaults give a channel whose advertisements work, and a
// test names just the field it changes.
struct AdSetup {
    const char* channelFolder = "Ad";
    bool fail = false;
};

// The game as the window app builds it with a channel, on the desktop's sample advertisements.
class SampleAdvertisementsTest : public ::testing::Test {
protected:
    // Builds in order of dependence: the touch manager, the sample advertisements that take it,
    // the channel that takes those, and last the game on the channel's Global. The logger goes in
    // first so that lines written during building are caught, and the finished guide is stored
    // before the game is built on that store.
    void Build(AdSetup setup = {}) {
        scene.SetLogger(logged);
        ManagerLocalData(store).SetTableData("GUIDE", kGuideFinished);
        touchManager = std::make_unique<TouchManager>(scene, touches, platform);
        loop.AddHook(FrameStage::Touch, *touchManager);
        testAds = std::make_unique<ZuvoTestAds>(scene, touchManager.get(),
                                                ZuvoTestAds::Options{setup.fail});
        ZuvoAppAdEditor settings;
        settings.channel = ZuvoType::Channel::OPPO;
        settings.isRefresh = true;
        // SLIDEFALL_ASSETS must be set in the environment when the tests run.
        const auto folder =
            std::filesystem::path(std::getenv("SLIDEFALL_ASSETS")) / setup.channelFolder;
        ads = ZuvoInit::AdManageInit(
            scene, {settings, folder, testAds.get(), &tasks, [] { return std::string("en"); }});
        game = std::make_unique<GameAssembly>(
            scene,
            GameAssembly::Platform{store, clock, audio, *touchManager, ads->Global(), logged, 1080,
                                   1920, &lifecycle},
            7);
    }
    // Takes things down in the reverse order, so that nothing outlives what it was handed. The
    // hook must come off by hand, because touchManager is destroyed before loop, which would be
    // left with a pointer to it. The null check covers a test that never called Build.
    ~SampleAdvertisementsTest() override {
        game.reset();
        ads.reset();
        testAds.reset();
        if (touchManager) loop.RemoveHook(*touchManager);
    }

    void Steps(int frames) { test::StepFrames(loop, frames); }
    // Adding a half rounds to the nearest frame; the cast alone would lose one where a product
    // such as 3.1 * 60 lands just under 186.
    void StepSeconds(double seconds) { Steps(static_cast<int>(seconds * 60.0 + 0.5)); }
    template <class Condition>
    bool StepUntil(Condition condition, double seconds) {
        return test::StepFramesUntil(loop, condition, seconds);
    }
    SceneManagerDialog& Dialogs() { return test::DialogsOf(*game); }
    bool OfferOpen() { return Dialogs().IsExistDialog(SecondChanceDialog::kName); }
    ZuvoTestAdsView& View() { return testAds->View(); }
    void OpenSecondChanceOffer() { test::OpenSecondChanceOffer(loop, scene, *game); }
    // Clicks the button component directly, without a touch, so it works whatever covers the
    // dialog. The offer must be open, as the dialog and the button are used unchecked.
    void PressPlayOn() {
        Dialogs()
            .ShownDialog(SecondChanceDialog::kName)
            ->Find("content/btnPlayOn")
            ->GetComponent<DialogButton>()
            ->Click();
        Steps(1);
    }
    // A finger down on the node's centre, held a frame, lifted.
    void Tap(const Node& node) {
        // Goes the whole way through the touch input, so the tap reaches what is on top at that
        // point, which is how the tests see whether the video blocks it. The node's world position
        // has to be turned into screen pixels first.
        const Vec2 centre = node.WorldPosition();
        const CanvasScaler canvas = touchManager->ScreenCanvas();
        touches.SetTouch(0, {canvas.ToPixelX(centre.x), canvas.ToPixelY(centre.y)});
        Steps(2);
        touches.LiftTouch(0);
        Steps(1);
    }
    // What a refused request must leave behind: no video, one toast, the offer still open a second
    // later and the game clock running. Callers wrap it in ASSERT_NO_FATAL_FAILURE, since a failed
    // ASSERT returns from this helper alone and the test would carry on.
    void ExpectPlayOnFailsWithTheToast() {
        ASSERT_NO_FATAL_FAILURE(OpenSecondChanceOffer());
        PressPlayOn();
        EXPECT_FALSE(View().Showing(Sample::RewardVideo));
        EXPECT_EQ(Toasts(), (std::vector<std::string>{"Advertisement request failed"}));
        StepSeconds(1.0);
        EXPECT_TRUE(OfferOpen());
        EXPECT_FALSE(game->GetPlayer().IsSecondChanceUsed());
        EXPECT_EQ(scene.Clock().TimeScale(), 1.0);
    }
    std::string Countdown() {
        return scene.Find("ZuvoTestAds/Video/countdown")->GetComponent<Label>()->Text();
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        Node& canvas = ads->Tools().GetNode();
        for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
            Node* toast = canvas.Child(i);
            // A destroyed toast can still be among the children, so it is passed over.
            if (toast->Name() == "Toast(Clone)" && !toast->IsDestroyed()) {
                texts.push_back(toast->FindComponent<Label>("lines/line")->Text());
            }
        }
        return texts;
    }

    MemoryLogger logged;
    AppLifecycle lifecycle;
    Scene scene;
    FrameLoop loop{scene};
    MainThreadTask tasks{scene, loop};
    MemoryKeyValueStore store;
    FixedClock clock;
    NullAudioBackend audio;
    HeadlessPlatformServices platform{1080, 1920};
    SyntheticTouchSource touches;
    // These four stay empty until Build, because what they are made of depends on the test's
    // AdSetup.
    std::unique_ptr<TouchManager> touchManager;
    std::unique_ptr<ZuvoTestAds> testAds;
    std::unique_ptr<ZuvoInit> ads;
    std::unique_ptr<GameAssembly> game;
};

TEST_F(SampleAdvertisementsTest, WatchingTheVideoThroughGrantsTheSecondChance) {
    Build();
    ASSERT_NO_FATAL_FAILURE(OpenSecondChanceOffer());
    PressPlayOn();
    ASSERT_TRUE(View().Showing(Sample::RewardVideo));
    EXPECT_EQ(Countdown(), "5 s");
    // The countdown below still moves with the game's time scale at 0, so the video does not run
    // on scaled time.
    EXPECT_EQ(scene.Clock().TimeScale(), 0.0) << "the game waits under the video";
    StepSeconds(2.0);
    EXPECT_EQ(Countdown(), "3 s");
    EXPECT_TRUE(OfferOpen());
    // Together with the first 2 s this makes 5.1 s, just past the video's five.
    StepSeconds(3.1);
    // The reward comes when the video completes, while it is still on screen; closing it is a
    // separate step that sets the game's clock going again.
    EXPECT_TRUE(game->GetPlayer().IsSecondChanceUsed());
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(Countdown(), "Done");
    // The player closes the finished video with its button and plays on.
    Tap(*scene.Find("ZuvoTestAds/Video/close"));
    EXPECT_FALSE(View().Showing(Sample::RewardVideo));
    EXPECT_EQ(scene.Clock().TimeScale(), 1.0);
    // The granted turn has to play out before moves are allowed again, hence up to 20 s of frames.
    EXPECT_TRUE(StepUntil([&] { return game->GetPlayer().UserCanMove; }, 20.0));
}

TEST_F(SampleAdvertisementsTest, ClosingTheVideoEarlyLeavesTheOfferOpenWithoutAReward) {
    Build();
    ASSERT_NO_FATAL_FAILURE(OpenSecondChanceOffer());
    PressPlayOn();
    StepSeconds(2.0);
    // A tap on the video's picture reaches nothing underneath.
    Tap(*scene.Find("ZuvoTestAds/Video/picture"));
    EXPECT_TRUE(View().Showing(Sample::RewardVideo));
    Tap(*scene.Find("ZuvoTestAds/Video/close"));
    EXPECT_FALSE(View().Showing(Sample::RewardVideo));
    // The video had 3 s left when it was closed, so if it were still counting unseen it would have
    // finished and paid out by now.
    StepSeconds(5.0);
    EXPECT_TRUE(OfferOpen());
    EXPECT_FALSE(game->GetPlayer().IsSecondChanceUsed());
    // The offer still takes the reward: a second go watched through grants it.
    PressPlayOn();
    StepSeconds(5.1);
    EXPECT_TRUE(game->GetPlayer().IsSecondChanceUsed());
}

TEST_F(SampleAdvertisementsTest, AVideoCompletingAfterTheOfferHasGoneGrantsNothing) {
    Build();
    ASSERT_NO_FATAL_FAILURE(OpenSecondChanceOffer());
    PressPlayOn();
    // The offer ends while the video plays (its countdown ran out under an SDK that kept the
    // game running).
    Dialogs()
        .ShownDialog(SecondChanceDialog::kName)
        ->Find("content/btnNoThx")
        ->GetComponent<DialogButton>()
        ->Click();
    // The video runs to its end with nobody waiting for the reward, which must not be kept and
    // applied to the player anyway.
    StepSeconds(5.1);
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(game->GetPlayer().IsSecondChanceUsed());
}

TEST_F(SampleAdvertisementsTest, FailingAdvertisementsShowTheToastAndLeaveTheOfferOpen) {
    Build({.fail = true});
    ASSERT_NO_FATAL_FAILURE(ExpectPlayOnFailsWithTheToast());
}

// With no folder to read the channel's records from, the player sees the same as with a failed
// advertisement, and the log names the path that was looked for.
TEST_F(SampleAdvertisementsTest, WithoutTheChannelsRecordsPlayOnFailsWithTheToast) {
    Build({.channelFolder = "NoSuchFolder"});
    ASSERT_NO_FATAL_FAILURE(ExpectPlayOnFailsWithTheToast());
    EXPECT_TRUE(std::any_of(logged.lines.begin(), logged.lines.end(), [](const auto& line) {
        return line.message.find("NoSuchFolder/Init/OPPO") != std::string::npos;
    }));
}

TEST_F(SampleAdvertisementsTest, LeavingWithAChannelAsksTheSdkWhichClosesTheGame) {
    Build();
    int quits = 0;
    bool quitWithoutSdk = false;
    testAds->SetQuitHook([&] { ++quits; });
    // Two hooks tell the routes apart: the one on testAds fires when the SDK is asked to quit, the
    // one on Global when there is no channel to ask.
    ads->Global().SetQuitHook([&] { quitWithoutSdk = true; });
    ads->Global().QuitGame();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(quitWithoutSdk);

    // A ZuvoGlobal made on its own has no channel, so QuitGame falls back to its own hook and the
    // SDK's count stays at 1.
    ZuvoGlobal noChannel;
    noChannel.SetQuitHook([&] { quitWithoutSdk = true; });
    noChannel.QuitGame();
    EXPECT_TRUE(quitWithoutSdk);
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace slidefall
