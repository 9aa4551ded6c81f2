// The props through the real game screen: the offer on a block and its split, the long blocks'
// split, the second chance that splits them, and rewards that fail, never answer or are cut off
// by a relaunch. Times are stepped game seconds.
#include "GameScreenFixture.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "input/SyntheticTouchSource.h"
#include "manager/ManagerAd.h"
#include "models/TurnResolver.h"
#include "ui/BlockItem.h"
#include "ui/effects/SceneEffectController.h"
#include "ui/harness/RecordingEffectController.h"

namespace slidefall {
namespace {

using RewardAnswer = RecordingAds::RewardAnswer;

// Singles stacked in column 0 up to row `top`: nine rows put the board in danger, ten overflow it.
std::vector<BlockSpec> Column0Up(std::int32_t top) {
    std::vector<BlockSpec> column;
    for (std::int32_t row = 0; row <= top; ++row) column.push_back({1, row * 8, 2});
    return column;
}

// A board in danger with a block of four in row 5 (cells 42 to 45) over three empty cells; row 0
// lacks exactly the three cells its pieces fall into.
std::vector<BlockSpec> DangerWithBlockOfFour() {
    std::vector<BlockSpec> board = Column0Up(8);
    for (std::int32_t row = 0; row <= 4; ++row) board.push_back({1, row * 8 + 2, 3});
    board.push_back({1, 1, 4});
    board.push_back({2, 6, 5});
    board.push_back({4, 42, 1});
    return board;
}

std::int32_t LongBlocks(Blocks& blocks) {
    std::int32_t count = 0;
    for (std::int32_t pos = 0; pos < kBoardCells; ++pos) {
        const BlockRecordPtr record = blocks.GetBlockDataByIndex(pos);
        if (record && record->Length >= 3) ++count;
    }
    return count;
}

class GameScreenPropsTest : public GameScreenTest {
protected:
    static HarnessOptions WithProps() {
        HarnessOptions options;
        options.tunables = {{"B421Switch", "1"}, {"B43221Switch", "1"}};
        return options;
    }
    void BootWithProps(const std::vector<BlockSpec>& board) {
        SaveBoard(board);
        Boot(WithProps());
    }
    // The board in danger with its block of four, shown by the game's own effects.
    void BootWithTheGamesOwnEffects() {
        SaveBoard(DangerWithBlockOfFour());
        HarnessOptions options = WithProps();
        options.realEffects = true;
        Boot(options);
    }
    RecordingEffectController& Effects() { return harness->Effects(); }
    GamePlayDialog& Screen() { return harness->Screen(); }
    void ExpectAtRestAndPlayable() {
        ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest) << Log().Summary();
        EXPECT_TRUE(harness->GetPlayer().UserCanMove);
        const std::vector<std::string> failures = harness->CheckRest();
        EXPECT_TRUE(failures.empty()) << failures.front();
        EXPECT_FALSE(Effects().IsMaskShowing());
    }
};

TEST_F(GameScreenPropsTest, TheOfferedBlockOfFourSplitsIntoSinglesThatFallAndClearARow) {
    BootWithProps(DangerWithBlockOfFour());
    ASSERT_TRUE(Effects().IsB421EffShowing());
    EXPECT_EQ(Log().Count("AddB421Eff", {42}), 1u) << Log().Summary();
    EXPECT_EQ(Status().b421_Count, 1);

    const double pressed = harness->Time();
    Screen().OnB421AdClk();
    EXPECT_TRUE(Status().b421_Clk);
    EXPECT_FALSE(Effects().IsB421EffShowing());
    EXPECT_EQ(Log().Count("ShowRewardVideo", {"b421"}), 1u);
    // The reward completed at once: the prop is granted and the block is lifted over the mask.
    EXPECT_TRUE(Status().b421_Use);
    EXPECT_EQ(Status().b421_SlideNumber, Status().SlideNumber);
    EXPECT_EQ(Log().Count("AddReadyBgIceEff", {true}), 1u);
    EXPECT_EQ(Log().Count("AddHighLightEff", {42}), 1u);
    EXPECT_FALSE(harness->GetPlayer().UserCanMove);

    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest) << Log().Summary();
    const auto splits = Since(pressed, "ShowClearBlockEff");
    ASSERT_FALSE(splits.empty());
    ExpectAt(splits.front().time, pressed, {B421LiftWaits().Total()});
    EXPECT_EQ(Since(pressed, "ShowShakeEff").size(), 1u);
    // Row 0 filled by the three fallen singles and cleared; the fourth stays on its stack.
    EXPECT_EQ(Since(pressed, "ShowScoreEff").size(), 1u);
    EXPECT_EQ(Status().RemoveNumber, 1);
    EXPECT_EQ(LongBlocks(Board()), 0);
    // The prop's own settle counted one of the held-back rows.
    EXPECT_EQ(Status().DWAD_REMAINING_STEP, harness->GetConstant().B421NotAddBlockStep);
    ExpectAtRestAndPlayable();
}

