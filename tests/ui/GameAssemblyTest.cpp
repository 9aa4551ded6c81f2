/*
 * Plays the assembled game end to end without a window: frames are stepped by hand, fingers are
 * simulated, and the store, clock and audio are test doubles. The fixture builds a GameAssembly on
 * services that it owns itself, so the game can be torn down and built again over the same store.
 * A typical test waits for the game to come to rest, drags a block or uses a dialog's button, and
 * then waits again before it checks the player, the board, the dialogs or the saved data. Waiting
 * matters, because moves, start-up and dialogs take many frames to finish.
 */
#include "ui/GameAssembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "GameScreenFixture.h"
#include "GameSteps.h"
#include "engine/AppLifecycle.h"
#include "engine/AssetFolder.h"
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
#include "models/Blocks.h"
#include "models/Clock.h"
#include "models/GuideData.h"
#include "models/Player.h"
#include "services/ZuvoGlobal.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"
#include "ui/AutoPlayer.h"
#include "ui/DialogButton.h"
#include "ui/GameOverDialog.h"
#include "ui/GamePlayDialog.h"
#include "ui/GamePresentation.h"
#include "ui/SecondChanceDialog.h"
#include "ui/effects/MaterPool.h"
#include "ui/harness/FingerDrag.h"

namespace slidefall {
namespace {

// The game screen as the window app builds it, on an in-memory store and null audio.
class GameAssemblyTest : public ::testing::Test {
protected:
    // The tutorial's mark has to be in the store before Build, so that the game finds it when it
    // starts. The touch manager must also exist by then, because Build hands out a reference to
    // it.
    explicit GameAssemblyTest(bool tutorialDone = true, std::string sceneVersion = "3")
        : sceneVersion_(std::move(sceneVersion)) {
        scene.SetLogger(logged);
        if (tutorialDone) {
            ManagerLocalData(store).SetTableData("GUIDE", kGuideFinished);
        }
        touchManager = std::make_unique<TouchManager>(scene, touches, platform);
        loop.AddHook(FrameStage::Touch, *touchManager);
        Build();
    }
    ~GameAssemblyTest() override {
        // The game goes first, as it refers to the touch manager. The hook is then removed while
        // both sides are alive: members are destroyed in reverse order, so the manager would
        // otherwise be freed while the loop still listed it.
        game.reset();
        loop.RemoveHook(*touchManager);
    }

    void Build() {
        // The game gets references to the fixture's members, so they must outlive it. The
        // arguments are the same at each build, which leaves the store's content as the difference
        // after a relaunch. The pixel size matches the one given to the platform below.
        game = std::make_unique<GameAssembly>(scene,
                                              GameAssembly::Platform{.store = store,
                                                                     .clock = clock,
                                                                     .audio = audio,
                                                                     .touchManager = *touchManager,
                                                                     .zuvo = zuvo,
                                                                     .log = logged,
                                                                     .screenWidthPixels = 1080,
                                                                     .screenHeightPixels = 1920,
                                                                     .lifecycle = &lifecycle,
                                                                     .dataTables = dataTables},
                                              7, sceneVersion_);
    }
    // The app closed (only what was flushed survives) and opened again.
    void Relaunch() {
        // The old game is gone before the store is replaced, so it cannot write into the new one.
        // The store is assigned in place, which keeps the object that Build refers to the same.
        game.reset();
        Steps(1);
        store = store.Relaunched();
        Build();
    }

