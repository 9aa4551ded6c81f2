// The game screen across a game: overflow and the end of a game, a game closed and reopened, the
// moves without new rows, and views repaired from the board.
#include <nlohmann/json.hpp>

#include "GameScreenFixture.h"
#include "engine/Log.h"
#include "models/GameStatus.h"

namespace slidefall {
namespace {

// Nine rows of two-cell blocks at the left edge: the top one slides right without falling, and the
// row that move brings fills the top row.
std::vector<BlockSpec> NineRowTower() {
    std::vector<BlockSpec> tower;
    for (int row = 0; row < 9; ++row) tower.push_back({2, row * 8, 1 + row % 5});
    return tower;
}

std::size_t BlockCount(const Blocks& blocks) {
    std::size_t count = 0;
    for (int pos = 0; pos < kBoardCells; ++pos) count += blocks.GetBlockDataByIndex(pos) ? 1 : 0;
    return count;
}

TEST_F(GameScreenTest, OverflowWithTheSecondChanceOffersItAndSavesTheGame) {
    SaveBoard(NineRowTower());
    Boot();
    EXPECT_EQ(Log().Count("ShowDeadWarning"), 1u);
    store.Delete("GAME_STATUS");
    const double moved = DragAt(64, 1.0f);
    EXPECT_EQ(harness->RunUntilRest(), RunResult::SecondChanceOffered);

    const auto offers = Log().Named("CreateDialog");
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].args, nlohmann::json({"SecondChanceDialog"}));
    ExpectAt(offers[0].time, moved, {0.2 + 0.03});
    EXPECT_EQ(Log().Count("PlaySound", {"game_over", 0}), 1u);
    EXPECT_TRUE(Status().continueShould);
    EXPECT_TRUE(Status().videoReady);
    EXPECT_EQ(Board().GetHangNum(), 10);
    // Board and statistics are in the store, so the offer survives the app being closed.
    EXPECT_EQ(store.GetString("BLOCKS_DATA"), Board().GetBlocksDataText());
    const auto saved = nlohmann::json::parse(store.GetString("GAME_STATUS"));
    EXPECT_TRUE(saved.at("continueShould").get<bool>());
    EXPECT_TRUE(saved.at("videoReady").get<bool>());
    EXPECT_FALSE(harness->GetPlayer().UserCanMove);
}

TEST_F(GameScreenTest, OverflowWithoutTheSecondChanceGraysRowsTopDownThenOpensGameOver) {
    SaveBoard(NineRowTower());
    Boot([](GameHarness& game) { game.GetConstant().SecondChanceEnabled = false; });
    const double moved = DragAt(64, 1.0f);
    EXPECT_EQ(harness->RunUntilRest(), RunResult::GameOver);

    const double start = Stepped(moved, {0.2 + 0.03});
    EXPECT_NEAR(Log().Find("PlaySound", {"gameOver", 0})->time, start, 1e-6);
    EXPECT_NEAR(Log().Named("PauseBgm").at(0).time, start, 1e-6);
    EXPECT_TRUE(Status().continueShould);
    EXPECT_FALSE(Status().videoReady);
    // Row 10 - n turns gray n × 0.15 s after the start, the top row first.
    for (int n = 1; n <= 10; ++n) {
        const int row = 10 - n;
        for (const Request& gray : Log().Named("ShowBlockItemGrayEff")) {
            if (gray.args[0].get<int>() / 8 != row) continue;
            EXPECT_NEAR(gray.time, Stepped(start, {n * 0.15}), 1e-6) << "row " << row;
        }
    }
    EXPECT_EQ(Log().Count("ShowBlockItemGrayEff"), BlockCount(Board()));
    const Request* dialog = Log().Find("CreateDialog", {"GameOverDialog"});
    ASSERT_NE(dialog, nullptr);
    EXPECT_NEAR(dialog->time, Stepped(start, {1.8}), 1e-6);
    EXPECT_EQ(Log().Count("CallAds", {"ins"}), 1u);
    EXPECT_EQ(Log().Count("CallAds", {"sp"}), 1u);
}