TEST_F(GameScreenPropsTest, TheBlockOfFourHeldBackTwoMovesOfRows) {
    BootWithProps(DangerWithBlockOfFour());
    Screen().OnB421AdClk();
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
    for (const bool rises : {false, false, true}) {
        const std::size_t risenBefore = Log().Count("PlaySound", {"blockUp", 0});
        const auto move = PickMove(Board(), false);
        ASSERT_TRUE(move);
        DragAt(move->PosIndex, static_cast<float>(move->Columns));
        ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
        EXPECT_EQ(Log().Count("PlaySound", {"blockUp", 0}) > risenBefore, rises)
            << "move " << Status().SlideNumber;
    }
    EXPECT_EQ(Log().Count("RemoveReadyBgIceEff", {true}), 1u);
}

TEST_F(GameScreenPropsTest, WithoutABlockOfFourAboveRowZeroTheGrantChangesNoBlock) {
    std::vector<BlockSpec> board = Column0Up(8);
    board.push_back({4, 2, 1});
    BootWithProps(board);
    EXPECT_FALSE(Effects().IsB421EffShowing());
    std::string boardBefore;
    Board().GetBlocksDataText(boardBefore);

    Screen().B421Result({{"success", true}});
    EXPECT_TRUE(Status().b421_Use);
    EXPECT_EQ(Log().Count("AddReadyBgIceEff", {true}), 1u);
    EXPECT_EQ(Status().DWAD_REMAINING_STEP, harness->GetConstant().B421NotAddBlockStep);
    std::string boardAfter;
    Board().GetBlocksDataText(boardAfter);
    EXPECT_EQ(boardAfter, boardBefore);
    EXPECT_EQ(Log().Count("AddBlackMaskEff"), 0u);
    ExpectAtRestAndPlayable();
}

TEST_F(GameScreenPropsTest, EveryLongBlockSplitsEachAtItsOwnTimeTopRowFirst) {
    std::vector<BlockSpec> board = Column0Up(8);
    board.push_back({4, 2, 1});   // row 0
    board.push_back({3, 10, 3});  // row 1
    board.push_back({4, 18, 4});  // row 2
    board.push_back({3, 27, 5});  // row 3
    BootWithProps(board);
    ASSERT_TRUE(harness->Dialogs().IsExistDialog("B43221Dialog"));
    const double pressed = harness->Time();
    Screen().OnB43221AdClk(Status().SlideNumber);
    EXPECT_TRUE(Status().DWAD_CLICK);
    EXPECT_FALSE(harness->Dialogs().IsExistDialog("B43221Dialog"));
    EXPECT_EQ(Log().Count("ShowRewardVideo", {"b43221"}), 1u);
    EXPECT_TRUE(Status().DWAD_USE);
    EXPECT_EQ(Log().Count("AddBlackMaskEff"), 1u);
    // Visited from the top: row 3 is the first lifted, row 0 the fourth.
    const std::int32_t order[] = {27, 18, 10, 2};
    for (const std::int32_t slot : order) EXPECT_EQ(Log().Count("AddHighLightEff", {slot}), 1u);

    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest) << Log().Summary();
    const auto splits = Since(pressed, "ShowClearBlockEff");
    ASSERT_GE(splits.size(), 4u);
    for (std::int32_t n = 1; n <= 4; ++n) {
        const auto at = std::find_if(splits.begin(), splits.end(), [&](const Request& request) {
            return request.args[0] == order[n - 1];
        });
        ASSERT_NE(at, splits.end()) << "slot " << order[n - 1];
        ExpectAt(at->time, pressed, {B43221LiftWaits(n).Total()});
    }
    // The first and the fourth shake the screen.
    EXPECT_EQ(Since(pressed, "ShowShakeEff").size(), 2u);
    EXPECT_EQ(LongBlocks(Board()), 0);
    ExpectAtRestAndPlayable();
}