    // TimedOut means that the allowed time ran out before one of the other three was seen.
    enum class Rest { Move, SecondChance, GameOver, TimedOut };
    // Steps until the player may move, the second chance is offered or the game-over dialog is up.
    Rest RunUntilRest(double seconds = 60.0) {
        // The limit is counted at 60 frames a second, so the default allows 3600 frames and 3.0
        // allows 180. A frame is run before the first check, so at least one passes after whatever
        // the caller just did.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            Steps(1);
            // The dialogs are looked for first, so an open one is reported even if the player's
            // move flag is set.
            if (Dialogs().IsExistDialog(GameOverDialog::kName)) return Rest::GameOver;
            if (Dialogs().IsExistDialog(SecondChanceDialog::kName)) return Rest::SecondChance;
            GamePlayDialog& screen = game->Screen();
            // The flag alone is not enough: the screen must have finished starting up and have no
            // delayed call pending, or a drag could land in the middle of a sequence.
            if (game->GetPlayer().UserCanMove && screen.StartUpDone() &&
                scene.Delays().PendingCount(screen) == 0) {
                return Rest::Move;
            }
        }
        return Rest::TimedOut;
    }
    void Drag(std::int32_t posIndex, std::int32_t columns) {
        const CanvasScaler canvas = touchManager->ScreenCanvas();
        // The finger moves in screen pixels while the block width is in canvas units, so one
        // column is the width times the canvas's pixels per unit.
        const float pixelsPerColumn =
            static_cast<float>(game->GetConstant().BlockWidth) * canvas.PixelsPerUnit();
        // The callback runs a frame whenever the drag asks for one, so the touch manager sees the
        // finger on its way. A missing view is reported without ending the helper.
        EXPECT_TRUE(FingerDrag(game->Screen(), touches, canvas, pixelsPerColumn, posIndex,
                               static_cast<float>(columns), [this] { Steps(1); }))
            << "no view at " << posIndex;
    }
    // Plays moves until the board overflows (or the game over comes); false when it never does.
    bool PlayUntilOverflow(int maxMoves) {
        // Only an offered second chance counts as success. Game over, a timeout, no move to pick
        // and maxMoves used up all return false.
        for (int moves = 0; moves < maxMoves; ++moves) {
            const std::optional<MoveData> move = PickMove(game->GetBlocks(), false);
            if (!move) return false;
            Drag(move->PosIndex, move->Columns);
            const Rest rest = RunUntilRest();
            if (rest == Rest::SecondChance) return true;
            if (rest != Rest::Move) return false;
        }
        return false;
    }

    void Steps(int frames) { test::StepFrames(loop, frames); }
    template <class Condition>
    bool StepUntil(Condition condition, double seconds) {
        // The condition is tested between frames until it holds or the time is up; the result
        // tells which, so callers have to check it.
        return test::StepFramesUntil(loop, condition, seconds);
    }
    // Looked up from the current game on each call. A reference kept by a test is good only until
    // the game is reset or relaunched.
    SceneManagerDialog& Dialogs() { return test::DialogsOf(*game); }
    void OpenSecondChanceOffer() { test::OpenSecondChanceOffer(loop, scene, *game); }
    // A finger down on the button's centre, held a frame, lifted.
    void Tap(const char* dialog, const char* button) {
        Node* shown = Dialogs().ShownDialog(dialog);
        // A fatal check in a helper leaves only the helper, so the calling test runs on after a
        // failed tap and its own checks must cope with that.
        ASSERT_NE(shown, nullptr) << dialog;
        Node* node = shown->Find(button);
        ASSERT_NE(node, nullptr) << button;
        const Vec2 centre = node->WorldPosition();
        const CanvasScaler canvas = touchManager->ScreenCanvas();
        // The button's centre is in world units and the touch source takes pixels, hence the
        // conversion through the canvas.
        touches.SetTouch(0, {canvas.ToPixelX(centre.x), canvas.ToPixelY(centre.y)});
        // The touch must be seen by the loop while it is down, and the lift needs a frame of its
        // own; without the last step the button would not yet have heard of it.
        Steps(2);
        touches.LiftTouch(0);
        Steps(1);
    }
    void Press(const char* dialog, const char* button) {
        Node* shown = Dialogs().ShownDialog(dialog);
        ASSERT_NE(shown, nullptr) << dialog;
        Node* node = shown->Find(button);
        ASSERT_NE(node, nullptr) << button;
        // Calls the button directly, with no finger and no frame in between, so what the click
        // does at once can be checked on the next line. Tap is the one that also tests the way
        // through the touch input.
        node->GetComponent<DialogButton>()->Click();
    }

