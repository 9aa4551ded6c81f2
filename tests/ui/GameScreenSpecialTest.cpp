// Special blocks in a clear, through the real game screen: the gold block's replayed clear with
// its colour strike, and the bronze block's split of the block above it.
#include "GameScreenFixture.h"
#include "models/GameStatus.h"

namespace slidefall {
namespace {

constexpr std::int32_t kGold = 3;
constexpr std::int32_t kBronze = 2;

TEST_F(GameScreenTest, GoldClearIsReplayedWithItsEffectAndStrikesTheMostCommonColour) {
    // Row 0 holds a gold block; the other green block waits in row 1.
    SaveBoard({{4, 0, 1, kGold}, {3, 4, 2}, {1, 14, 3}, {2, 8, 2}});
    Boot();
    const double moved = DragAt(14, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);

    EXPECT_EQ(Status().SpecialGoldShake, 1);
    EXPECT_EQ(Status().SpecialGold, 1);
    const auto strikes = Log().Named("ShowClearSpecialEffGold");
    ASSERT_EQ(strikes.size(), 1u) << Log().Summary();
    EXPECT_EQ(strikes[0].args, nlohmann::json({0, {8}}));
    // Gold 4 × 2, then 3 and 1 in the row, then the struck green pair without a row factor.
    const auto scores = Log().Named("ShowScoreEff");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].args, nlohmann::json({8 + 3 + 1 + 2, 0}));
    EXPECT_EQ(harness->GetPlayer().GetCurScore(), 14);
    // The drop, the replay's drop wait, then the clear wait grown by the strike and the effect.
    ExpectAt(scores[0].time, moved, {0.17, 0.17, 0.25 + 0.1 + 0.7});
    EXPECT_TRUE(harness->CheckRest().empty());
}

TEST_F(GameScreenTest, GoldSplitIsShownWithTheLongBlocksItCuts) {
    // The gold block's row clears; its effect splits the four waiting in row 1 into ones.
    SaveBoard({{4, 0, 1, kGold}, {3, 4, 2}, {1, 14, 3}, {4, 8, 5}});
    Boot([](GameHarness& game) { game.GetConstant().SpecialGoldEffWeight = "0:1:0"; });
    DragAt(14, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);

    const auto splits = Log().Named("ShowClearSpecialEffGoldSplit");
    ASSERT_EQ(splits.size(), 1u) << Log().Summary();
    EXPECT_EQ(splits[0].args, nlohmann::json({0, {8}}));
    EXPECT_EQ(Status().SpecialGold, 1);
    const auto failures = harness->CheckRest();
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(GameScreenTest, BronzeClearSplitsTheBlockAboveItAndReplacesItsView) {
    // The block to be split carries a prop marker, which its pieces inherit: rising random rows
    // may bring other yellow blocks, and later clears may take the pieces, so they are counted
    // when the split shows.
    constexpr std::int32_t kMarker = 7;
    SaveBoard({{2, 0, 1, kBronze}, {4, 2, 2}, {1, 6, 3}, {1, 14, 4}, {3, 8, 5, 0, 0, kMarker}});
    Boot();
    DragAt(14, 1.0f);
    for (int frame = 0; frame < 600 && Log().Named("ShowClearSpecialEffBronze").empty(); ++frame) {
        harness->StepFrame();
    }
    const auto splits = Log().Named("ShowClearSpecialEffBronze");
    ASSERT_EQ(splits.size(), 1u) << Log().Summary();
    EXPECT_EQ(splits[0].args[0], 0);
    EXPECT_EQ(splits[0].args[1][0][0], 8);
    // The yellow three-cell block is now two yellow blocks of one and two cells.
    std::vector<std::int32_t> lengths;
    for (int pos = 0; pos < kBoardCells; ++pos) {
        const BlockRecordPtr record = Board().GetBlockDataByIndex(pos);
        if (record && record->Prop == kMarker) {
            EXPECT_EQ(record->Color, 5);
            lengths.push_back(record->Length);
        }
    }
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(lengths, (std::vector<std::int32_t>{1, 2}));

    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
    EXPECT_EQ(Status().SpecialBronze, 1);
    // Bronze 2 × 2, then 4, 1 and 1.
    EXPECT_EQ(Log().Named("ShowScoreEff").at(0).args, nlohmann::json({4 + 4 + 1 + 1, 0}));
    const auto failures = harness->CheckRest();
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// Regression: in the first layout nothing replaced the views of split blocks, so a view went on
// showing the block the split had removed.
TEST_F(GameScreenTest, BronzeSplitInTheFirstLayoutLeavesNoStaleView) {
    // The bronze block clears in row 1 and splits the block under it, which stays where it is.
    SaveBoard({{3, 0, 5}, {4, 4, 2}, {2, 8, 1, kBronze}, {4, 10, 2}, {1, 14, 3}, {1, 22, 4}});
    HarnessOptions options;
    options.sceneVersion = "1";
    Boot(options);
    DragAt(22, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
    ASSERT_EQ(Status().SpecialBronze, 1);
    const auto failures = harness->CheckRest();
    EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
}  // namespace slidefall