TEST_F(GameScreenTest, GrantedSecondChanceClearsRowsThreeToSixAndPlaysOn) {
    SaveBoard(NineRowTower());
    Boot();
    DragAt(64, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::SecondChanceOffered);
    // The offer closes itself once the advertisement has been watched.
    harness->Dialogs().DestroyDialog("SecondChanceDialog");
    const double granted = harness->Time();
    harness->Screen().SecondChanceResult({{"success", true}});
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);

    EXPECT_EQ(Log().Count("ShowSecondChanceClearHangEff", {100}), 1u);
    // The band calls back 0.5 s + SecondChanceClearEffTime later; the clear sound goes then.
    const Request* cleared = Log().Find("PlaySound", {"clear_1", 0});
    ASSERT_NE(cleared, nullptr);
    EXPECT_NEAR(cleared->time, Stepped(granted, {0.5 + 0.7}), 1e-6);
    EXPECT_TRUE(harness->GetPlayer().IsSecondChanceUsed());
    EXPECT_EQ(Status().videoReward, "success");
    EXPECT_TRUE(harness->GetConstant().AFData.video_reward);
    EXPECT_LT(Board().GetHangNum(), 10);
    EXPECT_EQ(Log().Count("ShowScoreEff"), 0u) << "the second chance scores nothing";
    const auto failures = harness->CheckRest();
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(GameScreenTest, SecondChanceWithoutTheRewardEndsTheGame) {
    SaveBoard(NineRowTower());
    Boot();
    DragAt(64, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::SecondChanceOffered);
    harness->Dialogs().DestroyDialog("SecondChanceDialog");
    harness->Screen().SecondChanceResult({});
    EXPECT_EQ(harness->RunUntilRest(), RunResult::GameOver);
    EXPECT_EQ(Status().videoReward, "fail");
    EXPECT_FALSE(harness->GetPlayer().IsSecondChanceUsed());
}

TEST_F(GameScreenTest, GameClosedAfterTwelveMovesReopensWhereItStopped) {
    Boot();
    int moves = 0;
    for (int attempt = 0; moves < 12 && attempt < 50; ++attempt) {
        const std::optional<MoveData> move = PickMove(Board(), true);
        ASSERT_TRUE(move.has_value());
        DragAt(move->PosIndex, static_cast<float>(move->Columns));
        ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
        moves = Status().SlideNumber;
    }
    ASSERT_EQ(moves, 12);
    const std::string board = Board().GetBlocksDataText();
    const std::int32_t score = harness->GetPlayer().GetCurScore();
    harness.reset();

    // Only what was flushed survives the app being closed.
    store = store.Relaunched();
    Boot();
    EXPECT_EQ(Status().SlideNumber, 12);
    EXPECT_EQ(harness->GetPlayer().GetCurScore(), score);
    EXPECT_EQ(Board().GetBlocksDataText(), board);
    // Resolved once from the restored position: a settled board, nothing falls, rises or clears.
    EXPECT_EQ(Log().Count("ShowStartAnim"), 0u);
    EXPECT_EQ(Log().Count("PlaySound", {"blockUp", 0}), 0u);
    EXPECT_EQ(Log().Count("ShowScoreEff"), 0u);
    EXPECT_TRUE(harness->CheckRest().empty());
}

TEST_F(GameScreenTest, DamagedSavedBoardStartsAFreshGame) {
    // Text that is no board at all, then two blocks on top of each other: neither is a board the
    // game could have saved, and neither may reach the board.
    store.SetString("BLOCKS_DATA", "[[4,1,0,0,0,0],");
    Boot();
    EXPECT_EQ(Log().Count("ShowStartAnim"), 1u);
    ASSERT_FALSE(harness->Logged().lines.empty());
    EXPECT_EQ(harness->Logged().lines[0].message.rfind("saved board ignored", 0), 0u);
    EXPECT_EQ(Board().GetHangNum(), 2);
    EXPECT_TRUE(harness->CheckRest().empty());
    SaveBoard({{4, 0}, {2, 2}});
    harness.reset();
    Boot();
    EXPECT_EQ(Log().Count("ShowStartAnim"), 1u);
    EXPECT_TRUE(harness->CheckRest().empty());
}