    std::string sceneVersion_;
    // The game's own tables, as the app reads them.
    std::optional<AssetFolder> assets = AssetFolder::Locate();
    // Reads the assets when called, not when created. If no asset folder was located, each table
    // is reported as absent.
    std::function<std::optional<std::string>(std::string_view)> dataTables =
        [this](std::string_view name) -> std::optional<std::string> {
        return assets ? assets->ReadDataTable(name) : std::nullopt;
    };
    // The order of the members matters: the loop is built on the scene, and the game, which refers
    // to nearly all of them, stands last so that it would be destroyed first.
    MemoryLogger logged;
    AppLifecycle lifecycle;
    Scene scene;
    FrameLoop loop{scene};
    MemoryKeyValueStore store;
    // Time of day stands still unless a test advances it, however many frames are run.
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
    // The score is set by hand to skip the play. The store starts without a best score, so 12000
    // must become the best.
    game->GetPlayer().SetCurScore(12000);
    game->Screen().ShowGameOverEff();
    ASSERT_TRUE(StepUntil([&] { return Dialogs().IsExistDialog(GameOverDialog::kName); }, 3.0));
    // The finished board must leave the store soon after the dialog appears, so that a later start
    // does not resume a game that is over.
    ASSERT_TRUE(
        StepUntil([&] { return !game->LocalData().HaveData(Blocks::kBlocksDataKey); }, 0.3));
    EXPECT_EQ(game->GetPlayer().GetBestScore(), 12000);
    // The button appears some time after the dialog itself, so the dialog being there is not
    // enough to press it.
    ASSERT_TRUE(StepUntil(
        [&] {
            return Dialogs().ShownDialog(GameOverDialog::kName)->Find("btnAgain")->ActiveSelf();
        },
        5.0));
    Press(GameOverDialog::kName, "btnAgain");
    // No frame has run since the press: closing the dialog and resetting the score must happen
    // within the click. Only the new board's start-up takes time.
    EXPECT_FALSE(Dialogs().IsExistDialog(GameOverDialog::kName));
    EXPECT_EQ(game->GetPlayer().GetCurScore(), 0);
    EXPECT_TRUE(StepUntil([&] { return game->GetPlayer().UserCanMove; }, 20.0));
}

TEST_F(GameAssemblyTest, AFingerOnNoThanksDeclinesAndTheBoardBelowIsNotTouched) {
    // Stops the test if the offer could not be opened; a fatal failure inside the helper would
    // otherwise not end it.
    ASSERT_NO_FATAL_FAILURE(OpenSecondChanceOffer());
    SceneManagerDialog& dialogs = Dialogs();
    Tap(SecondChanceDialog::kName, "content/btnNoThx");
    EXPECT_FALSE(dialogs.IsExistDialog(SecondChanceDialog::kName));
    EXPECT_FALSE(game->GetPlayer().IsSecondChanceUsed());
    // The finger landed on a dialog that covers the board, so a block on the move would mean that
    // the touch went through to it.
    EXPECT_FALSE(game->GetPlayer().IsBlockMoving);
    // Declining ends the game: the game-over dialog follows the grey-out.
    EXPECT_TRUE(StepUntil([&] { return dialogs.IsExistDialog(GameOverDialog::kName); }, 3.0));
}

TEST_F(GameAssemblyTest, TakingTheSecondChanceClosesTheOfferAndPlayGoesOn) {
    ASSERT_NO_FATAL_FAILURE(OpenSecondChanceOffer());
    SceneManagerDialog& dialogs = Dialogs();
    Press(SecondChanceDialog::kName, "content/btnPlayOn");
    EXPECT_FALSE(dialogs.IsExistDialog(SecondChanceDialog::kName));
    EXPECT_TRUE(game->GetPlayer().IsSecondChanceUsed());
    // Taking the offer must also leave its result in the game's status, beside the player's own
    // mark.
    EXPECT_EQ(game->GetConstant().GameStatusData.videoReward, "success");
    EXPECT_TRUE(StepUntil([&] { return game->GetPlayer().UserCanMove; }, 20.0));
    EXPECT_FALSE(Dialogs().IsExistDialog(GameOverDialog::kName));
}

TEST_F(GameAssemblyTest, ComingBackFromTheBackgroundOnALaterDayAdvancesTheLoginDay) {
    ASSERT_TRUE(StepUntil([&] { return game->GetPlayer().UserCanMove; }, 20.0));
    ASSERT_EQ(game->GetPlayer().GetLoginDay(), 0);
    constexpr std::int64_t kDayMs = 86'400'000;
    // Two days and one second later, so the login day must go from 0 straight to 2 in a single
    // return.
    clock.Advance(2 * kDayMs + 1000);
    lifecycle.SetPaused(true);
    EXPECT_EQ(game->GetPlayer().GetLoginDay(), 0) << "going to the background changes nothing";
    lifecycle.SetPaused(false);
    EXPECT_EQ(game->GetPlayer().GetLoginDay(), 2);
    // The new day must be in the store as well as in memory, so that it is there at the next
    // start.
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

// A first-time player, from the tutorial's hand to the next game.
class FirstRoundTest : public GameAssemblyTest {
protected:
    // Leaves the tutorial's mark out of the store, so the game starts as it does for a new player.
    FirstRoundTest() : GameAssemblyTest(false) {}
};

TEST_F(FirstRoundTest, TutorialThenPlayToOverflowTakeTheSecondChanceThenDeclineAndPlayAgain) {
    // The reference is good for the whole test, because playing again starts a new round within
    // the same GameAssembly.
    Player& player = game->GetPlayer();
    ASSERT_EQ(RunUntilRest(), Rest::Move);
    ASSERT_TRUE(player.IsInGuide());
    for (int step = 0; step < 4; ++step) {
        const auto data = player.GetGuideStepData(step);
        ASSERT_TRUE(data.has_value()) << step;
        // A step gives a start and a target position; the difference of their columns is the
        // signed distance to drag.
        Drag(data->first, Blocks::GetLieByPos(data->second) - Blocks::GetLieByPos(data->first));
        ASSERT_EQ(RunUntilRest(), Rest::Move) << "step " << step;
    }
    ASSERT_FALSE(player.IsInGuide());
    const std::int32_t tutorialScore = player.GetCurScore();
    EXPECT_GT(tutorialScore, 0);

    // Random rows now, played without clearing on purpose until the top row fills.
    ASSERT_TRUE(PlayUntilOverflow(200)) << game->GetBlocks().GetBlocksDataText();
    EXPECT_EQ(game->GetBlocks().GetHangNum(), 10);
    std::vector<BlockRecordPtr> middle;
    // With eight cells to a row, positions 24 to 55 are rows 3 to 6. The records themselves are
    // kept, so that a block can be recognised later wherever it stands.
    for (int pos = 3 * 8; pos < 7 * 8; ++pos) {
        if (BlockRecordPtr record = game->GetBlocks().GetBlockDataByIndex(pos)) {
            middle.push_back(record);
        }
    }
    // With nothing collected, the later check that these blocks are gone would pass without
    // testing anything.
    ASSERT_FALSE(middle.empty());
    Steps(30);  // the offer settles in before the finger lands
    Tap(SecondChanceDialog::kName, "content/btnPlayOn");
    EXPECT_FALSE(Dialogs().IsExistDialog(SecondChanceDialog::kName));
    ASSERT_EQ(RunUntilRest(), Rest::Move);
    EXPECT_EQ(store.GetString("SECONDCHANCE_USED"), "yes");
    EXPECT_LT(game->GetBlocks().GetHangNum(), 10);
    // The whole board is searched, not just rows 3 to 6, because a block that survived might have
    // moved to another row.
    for (int pos = 0; pos < kBoardCells; ++pos) {
        const BlockRecordPtr record = game->GetBlocks().GetBlockDataByIndex(pos);
        EXPECT_TRUE(!record || std::find(middle.begin(), middle.end(), record) == middle.end())
            << "a block of rows 3 to 6 is still on the board at " << pos;
    }
    const std::int32_t slidesBeforeSecondChance = game->GetConstant().GameStatusData.SlideNumber;

    // Play goes on, to the next overflow; this time the offer is declined.
    ASSERT_TRUE(PlayUntilOverflow(200)) << game->GetBlocks().GetBlocksDataText();
    EXPECT_GT(game->GetConstant().GameStatusData.SlideNumber, slidesBeforeSecondChance);
    // Taken before the offer is declined, while the board is still the one that overflowed, to
    // compare with the new game's board and best score.
    const std::string lastBoard = game->GetBlocks().GetBlocksDataText();
    const std::int32_t finalScore = player.GetCurScore();
    Steps(30);  // the offer settles in before the finger lands
    Tap(SecondChanceDialog::kName, "content/btnNoThx");
    EXPECT_FALSE(Dialogs().IsExistDialog(SecondChanceDialog::kName));
    // The rows gray from the top, then the game-over dialog: 1.8 s.
    ASSERT_EQ(RunUntilRest(3.0), Rest::GameOver);
    ASSERT_TRUE(StepUntil(
        [&] {
            return Dialogs().ShownDialog(GameOverDialog::kName)->Find("btnAgain")->ActiveSelf();
        },
        5.0));
    // One game has been played on a fresh store, so its final score must be the best.
    EXPECT_EQ(player.GetBestScore(), finalScore);
    Tap(GameOverDialog::kName, "btnAgain");
    EXPECT_FALSE(Dialogs().IsExistDialog(GameOverDialog::kName));

    ASSERT_EQ(RunUntilRest(), Rest::Move);
    EXPECT_EQ(player.GetCurScore(), 0);
    // The count of slides starts again with the new game, which is what lets the last check expect
    // exactly 1.
    EXPECT_EQ(game->GetConstant().GameStatusData.SlideNumber, 0);
    EXPECT_NE(game->GetBlocks().GetBlocksDataText(), lastBoard);
    EXPECT_LT(game->GetBlocks().GetHangNum(), 10);
    EXPECT_FALSE(player.IsInGuide()) << "the tutorial is played once";
    // The new game takes moves.
    const std::optional<MoveData> move = PickMove(game->GetBlocks(), true);
    ASSERT_TRUE(move.has_value());
    Drag(move->PosIndex, move->Columns);
    // Where the move leads does not matter here, only that the game comes to rest again.
    EXPECT_NE(RunUntilRest(), Rest::TimedOut);
    EXPECT_EQ(game->GetConstant().GameStatusData.SlideNumber, 1);
}

TEST_F(GameAssemblyTest, GameClosedMidGameResumesTheSameBoardScoreAndSlides) {
    ASSERT_EQ(RunUntilRest(), Rest::Move);
    for (int moves = 0; moves < 5; ++moves) {
        const std::optional<MoveData> move = PickMove(game->GetBlocks(), true);
        ASSERT_TRUE(move.has_value());
        Drag(move->PosIndex, move->Columns);
        ASSERT_EQ(RunUntilRest(), Rest::Move);
    }
    // Read at rest, after the fifth move has played out, so the text describes a settled board
    // that can be compared after the relaunch.
    const std::string board = game->GetBlocks().GetBlocksDataText();
    const std::int32_t score = game->GetPlayer().GetCurScore();
    ASSERT_EQ(game->GetConstant().GameStatusData.SlideNumber, 5);

    Relaunch();
    ASSERT_EQ(RunUntilRest(), Rest::Move);
    EXPECT_EQ(game->GetBlocks().GetBlocksDataText(), board);
    EXPECT_EQ(game->GetPlayer().GetCurScore(), score);
    EXPECT_EQ(game->GetConstant().GameStatusData.SlideNumber, 5);
    // The views stand where the restored board has its blocks.
    for (int pos = 0; pos < kBoardCells; ++pos) {
        // View and record must both be there or both be missing, so a block without a picture and
        // a picture without a block each fail.
        EXPECT_EQ(game->Screen().GetBlockItemByPosIndex(pos) != nullptr,
                  game->GetBlocks().GetBlockDataByIndex(pos) != nullptr)
            << pos;
    }
}

// The soak tests' player plays through the touch input and, turning the second chance down,
// reaches the game-over dialog.
TEST_F(GameAssemblyTest, AutoPlayerPlaysAGameToItsEnd) {
    // The bot is a component in the scene, so it acts as the frames are stepped, and it gets the
    // same touch source and manager as the tests' own drags.
    scene.CreateNode("AutoPlayer")
        .AddComponent<AutoPlayer>(game->GetBlocks(), game->GetPlayer(), game->GetConstant(),
                                  game->Screen(), Dialogs(), touches, *touchManager);
    // Ten slides within two minutes show early that the bot really plays; the long wait below is
    // then for the end of the game alone.
    ASSERT_TRUE(
        StepUntil([&] { return game->GetConstant().GameStatusData.SlideNumber >= 10; }, 120.0));
    ASSERT_TRUE(StepUntil([&] { return Dialogs().IsExistDialog(GameOverDialog::kName); }, 1200.0));
    EXPECT_TRUE(
        StepUntil([&] { return !game->LocalData().HaveData(Blocks::kBlocksDataKey); }, 0.5));
}

// Scene version 2, where achievements are on.
class AchievementsTest : public GameAssemblyTest {
protected:
    // The tutorial is marked as done, so the play that follows starts on an ordinary board.
    AchievementsTest() : GameAssemblyTest(true, "2") {}

    // The banner on show over the board: its title and number, or empty.
    std::string Banner() {
        // The tips node may not exist, and the loop then does not run and the result is empty.
        // Children with another name are passed over, and the first banner found gives a text such
        // as "KEEP SCORING 5".
        Node* tips = scene.Find("AchievementTips");
        for (std::size_t i = 0; tips != nullptr && i < tips->ChildCount(); ++i) {
            Node& banner = *tips->Child(i);
            if (banner.Name() != "tipBoard(Clone)") continue;
            return banner.FindComponent<Label>("title")->Text() + " " +
                   banner.FindComponent<Label>("num")->Text();
        }
        return {};
    }
};

TEST_F(AchievementsTest, AScoringRunOfFiveIsAnnouncedAndTheGameOverBoardRatesTheGame) {
    ASSERT_EQ(RunUntilRest(), Rest::Move);
    // A reference, not a copy, so the loop's condition sees the run grow after each move. Play
    // stops as soon as it reaches 5, or after 80 moves.
    const GameStatus& status = game->GetConstant().GameStatusData;
    for (int moves = 0; moves < 80 && status.StepScore < 5; ++moves) {
        const std::optional<MoveData> move = PickMove(game->GetBlocks(), true);
        ASSERT_TRUE(move.has_value());
        Drag(move->PosIndex, move->Columns);
        ASSERT_EQ(RunUntilRest(), Rest::Move) << "move " << moves;
    }
    // Fatal, because the banner and the dialog's row below are both expected to show exactly 5.
    ASSERT_EQ(status.StepScore, 5) << "the bot never scored five moves in a row";
    // The banner is on its way in as the player moves again.
    EXPECT_EQ(Banner(), "KEEP SCORING 5");

    game->Screen().ShowGameOverEff();
    ASSERT_TRUE(StepUntil([&] { return Dialogs().IsExistDialog(GameOverDialog::kName); }, 3.0));
    Node& dialog = *Dialogs().ShownDialog(GameOverDialog::kName);
    // Waits until the dialog has come as far as its button before reading the rows.
    ASSERT_TRUE(StepUntil([&] { return dialog.Find("btnAgain")->ActiveSelf(); }, 5.0));
    Node& rows = *dialog.Find("achievementGroup");
    // The row is picked by its index below, so the count is checked first; index 3 is the fourth
    // of the five.
    ASSERT_EQ(rows.ChildCount(), 5u);
    Node& keepScoring = *rows.Child(3);
    EXPECT_EQ(keepScoring.FindComponent<Label>("title")->Text(), "KEEP SCORING");
    EXPECT_EQ(keepScoring.FindComponent<Label>("num")->Text(), "5");
    // Rated from the shipped table: a run of five beats a good share of games.
    EXPECT_TRUE(keepScoring.Find("percent")->ActiveSelf());
    // The label has to begin with a number, since std::stoi throws on text that does not; whatever
    // follows the digits is ignored.
    EXPECT_GT(std::stoi(keepScoring.FindComponent<Label>("percent")->Text()), 0);
    EXPECT_NE(keepScoring.FindChild("achievementEff(Clone)"), nullptr);
}

}  // namespace
}  // namespace slidefall
