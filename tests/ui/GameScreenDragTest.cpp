// Dragging through a real finger, the idle hint, stones, and the scripted tutorial played through
// the real controller.
#include <cstdlib>

#include "GameScreenFixture.h"
#include "engine/Node.h"
#include "engine/OffscreenTarget.h"
#include "input/SyntheticTouchSource.h"
#include "models/GameStatus.h"
#include "ui/BlockItem.h"
#include "ui/harness/RecordingEffectController.h"

namespace slidefall {
namespace {

struct HalfColumnCase {
    float columns;
    std::int32_t expectColumn;
};

TEST_F(GameScreenTest, DragReleasedBetweenColumnsSnapsToTheNearestAwayFromZero) {
    const HalfColumnCase cases[] = {{0.5f, 4}, {-0.5f, 2}, {0.4f, 3}, {1.6f, 5}};
    for (const auto& c : cases) {
        store.DeleteAll();
        SaveBoard({{1, 0}, {2, 3}, {1, 7}, {1, 8}});
        Boot();
        const BlockRecordPtr block = Board().GetBlockDataByIndex(3);
        BlockItem* view = harness->Screen().GetBlockItemByPosIndex(3);
        const float startX = view->GetNode().Position().x;
        DragAt(3, c.columns);
        ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
        EXPECT_EQ(Blocks::GetLieByPos(block->Pos), c.expectColumn) << c.columns;
        if (c.expectColumn == 3) {
            EXPECT_EQ(Status().SlideNumber, 0) << c.columns;
            EXPECT_FLOAT_EQ(view->GetNode().Position().x, startX);
        } else {
            EXPECT_EQ(Status().SlideNumber, 1) << c.columns;
        }
        EXPECT_TRUE(harness->CheckRest().empty());
    }
}

// A click on a block whose press and release come one frame apart is a drag of no length: it
// moves nothing, and the next drag is taken as a move.
TEST_F(GameScreenTest, ADragOfNoLengthMovesNothingAndLocksNothing) {
    SaveBoard({{1, 0}, {2, 3}, {1, 7}, {1, 8}});
    Boot();
    for (const int heldFrames : {1, 2}) {
        harness->Touches().SetTouch(0, harness->ScreenPointOf(3));
        harness->StepFrames(heldFrames);
        harness->Touches().LiftTouch(0);
        harness->StepFrames(2);
        EXPECT_EQ(Status().SlideNumber, 0);
        EXPECT_FALSE(harness->GetPlayer().IsBlockMoving) << heldFrames;
        EXPECT_TRUE(harness->GetPlayer().UserCanMove);
        const auto failures = harness->CheckRest();
        EXPECT_TRUE(failures.empty()) << failures.front();
    }
    DragAt(3, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
    EXPECT_EQ(Status().SlideNumber, 1);
}

TEST_F(GameScreenTest, StoneOnlyShakes) {
    SaveBoard({{2, 0, 1, 4}, {2, 4}, {2, 8}});
    Boot([](GameHarness& game) { game.GetConstant().StoneSwitch = true; });
    ASSERT_EQ(Board().GetBlockDataByIndex(0)->Special, 4);
    DragAt(0, 2.0f);
    harness->StepFrames(30);
    // Shaken at the press and again at the begin of the drag; never moved.
    EXPECT_EQ(Log().Count("ShowBlockShakeEff", {0}), 2u);
    EXPECT_EQ(Status().SlideNumber, 0);
    EXPECT_EQ(Board().GetBlockDataByIndex(0)->Special, 4);
    EXPECT_FALSE(harness->GetPlayer().IsBlockMoving);
    EXPECT_TRUE(harness->GetPlayer().UserCanMove);
}

TEST_F(GameScreenTest, HintAppearsAfterSevenIdleSeconds) {
    SaveBoard({{4, 0}, {3, 4}, {1, 14}, {2, 8}});
    Boot();
    // A move that clears nothing; the idle time starts when it has been resolved.
    DragAt(8, 1.0f);
    while (!harness->GetPlayer().UserCanMove) harness->StepFrame();
    const double rest = harness->Time();
    harness->StepSeconds(6.9);
    EXPECT_EQ(Log().Count("ShowClearTip"), 0u);
    harness->StepSeconds(0.2);
    const auto tips = Log().Named("ShowClearTip");
    ASSERT_EQ(tips.size(), 1u) << Board().GetBlocksDataText();
    // Seven seconds counted in frames of 1/60 s.
    EXPECT_NEAR(tips[0].time, rest + 7.0, kFrame + 1e-6);
    EXPECT_EQ(Status().GuideTime, 1);
    // It points at a slide that clears a row.
    const auto tip = Board().GetClearTip();
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(tips[0].args, nlohmann::json({tip->PosIndex, tip->Columns, 0, tip->PosIndex}));
    // A drag hides it and restarts the idle time.
    DragAt(tip->PosIndex, static_cast<float>(tip->Columns));
    EXPECT_GE(Log().Count("HideClearTip"), 1u);
    EXPECT_FALSE(harness->Effects().IsShowingClearTip());
}

TEST_F(GameScreenTest, SecondFingerIsIgnoredWhileABlockIsHeld) {
    // Two blocks in row 1, each free to slide.
    SaveBoard({{4, 0}, {4, 4}, {1, 8}, {1, 13}});
    Boot();
    const BlockRecordPtr held = Board().GetBlockDataByIndex(8);
    const BlockRecordPtr other = Board().GetBlockDataByIndex(13);
    SyntheticTouchSource& touches = harness->Touches();
    const Vec2 first = harness->ScreenPointOf(8);
    const Vec2 second = harness->ScreenPointOf(13);
    touches.SetTouch(0, first);
    harness->StepFrame();
    ASSERT_TRUE(harness->GetPlayer().IsBlockMoving);
    // The second finger lands on the other block and slides two columns: block views switch
    // multi-touch off, so neither block follows it.
    touches.SetTouch(1, second);
    harness->StepFrame();
    touches.SetTouch(1, {second.x + 2.0f * harness->PixelsPerColumn(), second.y});
    harness->StepFrame();
    EXPECT_EQ(harness->Touches().Touches().size(), 2u);
    touches.LiftTouch(1);
    harness->StepFrame();
    // The first finger drags its block one column and lets go.
    touches.SetTouch(0, {first.x + harness->PixelsPerColumn(), first.y});
    harness->StepFrame();
    touches.LiftTouch(0);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
    EXPECT_EQ(Status().SlideNumber, 1);
    EXPECT_EQ(Blocks::GetLieByPos(held->Pos), 1);
    EXPECT_EQ(Blocks::GetLieByPos(other->Pos), 5);
}

TEST_F(GameScreenTest, OffscreenFrameShowsTheBlocksWhereTheBoardHasThem) {
    SaveBoard({{4, 0, 4}, {2, 8, 2}});
    Boot();
    const OffscreenTarget& frame = harness->RenderFrame();
    // Screen pixels of 1080 × 1920 map onto the frame at half size.
    const auto pixel = [&](int posIndex) {
        const Vec2 at = harness->ScreenPointOf(posIndex);
        return frame.PixelAt(static_cast<int>(at.x / 2.0f), static_cast<int>(at.y / 2.0f));
    };
    const auto differs = [](Rgba a, Rgba b) { return a.r != b.r || a.g != b.g || a.b != b.b; };
    EXPECT_TRUE(differs(pixel(0), pixel(70))) << "a block cell looks like an empty one";
    EXPECT_TRUE(differs(pixel(8), pixel(70)));
    EXPECT_TRUE(differs(pixel(0), pixel(8))) << "red and green blocks look alike";
    // The picture spans the whole block: the last of the four cells is drawn too.
    EXPECT_TRUE(differs(pixel(3), pixel(70)));
}

// The first-time player's scripted game: each step's block is dragged to its target, falls and
// completes a row; a wrong drag is undone.
TEST_F(GameScreenTest, TutorialPlaysItsScriptedDragsThroughTheController) {
    HarnessOptions options;
    options.skipTutorial = false;
    Boot(options);
    Player& player = harness->GetPlayer();
    ASSERT_TRUE(player.IsInGuide());
    EXPECT_GE(Log().Count("ShowGuideStepEff"), 1u);

    // A wrong drag of the first step's block snaps back and sends no move.
    const auto first = player.GetGuideStepData(0);
    ASSERT_TRUE(first.has_value());
    const BlockRecordPtr firstBlock = Board().GetBlockDataByIndex(first->first);
    ASSERT_NE(firstBlock, nullptr) << Board().GetBlocksDataText();
    const int wanted = Blocks::GetLieByPos(first->second) - Blocks::GetLieByPos(first->first);
    ASSERT_GE(std::abs(wanted), 2);
    DragAt(first->first, static_cast<float>(wanted > 0 ? wanted - 1 : wanted + 1));
    harness->StepFrames(30);
    EXPECT_EQ(Status().SlideNumber, 0);
    EXPECT_EQ(firstBlock->Pos, first->first);
    EXPECT_EQ(player.GetGuideStep(), 0);
    harness->StepSeconds(10.0);
    EXPECT_EQ(Log().Count("ShowClearTip"), 0u) << "no hint during the tutorial";

    std::vector<std::int32_t> clearedPerStep;
    std::vector<std::int32_t> heights;
    for (int step = 0; step < 4; ++step) {
        const auto data = player.GetGuideStepData(step);
        ASSERT_TRUE(data.has_value()) << step;
        ASSERT_EQ(player.GetGuideStep(), step);
        const BlockRecordPtr block = Board().GetBlockDataByIndex(data->first);
        ASSERT_NE(block, nullptr) << "step " << step << ": " << Board().GetBlocksDataText();
        const std::int32_t removedBefore = Status().RemoveNumber;
        const std::size_t scoresBefore = Log().Count("ShowScoreEff");
        DragAt(data->first, static_cast<float>(Blocks::GetLieByPos(data->second) -
                                               Blocks::GetLieByPos(data->first)));
        ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest) << "step " << step;
        EXPECT_GT(Status().RemoveNumber, removedBefore) << "step " << step;
        EXPECT_EQ(block->Pos, data->second) << "step " << step << ": rests at the target cell";
        clearedPerStep.push_back(Status().RemoveNumber - removedBefore);
        heights.push_back(Board().GetHangNum());
        if (step == 2) {
            // Rows 3, 2 and 1 clear one after another.
            EXPECT_EQ(Log().Count("ShowScoreEff") - scoresBefore, 3u);
        }
    }
    EXPECT_FALSE(player.IsInGuide());
    EXPECT_TRUE(harness->GetConstant().AFData.guide_end);
    EXPECT_EQ(Log().Count("RemoveGuideStepEff", {true}), 1u);
    EXPECT_EQ(clearedPerStep[2], 3);
    // Refilled to five rows while the third step is due, to two rows otherwise.
    EXPECT_EQ(heights, (std::vector<std::int32_t>{2, 5, 2, 2}));
    // Every scripted row has risen, the tenth and last one during the tutorial.
    EXPECT_EQ(player.GetGuideNextHangIndex(), 10);
    EXPECT_GE(Log().Count("PlaySound", {"blockUp", 0}), 10u);
}

}  // namespace
}  // namespace slidefall
