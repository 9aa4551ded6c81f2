// Move resolution through the real game screen: drops, clears, scoring, combos, clear types and
// the rows a move brings, with the stepped times of each step.
#include "GameScreenFixture.h"

namespace slidefall {
namespace {

TEST_F(GameScreenTest, MoveThatNeitherDropsNorClearsStillRaisesOneRow) {
    SaveBoard({{4, 0}, {2, 5}, {2, 8}});
    Boot();
    const auto nextRow = harness->Screen().ReadyBlocksData().front();
    const double moved = DragAt(8, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);

    EXPECT_EQ(Status().SlideNumber, 1);
    ASSERT_EQ(Log().Count("PlaySound", {"blockUp", 0}), 1u) << Log().Summary();
    const Request* userMove = Log().Find("PlaySound", {"userMove", 0});
    const Request* blockUp = Log().Find("PlaySound", {"blockUp", 0});
    ASSERT_NE(userMove, nullptr);
    EXPECT_DOUBLE_EQ(userMove->time, moved);
    EXPECT_DOUBLE_EQ(blockUp->time, moved);
    EXPECT_EQ(Board().GetHangNum(), 3);
    for (const BlockRecordPtr& record : nextRow) {
        EXPECT_EQ(Board().GetBlockDataByIndex(record->Pos), record) << "cell " << record->Pos;
    }
    EXPECT_EQ(Log().Count("ShowScoreEff"), 0u);
    EXPECT_TRUE(harness->CheckRest().empty());
}

TEST_F(GameScreenTest, OneClearedRowScoresLengthTimesUnitPerBlock) {
    // Row 0 lacks its last cell; the single block in row 1 slides over it and falls in.
    SaveBoard({{4, 0}, {3, 4}, {1, 14}, {2, 8}});
    Boot();
    const double moved = DragAt(14, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);

    const auto scores = Log().Named("ShowScoreEff");
    ASSERT_EQ(scores.size(), 1u) << Log().Summary();
    EXPECT_EQ(scores[0].args, nlohmann::json({8, 0}));
    // The drop takes DownAnimTime + 0.01 s, then the clear waits ClearWaitTime.
    ExpectAt(scores[0].time, moved, {0.16 + 0.01, 0.25});
    EXPECT_EQ(harness->GetPlayer().GetCurScore(), 8);
    const auto updates = Since(scores[0].time, "UpdateScoreUi");
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates[0].args, nlohmann::json({true}));
    ExpectAt(updates[0].time, scores[0].time, {0.5});
    EXPECT_EQ(Log().Count("PlaySound", {"clear_1", 0}), 1u);
    EXPECT_EQ(Log().Count("ShowComboEff"), 0u);
    EXPECT_EQ(Status().RemoveNumber, 1);
    EXPECT_EQ(Status().clearTypeA, 1);
    EXPECT_EQ(harness->Screen().StepScore(), 1);
    EXPECT_TRUE(harness->CheckRest().empty());
}

TEST_F(GameScreenTest, TwoRowsInOneClearStepDoubleTheSecondRow) {
    // The slid block falls into row 0 and the block resting on it completes row 1.
    SaveBoard({{4, 0}, {3, 4}, {4, 8}, {2, 12}, {1, 14}, {2, 22}});
    Boot();
    DragAt(14, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);

    const auto scores = Log().Named("ShowScoreEff");
    ASSERT_EQ(scores.size(), 1u) << Log().Summary();
    EXPECT_EQ(scores[0].args, nlohmann::json({8 + 8 * 2, 0}));
    EXPECT_EQ(harness->GetPlayer().GetCurScore(), 24);
    EXPECT_EQ(Log().Count("ShowComboEff", {1}), 1u);
    EXPECT_EQ(Log().Count("PlaySound", {"clear_1", 0}), 1u);
    EXPECT_EQ(Status().RemoveNumber, 2);
    EXPECT_EQ(Status().ComboNumber, 1);
    EXPECT_EQ(Status().clearTypeA, 1);
    EXPECT_EQ(Status().clearTypeC, 1);
}

TEST_F(GameScreenTest, EachClearedBlockIsToldItsOwnScoreWithItsRowsFactor) {
    SaveBoard({{4, 0}, {3, 4}, {4, 8}, {2, 12}, {1, 14}, {2, 22}});
    Boot();
    DragAt(14, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);

    // Row 0 as it cleared: the four, the three and the slid one; row 1, doubled: the four and
    // the two twos. Each block's length times the unit of 1, times its row's factor.
    std::vector<std::pair<std::int32_t, std::int32_t>> told;
    for (const Request& clear : Log().Named("ShowClearBlockEff")) {
        EXPECT_TRUE(clear.args[1].get<bool>());
        told.emplace_back(clear.args[0].get<std::int32_t>(), clear.args[2].get<std::int32_t>());
    }
    EXPECT_EQ(told, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                        {0, 4}, {4, 3}, {7, 1}, {8, 8}, {12, 4}, {14, 4}}));
}