// A refused saved game used to be replaced by a new one without a word; it is told once, at the
// start of the new game, and only then.
TEST_F(GameScreenTest, ADamagedSaveIsToldOnceAtTheStartOfTheNewGame) {
    struct Case {
        const char* what;
        std::optional<std::string> saved;
        std::size_t notices;
    };
    const std::vector<Case> cases = {
        {"no saved game", std::nullopt, 0},
        {"a good board", BoardText({{4, 0}, {2, 4}}), 0},
        {"text that is no board", "[[4,1,0,0,0,0],", 1},
        {"two blocks in one cell", BoardText({{4, 0}, {2, 2}}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = MemoryKeyValueStore();
        if (c.saved) store.SetString("BLOCKS_DATA", *c.saved);
        Boot();
        const auto notices = Log().Named("ShowNotice");
        ASSERT_EQ(notices.size(), c.notices);
        if (c.notices == 0) continue;
        EXPECT_EQ(notices[0].args[0], "Your last game could not be restored");
        ASSERT_EQ(Log().Count("ShowStartAnim"), 1u);
        EXPECT_EQ(notices[0].time, Log().Named("ShowStartAnim")[0].time)
            << "with the new game's opening";
        harness->Screen().RestartGame(true);
        ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
        EXPECT_EQ(Log().Count("ShowNotice"), 1u) << "a restart has nothing to tell";
        harness.reset();
        Boot();
        EXPECT_EQ(Log().Count("ShowNotice"), 0u) << "nor the next launch";
    }
}

TEST_F(GameScreenTest, RemainingStepsWithoutNewRowsSurviveARestartOfTheApp) {
    GameStatus status;
    status.DWAD_REMAINING_STEP = 2;
    store.SetString("GAME_STATUS", nlohmann::json(status).dump());
    SaveBoard({{4, 0}, {2, 5}, {2, 8}, {1, 12}});
    Boot();
    // Raised by one at start-up and counted down by the restoring resolution.
    EXPECT_EQ(Status().DWAD_REMAINING_STEP, 2);
    EXPECT_EQ(Log().Count("AddReadyBgIceEff", {false}), 1u);

    const int rowsBefore = Board().GetHangNum();
    for (int move = 0; move < 2; ++move) {
        DragAt(move == 0 ? 8 : 9, move == 0 ? 1.0f : -1.0f);
        ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
    }
    EXPECT_EQ(Status().DWAD_REMAINING_STEP, 0);
    EXPECT_EQ(Log().Count("PlaySound", {"blockUp", 0}), 0u);
    EXPECT_EQ(Board().GetHangNum(), rowsBefore);
    EXPECT_EQ(Log().Count("RemoveReadyBgIceEff", {true}), 1u);

    DragAt(8, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
    EXPECT_EQ(Log().Count("PlaySound", {"blockUp", 0}), 1u);
}

// The first beat of a restored game settles the board: its views used to be made from the board
// as that beat left it, so the rise or the drops then moved views already standing at their end.
TEST_F(GameScreenTest, SavedBoardNotAtRestRestoresWithEveryViewOnItsBlock) {
    struct Case {
        const char* what;
        std::vector<BlockSpec> board;
        std::size_t iceViews;  // views given the frozen look when the board is shown
    };
    const std::vector<Case> cases = {
        {"one row, so a row rises at once", {{2, 0}, {1, 5}}, 0},
        {"a block above a hole falls", {{4, 0}, {2, 5}, {2, 10}, {1, 16}}, 0},
        {"a full row clears, its frozen block kept", {{4, 0, 1, 0, 2}, {4, 4}, {2, 8}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = MemoryKeyValueStore();
        SaveBoard(c.board);
        Boot();
        const auto failures = harness->CheckRest();
        EXPECT_TRUE(failures.empty()) << failures.front();
        // A fall whose view was missing would have the views made again at the end.
        EXPECT_EQ(Log().Count("RemoveBlockItemGrayEff"), 0u);
        std::size_t iceViews = 0;
        for (const Request& ice : Log().Named("AddIceEff")) iceViews += ice.args[1] == false;
        EXPECT_EQ(iceViews, c.iceViews);
    }
}

TEST_F(GameScreenTest, DropOfABlockWithoutAViewRebuildsTheViewsFromTheBoard) {
    SaveBoard({{4, 0}, {2, 5}, {2, 8}});
    Boot();
    // A block the screen never saw, high above row 0's free cell.
    auto stray = std::make_shared<BlockRecord>(BlockRecord{1, 2, 47, 0, 0, 0});
    Board().GetBlocksData()[47] = stray;
    Board().UpdateMap();
    ASSERT_EQ(harness->Screen().GetBlockItemByPosIndex(47), nullptr);

    DragAt(8, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
    EXPECT_NE(harness->Screen().GetBlockItemByPosIndex(stray->Pos), nullptr);
    EXPECT_GT(Log().Count("RemoveBlockItemGrayEff"), 0u);
    const auto failures = harness->CheckRest();
    EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
}  // namespace slidefall
