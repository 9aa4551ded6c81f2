/*
 * Plays seeded games through GameHarness with the scene's real effects running, and checks that
 * effects and board agree. The tests advance by frames, by seconds or until the game rests, then
 * read effect items, nodes found by scene path and the game's own counters. The opening rest comes
 * first in the tests that touch or drag, because the new game's sweep has to finish before the
 * board is handed over. NextMove supplies legal slides to the two tests that drag blocks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "input/SyntheticTouchSource.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "store/MemoryKeyValueStore.h"
#include "ui/BlockItem.h"
#include "ui/GamePlayDialog.h"
#include "ui/effects/EffectController.h"
#include "ui/effects/SceneEffectController.h"
#include "ui/harness/GameHarness.h"

namespace slidefall {
namespace {

// The seed fixes the game, so a test meets the same board on each run. With realEffects on,
// SceneEffects() is expected to give a controller; the first test asserts that before using it.
HarnessOptions WithRealEffects(std::uint64_t seed) {
    HarnessOptions options;
    options.seed = seed;
    options.realEffects = true;
    options.recordRequests = false;
    return options;
}

TEST(GameEffectsTest, ANewGameOpensWithTheTileSweepAndHandsTheBoardOverOnce) {
    MemoryKeyValueStore store;
    GameHarness game(store, WithRealEffects(3));
    SceneEffectController* effects = game.SceneEffects();
    ASSERT_NE(effects, nullptr);
    game.StepFrames(3);
    // Three frames in, the sweep is still on show with its 80 items out. After the rest the same
    // 80 must be idle in the pool, so an item that was neither returned nor kept on the board
    // would show up in the counts.
    EXPECT_EQ(effects->BoardEffItems().size(), 80u);
    ASSERT_EQ(game.RunUntilRest(), RunResult::Rest);
    EXPECT_TRUE(effects->BoardEffItems().empty());
    EXPECT_EQ(effects->BoardEffItemPool()->IdleCount(), 80u);
    Node* boardBg = game.GetScene().Find("GamePlayDialog/blockGroupBg");
    ASSERT_NE(boardBg, nullptr);
    EXPECT_TRUE(boardBg->ActiveSelf());
    EXPECT_TRUE(game.CheckRest().empty());
}

TEST(GameEffectsTest, TheIceTipOverARealBlockClosesOnATap) {
    MemoryKeyValueStore store;
    GameHarness game(store, WithRealEffects(5));
    ASSERT_EQ(game.RunUntilRest(), RunResult::Rest);
    BlockItem* item = nullptr;
    // The loop stops at the first cell that yields a view, since a cell may hold none.
    for (std::int32_t pos = 0; pos < kBoardCells && item == nullptr; ++pos)
        item = game.Screen().GetBlockItemByPosIndex(pos);
    ASSERT_NE(item, nullptr);
    EffectController& effects = *game.SceneEffects();
    effects.ShowIceTipEff(*item);
    const auto tipShown = [&game] {
        return game.GetScene().Find("GamePlayDialog/effGroup/IceTip(Clone)") != nullptr;
    };
    game.StepFrame();
    ASSERT_TRUE(tipShown());
    game.Touches().SetTouch(0, {20.0f, 20.0f});  // the top corner of the screen, off the board
    // The finger is held for a frame before it lifts, so the press and the release are seen in
    // separate frames.
    game.StepFrame();
    game.Touches().LiftTouch(0);
    game.StepFrames(2);
    EXPECT_FALSE(tipShown());
}

// A move for the game: the hint's when it has one, else the first block that can slide, to the
// far end of its reach.
std::optional<std::pair<std::int32_t, std::int32_t>> NextMove(Blocks& blocks) {
    // The pair is a board position and a signed count of columns, positive to the right. The hint
    // already carries both values.
    if (const auto tip = blocks.GetClearTip()) return std::make_pair(tip->PosIndex, tip->Columns);
    for (std::int32_t pos = 0; pos < kBoardCells; ++pos) {
        const BlockRecordPtr record = blocks.GetBlockDataByIndex(pos);
        // Cells without a record, and records whose Special is 4, give no move.
        if (!record || record->Special == 4) continue;
        const EdgeIndex edge = blocks.GetEdgeIndex(*record);
        const std::int32_t column = pos % 8;
        // The board is eight columns wide. Position 10 is column 2, so a right edge of 5 gives a
        // slide of 3; if the right edge is 2 as well, a left edge of 0 gives -2.
        if (edge.Right != column) return std::make_pair(pos, edge.Right - column);
        if (edge.Left != column) return std::make_pair(pos, edge.Left - column);
    }
    return std::nullopt;
}

// The tip stayed up across two moves while the player dragged under it. Its mask takes every
// finger: drags under it move nothing, it stays until a tap on it, and the closing tap does not
// reach the block beneath; then the board plays again.
TEST(GameEffectsTest, TheIceTipStaysUntilATapOnItsMaskAndTheBoardTakesNoFingerMeanwhile) {
    MemoryKeyValueStore store;
    GameHarness game(store, WithRealEffects(5));
    ASSERT_EQ(game.RunUntilRest(), RunResult::Rest);
    std::optional<std::pair<std::int32_t, std::int32_t>> move = NextMove(game.GetBlocks());
    ASSERT_TRUE(move.has_value());
    BlockItem* item = game.Screen().GetBlockItemByPosIndex(move->first);
    ASSERT_NE(item, nullptr);
    game.SceneEffects()->ShowIceTipEff(*item);
    const auto tipShown = [&game] {
        return game.GetScene().Find("GamePlayDialog/effGroup/IceTip(Clone)") != nullptr;
    };
    // Reads the live counter on each call, so later checks can be held against the value saved in
    // before.
    const auto slides = [&game] { return game.GetConstant().GameStatusData.SlideNumber; };
    const std::int32_t before = slides();
    // Drag returns true here although no block slides, so its result does not prove a move. The
    // slide counter does.
    ASSERT_TRUE(game.Drag(move->first, static_cast<float>(move->second)));
    game.StepSeconds(10.0);
    EXPECT_EQ(slides(), before) << "the board took a drag under the tip";
    EXPECT_TRUE(tipShown()) << "only a tap closes the tip";

    // The tap lands on the very block that was dragged, so a touch passing through the mask would
    // press it. IsBlockMoving is read while the finger is still down.
    game.Touches().SetTouch(0, game.ScreenPointOf(move->first));
    game.StepFrame();
    EXPECT_FALSE(game.GetPlayer().IsBlockMoving) << "the closing tap pressed the block";
    game.Touches().LiftTouch(0);
    game.StepFrames(2);
    EXPECT_FALSE(tipShown());
    EXPECT_EQ(slides(), before);

    // The board has not changed since the move was chosen, so the same drag is still legal and
    // must now count exactly once.
    ASSERT_TRUE(game.Drag(move->first, static_cast<float>(move->second)));
    EXPECT_EQ(slides(), before + 1);
}

TEST(GameEffectsTest, MovesPlayWithEveryEffectOnShowAndTheBoardStaysInStep) {
    MemoryKeyValueStore store;
    GameHarness game(store, WithRealEffects(11));
    ASSERT_EQ(game.RunUntilRest(), RunResult::Rest);
    if (game.GetBlocks().GetClearTip()) {
        // Idle long enough for the hint: it points at a real block view.
        game.StepSeconds(game.GetConstant().ClearTipTimeMax + 0.5);
        EXPECT_TRUE(game.SceneEffects()->IsShowingClearTip());
    }
    int moves = 0;
    // The loop may end early, when no slide is left or the game does not come to rest after one.
    // The check after it demands at least six completed moves, so an early end cannot pass
    // unnoticed.
    for (; moves < 60; ++moves) {
        const auto move = NextMove(game.GetBlocks());
        if (!move) break;
        ASSERT_TRUE(game.Drag(move->first, static_cast<float>(move->second)));
        if (game.RunUntilRest() != RunResult::Rest) break;
        // Checked after each move, so a mismatch is reported at the move that caused it and not at
        // the end of the game.
        const auto failures = game.CheckRest();
        ASSERT_TRUE(failures.empty()) << failures.front();
        EXPECT_FALSE(game.SceneEffects()->IsShowingClearTip()) << "the hint goes with a move";
    }
    EXPECT_GT(moves, 5);
    EXPECT_GT(game.GetConstant().GameStatusData.RemoveNumber, 0);
}

}  // namespace
}  // namespace slidefall