TEST_F(GameScreenPropsTest, WithNoLongBlockTheMaskGoesAndTheBoardComesBack) {
    BootWithProps(Column0Up(8));
    Screen().B43221Result({{"success", true}});
    EXPECT_TRUE(Status().DWAD_USE);
    EXPECT_TRUE(harness->GetPlayer().UserCanMove);
    ExpectAtRestAndPlayable();
}

TEST_F(GameScreenPropsTest, TheSecondChanceWithLongBlocksClearsTheTopRowThenSplitsThem) {
    std::vector<BlockSpec> board = Column0Up(9);
    board.push_back({4, 2, 1});
    board.push_back({3, 12, 4});
    SaveBoard(board);
    harness = std::make_unique<GameHarness>(store, WithProps());
    ASSERT_EQ(harness->RunUntilRest(), RunResult::SecondChanceOffered) << Log().Summary();

    const double granted = harness->Time();
    // What the offer does with a completed video: it closes and hands the reward on.
    harness->Dialogs().DestroyDialog("SecondChanceDialog");
    Screen().SecondChanceResult({{"success", true}});
    EXPECT_EQ(Status().videoReward, "success");
    EXPECT_EQ(harness->GetConstant().SecondChanceHangStart, 9);
    EXPECT_EQ(harness->GetConstant().SecondChanceHangNum, 1);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest) << Log().Summary();

    // The top row's block clears first; then the long blocks are lifted, the higher first.
    const auto cleared = Since(granted, "ShowClearBlockEff");
    ASSERT_GE(cleared.size(), 3u);
    EXPECT_EQ(cleared[0].args[0], 72);
    const auto lifted = Since(granted, "AddHighLightEff");
    ASSERT_EQ(lifted.size(), 2u);
    EXPECT_EQ(lifted[0].args[0], 12);
    EXPECT_EQ(lifted[1].args[0], 2);
    EXPECT_GT(lifted[0].time, cleared[0].time);
    for (std::int32_t pos = 72; pos < 80; ++pos) EXPECT_TRUE(Board().IsEmpty(pos)) << pos;
    EXPECT_TRUE(Status().DWAD_USE);
    EXPECT_EQ(LongBlocks(Board()), 0);
    ExpectAtRestAndPlayable();
}

TEST_F(GameScreenPropsTest, AFailedRewardChangesNothingAndGivesTheBoardBack) {
    BootWithProps(DangerWithBlockOfFour());
    harness->Ads().SetRewardAnswer(RewardAnswer::Fail);
    std::string before;
    Board().GetBlocksDataText(before);
    Screen().OnB421AdClk();
    EXPECT_TRUE(harness->GetPlayer().UserCanMove);
    EXPECT_TRUE(Status().b421_Clk);
    EXPECT_FALSE(Status().b421_Use);
    EXPECT_EQ(Status().DWAD_REMAINING_STEP, 0);
    std::string after;
    Board().GetBlocksDataText(after);
    EXPECT_EQ(after, before);
    ExpectAtRestAndPlayable();
}

TEST_F(GameScreenPropsTest, ARewardThatNeverAnswersFailsAfterThirtySecondsOfRealTime) {
    BootWithProps(DangerWithBlockOfFour());
    harness->Ads().SetRewardAnswer(RewardAnswer::Never);
    Screen().OnB421AdClk();
    const double asked = harness->GetScene().Clock().UnscaledTime();
    // The game stands still meanwhile, as under a full-screen advertisement.
    harness->GetScene().Clock().SetTimeScale(0.0);
    while (harness->GetScene().Clock().UnscaledTime() < asked + ManagerAd::kRewardTimeout - 0.1) {
        harness->StepFrame();
        ASSERT_FALSE(harness->GetPlayer().UserCanMove);
    }
    harness->StepSeconds(0.2);
    EXPECT_TRUE(harness->GetPlayer().UserCanMove);
    EXPECT_FALSE(Status().b421_Use);
    // An answer after the timeout is stale.
    harness->Ads().CompleteReward();
    EXPECT_FALSE(Status().b421_Use);
    harness->GetScene().Clock().SetTimeScale(1.0);
    ExpectAtRestAndPlayable();
}