TEST_F(GameScreenTest, CascadeRestartsTheRowFactorAndKeepsCountingTheCombo) {
    // Row 1 clears first; the block above row 0's hole then falls two rows and clears row 0.
    SaveBoard({{3, 0}, {4, 4}, {4, 8}, {3, 12}, {1, 22}, {1, 19}});
    Boot();
    const double moved = DragAt(22, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);

    const auto scores = Log().Named("ShowScoreEff");
    ASSERT_EQ(scores.size(), 2u) << Log().Summary();
    EXPECT_EQ(scores[0].args, nlohmann::json({8, 0}));
    EXPECT_EQ(scores[1].args, nlohmann::json({8, 0}));
    ExpectAt(scores[0].time, moved, {0.16 + 0.01, 0.25});
    // The second step: DownEndWaitTime, the drop, the clear wait.
    ExpectAt(scores[1].time, scores[0].time, {0.02, 0.16 + 0.01, 0.25});
    EXPECT_EQ(harness->GetPlayer().GetCurScore(), 16);
    const auto sounds = SoundsSince(moved);
    const std::vector<std::string> clears = [&] {
        std::vector<std::string> found;
        for (const auto& sound : sounds) {
            if (sound.starts_with("clear_")) found.push_back(sound);
        }
        return found;
    }();
    EXPECT_EQ(clears, (std::vector<std::string>{"clear_1", "clear_2"}));
    const auto combos = Log().Named("ShowComboEff");
    ASSERT_EQ(combos.size(), 1u);
    EXPECT_EQ(combos[0].args, nlohmann::json({1}));
    EXPECT_GE(combos[0].time, scores[1].time - 1e-9);
    EXPECT_EQ(Status().ComboNumber, 1);
}

TEST_F(GameScreenTest, IceBlockInAClearedRowStaysAndDoublesTheStepScore) {
    SaveBoard({{4, 0, 1, 0, 2}, {3, 4}, {1, 14}});
    Boot();
    const BlockRecordPtr iced = Board().GetBlockDataByIndex(0);
    ASSERT_NE(iced, nullptr);
    DragAt(14, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);

    EXPECT_EQ(Log().Named("ShowScoreEff").at(0).args, nlohmann::json({8, 1}));
    EXPECT_EQ(harness->GetPlayer().GetCurScore(), 16);
    EXPECT_EQ(Status().RemoveFrozen, 1);
    EXPECT_EQ(Log().Count("ShowClearIceEff"), 1u);
    EXPECT_EQ(Log().Count("RemoveIceEff"), 1u);
    // Still on the board (one row higher after the rise), its ice broken.
    EXPECT_EQ(iced->Ice, 1);
    EXPECT_EQ(Board().GetBlockDataByIndex(iced->Pos), iced);
    EXPECT_EQ(Blocks::GetLieByPos(iced->Pos), 0);
    EXPECT_TRUE(harness->CheckRest().empty());
}

struct ClearTypeCase {
    const char* name;
    std::vector<BlockSpec> board;
    std::int32_t dragPos;
    float columns;
    std::int32_t a1, a2, b1, b2, c;
};

