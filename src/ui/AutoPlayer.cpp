/*
 * Plays the board with one synthetic finger, advancing a single gesture frame by frame. With no
 * finger down, Update first tries to tap the second chance dialog's button and otherwise asks
 * NextMove for a slide to drag; with a finger down it moves it and at last lifts it. Taps and
 * drags both start in BeginGesture, and dragFrame_ tells the two states apart.
 */
#include "ui/AutoPlayer.h"

#include <chrono>
#include <optional>
#include <thread>

#include "engine/CanvasScaler.h"
#include "engine/Node.h"
#include "input/SyntheticTouchSource.h"
#include "input/TouchManager.h"
#include "manager/SceneManagerDialog.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "ui/BlockItem.h"
#include "ui/GamePlayDialog.h"
#include "ui/ScreenPoint.h"
#include "ui/SecondChanceDialog.h"

namespace slidefall {
namespace {

constexpr int kDragMoves = 4;
constexpr auto kFramePace = std::chrono::microseconds(250);
constexpr std::int32_t kSpecialStone = 4;

// A slide of some block to the far end of its run: the turn-th of the blocks that can slide.
std::optional<MoveData> AnySlide(Blocks& blocks, std::int32_t turn) {
    // first is the fallback for a turn beyond the number of movable blocks: with three of them and
    // turn 5, chosen stays empty and the first one slides. The result is empty only when no block
    // can slide.
    std::optional<MoveData> first, chosen;
    std::int32_t movable = 0;
    for (std::int32_t pos = 0; pos < kBoardCells; ++pos) {
        const BlockRecordPtr record = blocks.GetBlockDataByIndex(pos);
        if (!record || record->Special == kSpecialStone) continue;
        const EdgeIndex edge = blocks.GetEdgeIndex(*record);
        const std::int32_t column = Blocks::GetLieByPos(pos);
        // The right end is preferred, and an edge equal to the block's own column means no room on
        // that side. From column 2 with edges 0 and 5 the slide is +3; with edges 0 and 2 it is
        // -2.
        const std::int32_t target = edge.Right != column ? edge.Right : edge.Left;
        if (target == column) continue;
        const MoveData slide{target - column, 0, pos};
        if (!first) first = slide;
        if (movable++ == turn) chosen = slide;
    }
    return chosen ? chosen : first;
}

}  // namespace

AutoPlayer::AutoPlayer(Blocks& blocks, Player& player, const Constant& constant,
                       GamePlayDialog& screen, const SceneManagerDialog& dialogs,
                       SyntheticTouchSource& touches, const TouchManager& touchManager)
    : blocks_(blocks),
      player_(player),
      constant_(constant),
      screen_(screen),
      dialogs_(dialogs),
      touches_(touches),
      touchManager_(touchManager) {}

void AutoPlayer::Update() {
    // Headless frames take microseconds: held to some 4000 a second, a game lasts long enough for
    // a tool outside to stop it at any moment.
    std::this_thread::sleep_for(kFramePace);
    if (dragFrame_ < 0) {
        // A tap takes over the gesture state, so no drag may start in the same frame.
        if (TapButton(SecondChanceDialog::kName, "content/btnNoThx")) return;
        if (player_.UserCanMove && !player_.IsBlockMoving) StartDrag();
        return;
    }
    // The finger went down in an earlier frame, so this counts from 1. A distance of 200 puts it
    // at 50, 100, 150 and 200 from the start, and the fifth call lifts it.
    ++dragFrame_;
    if (dragFrame_ <= kDragMoves) {
        touches_.SetTouch(0, {start_.x + distance_ * dragFrame_ / kDragMoves, start_.y});
        return;
    }
    touches_.LiftTouch(0);
    dragFrame_ = -1;
}

// The tutorial's scripted drag while it runs, else the hint's clearing slide, else any slide.
std::optional<MoveData> AutoPlayer::NextMove() {
    if (player_.IsInGuide()) {
        const auto step = player_.GetGuideStepData(player_.GetGuideStep());
        // A guide without a step gives no move at all, so the script is never left for a free
        // slide.
        if (!step) return std::nullopt;
        return MoveData{Blocks::GetLieByPos(step->second) - Blocks::GetLieByPos(step->first), 0,
                        step->first};
    }
    std::optional<MoveData> move = blocks_.GetClearTip();
    // turn_ advances only when there is no hint, and the remainder keeps it cycling below
    // kBoardColumns.
    if (!move) move = AnySlide(blocks_, turn_++ % kBoardColumns);
    return move;
}

// Without a move or an item for it no gesture begins, and dragFrame_ stays at -1, so a later
// Update tries again.
void AutoPlayer::StartDrag() {
    const std::optional<MoveData> move = NextMove();
    if (!move) return;
    BlockItem* item = screen_.GetBlockItemByPosIndex(move->PosIndex);
    if (item == nullptr) return;
    const CanvasScaler canvas = touchManager_.ScreenCanvas();
    // Columns become canvas units and then pixels: 2 columns of 100 units at 0.5 pixels per unit
    // make 100 pixels. A negative count drags to the left.
    BeginGesture(ScreenCentreOf(item->GetNode(), canvas),
                 static_cast<float>(move->Columns) * static_cast<float>(constant_.BlockWidth) *
                     canvas.PixelsPerUnit());
}

bool AutoPlayer::TapButton(const char* dialog, const char* path) {
    const Node* shown = dialogs_.ShownDialog(dialog);
    const Node* button = shown != nullptr ? shown->Find(path) : nullptr;
    if (button == nullptr) return false;
    const Vec2 centre = button->WorldPosition();
    const CanvasScaler canvas = touchManager_.ScreenCanvas();
    // A distance of 0 keeps the finger on one spot through all the moves, which makes the gesture
    // a tap.
    BeginGesture({canvas.ToPixelX(centre.x), canvas.ToPixelY(centre.y)}, 0.0f);
    return true;
}

// Puts the finger down at once; the moves start with the next Update. Must not be called while
// another gesture is in progress, since it overwrites that one's start and distance.
void AutoPlayer::BeginGesture(Vec2 start, float distance) {
    start_ = start;
    distance_ = distance;
    touches_.SetTouch(0, start_);
    dragFrame_ = 0;
}

}  // namespace slidefall