TEST_F(GameScreenPropsTest, ARelaunchMidPropResumesAConsistentPlayableBoard) {
    struct Case {
        const char* name;
        RewardAnswer answer;
        double secondsBeforeClosing;
    };
    const Case cases[] = {
        {"while the video plays", RewardAnswer::Never, 1.0},
        {"while the block is lifted", RewardAnswer::Complete, 0.5},
        {"while the pieces fall", RewardAnswer::Complete, B421LiftWaits().Total() + 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = MemoryKeyValueStore{};
        BootWithProps(DangerWithBlockOfFour());
        harness->Ads().SetRewardAnswer(c.answer);
        Screen().OnB421AdClk();
        harness->StepSeconds(c.secondsBeforeClosing);
        harness.reset();
        Boot(WithProps());
        ExpectAtRestAndPlayable();
        // The offer was taken: it is not made again in this game.
        EXPECT_FALSE(Effects().IsB421EffShowing());
        EXPECT_TRUE(Status().b421_Clk);
    }
}

TEST_F(GameScreenPropsTest, TheGoldCountdownsEndTurnsEveryGoldBlockCommonAndDropsTheOffer) {
    std::vector<BlockSpec> board = DangerWithBlockOfFour();
    board.push_back({1, 3, 1, SpecialGold});
    board.push_back({1, 11, 1, SpecialGold});  // stacked on the first
    BootWithProps(board);
    ASSERT_TRUE(Effects().IsB421EffShowing());
    // On from here, so the end of the boot's settle left the gold blocks alone.
    harness->GetConstant().SpecialGoldCountDownSwitch = true;

    Screen().SpecialGoldEffCountDownEnd(true);
    for (const std::int32_t pos : {3, 11}) {
        EXPECT_EQ(Board().GetBlockDataByIndex(pos)->Special, 0) << pos;
    }
    // Every view was made again: the offer went with its view.
    EXPECT_FALSE(Effects().IsB421EffShowing()) << Log().Summary();
    ExpectAtRestAndPlayable();
}

TEST_F(GameScreenPropsTest, ATapOnTheOfferAsksForItsVideoWithTheGamesOwnEffects) {
    BootWithTheGamesOwnEffects();
    ASSERT_TRUE(harness->SceneEffects()->IsB421EffShowing());
    harness->Ads().SetRewardAnswer(RewardAnswer::Never);
    harness->Touches().SetTouch(0, harness->ScreenPointOf(42));
    harness->StepFrame();
    harness->Touches().LiftTouch(0);
    harness->StepFrames(2);
    EXPECT_TRUE(Status().b421_Clk);
    EXPECT_EQ(Log().Count("ShowRewardVideo", {"b421"}), 1u) << Log().Summary();
    EXPECT_FALSE(harness->SceneEffects()->IsB421EffShowing());
    EXPECT_EQ(Status().SlideNumber, 0) << "the tap moved no block";
}

TEST_F(GameScreenPropsTest, TheLiftedBlockGrowsOverTheMaskAndComesBackBeforeItSplits) {
    BootWithTheGamesOwnEffects();
    BlockItem* offered = Screen().GetBlockItemByPosIndex(42);
    ASSERT_NE(offered, nullptr);
    Node& node = offered->GetNode();
    const Vec2 home = node.Position();
    Screen().OnB421AdClk();
    EXPECT_EQ(node.Parent()->Name(), "effGroup");
    harness->StepSeconds(0.25);
    EXPECT_NEAR(node.Scale().x, 1.3f, 1e-4);
    EXPECT_NEAR(node.Position().x, home.x * 1.3f, 1e-2);
    harness->StepSeconds(0.1 + 0.8);
    EXPECT_NEAR(node.Scale().x, 1.0f, 0.02);
}

}  // namespace
}  // namespace slidefall