class ClearTypeTest : public GameScreenTest, public ::testing::WithParamInterface<ClearTypeCase> {};

TEST_P(ClearTypeTest, CountsTheWayTheMovedBlockTookPartInTheClear) {
    const ClearTypeCase& c = GetParam();
    SaveBoard(c.board);
    Boot();
    DragAt(c.dragPos, c.columns);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
    EXPECT_EQ(Status().clearTypeA, c.a1);
    EXPECT_EQ(Status().clearTypeA2, c.a2);
    EXPECT_EQ(Status().clearTypeB, c.b1);
    EXPECT_EQ(Status().clearTypeB2, c.b2);
    EXPECT_EQ(Status().clearTypeC, c.c);
}

INSTANTIATE_TEST_SUITE_P(
    GameScreen, ClearTypeTest,
    ::testing::Values(
        // The moved block falls one row into the row it completes.
        ClearTypeCase{"A1", {{4, 0}, {3, 4}, {1, 14}}, 14, 1.0f, 1, 0, 0, 0, 0},
        // It falls two rows.
        ClearTypeCase{"A2", {{4, 0}, {3, 4}, {1, 14}, {1, 22}}, 22, 1.0f, 0, 1, 0, 0, 0},
        // It stays in its row; the block it held falls one row, one fell two rows at boot.
        ClearTypeCase{
            "B1B2", {{3, 0}, {1, 5}, {1, 6}, {2, 19}, {2, 8}, {1, 14}}, 6, 1.0f, 0, 0, 1, 1, 0},
        // It makes another block fall and complete a row it is not part of.
        ClearTypeCase{"C", {{4, 0}, {2, 4}, {1, 7}, {2, 13}, {1, 22}}, 13, -1.0f, 0, 0, 0, 0, 1}),
    [](const ::testing::TestParamInfo<ClearTypeCase>& info) { return info.param.name; });

TEST_F(GameScreenTest, ClearThatEmptiesTheBoardCountsAnAllClearAndRefillsToTheTarget) {
    // At 100 points the board is refilled to three rows. The floating block falls at the restore
    // and completes the only row.
    SaveScore(100);
    SaveBoard({{4, 0}, {3, 4}, {1, 23}});
    Boot();
    EXPECT_EQ(Status().AllClearCount, 1);
    EXPECT_EQ(harness->GetPlayer().GetCurScore(), 100 + 8 * 4);
    EXPECT_EQ(Board().GetHangNum(), Board().GetMaxHangNumByScore(132));
    EXPECT_EQ(Board().GetMaxHangNumByScore(132), 3);
    EXPECT_EQ(Log().Count("PlaySound", {"blockUp", 0}), 3u);
}

TEST_F(GameScreenTest, LevelUpIsRequestedOnlyAtTheEndOfTheMove) {
    // At 192 points a cell scores 4 and the board is refilled to three rows; the clear of eight
    // cells reaches level 2.
    SaveScore(192);
    SaveBoard({{4, 0}, {3, 4}, {1, 14}, {2, 8}, {1, 16}});
    Boot();
    ASSERT_GT(Board().GetLevelScoreByLevel(2), 192);
    ASSERT_LE(Board().GetLevelScoreByLevel(2), 224);
    DragAt(14, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);

    const auto levelUps = Log().Named("ShowLevelUpEff");
    ASSERT_EQ(levelUps.size(), 1u) << Log().Summary();
    EXPECT_EQ(levelUps[0].args, nlohmann::json({2}));
    // After the score and after the last row of the move has risen.
    const auto rises = Log().Named("PlaySound");
    double lastRise = 0.0;
    for (const Request& sound : rises) {
        if (sound.args[0] == "blockUp") lastRise = sound.time;
    }
    EXPECT_GT(levelUps[0].time, Log().Named("ShowScoreEff").at(0).time);
    EXPECT_GT(levelUps[0].time, lastRise);
}

}  // namespace
}  // namespace slidefall
