// Playing a turn back: each beat the turn resolver runs, shown with its views, effects, sounds
// and dialogs. Nothing here decides a rule; the steps say what happened.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "manager/ManagerAudio.h"
#include "manager/ManagerDialog.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/Tools.h"
#include "ui/BlockItem.h"
#include "ui/GamePlayDialog.h"
#include "ui/ScoreGroup.h"
#include "ui/effects/EffectController.h"

namespace slidefall {

namespace {

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// BeginMove hands back the index of a beat whose steps are ready to show, so the beat is played at
// once without RunBeat. Beats after it in the turn are the ones it scheduled, hence root + 1 as
// the first child.
void GamePlayDialog::PlayerMoved(const MoveData& moveData) {
    const std::int32_t root = _turns.BeginMove(moveData);
    PlayBeat(root, root + 1);
}

// Runs when a scheduled beat's wait is over: the resolver works the beat out first, then PlayBeat
// shows what it recorded.
void GamePlayDialog::RunBeat(std::int32_t beat) {
    // Must be read before the resolver runs the beat, because the beats it adds are appended to
    // the turn. With 4 beats held and two added by the run, firstChild is 4 and PlayBeat schedules
    // beats 4 and 5; read afterwards it would be 6 and neither would be scheduled.
    const std::int32_t firstChild = _turns.LastTurn().BeatCount();
    _turns.RunBeat(beat);
    PlayBeat(beat, firstChild);
}

// Shows the beat's steps in one go, then puts a timer on each beat from firstChild to the end of
// the turn. Each timer leads back here through RunBeat, so a turn plays itself out until a beat
// schedules no more.
void GamePlayDialog::PlayBeat(std::int32_t beat, std::int32_t firstChild) {
    const Turn& turn = _turns.LastTurn();
    const TurnBeat& played = turn.Beat(beat);
    // A beat's steps lie side by side in the turn: firstStep 5 with stepCount 3 plays steps 5, 6
    // and 7.
    for (std::int32_t i = played.firstStep; i < played.firstStep + played.stepCount; ++i) {
        PlayStep(turn.Step(i));
    }
    // The beats this one scheduled, in the order it scheduled them.
    for (std::int32_t child = firstChild; child < turn.BeatCount(); ++child) {
        // The wait counts from now, not from the start of the turn. Only the index is captured, so
        // the beat is looked up afresh when the timer fires.
        After(turn.Beat(child).after, [this, child] { RunBeat(child); });
    }
    // Stays last: turn and played are references into the turn that this call may let go. The
    // timers above hold only indices.
    _turns.ReleaseTurnIfDone();
}

// The order of a move, from the finger's release: SettleBegun, BlockSlid, BlocksDropped; after
// the drop RowsFound (with the flash), SpecialsShown, BronzeReplaced; at the clear's wait
// RowsCleared, EdgeBlocksCleared, ClearScored and ScoreAdded, the score shown half a second later;
// then the next settle, RowRisen for the row the move owes, and at the end the freezes, the saves
// and MoveFinished.
void GamePlayDialog::PlayStep(const TurnStep& step) {
    EffectController& effects = _peers.effects;
    switch (step.kind) {
        case TurnStepKind::SettleBegun:
            ResetClearTipTime();
            break;
        case TurnStepKind::BlockSlid:
            ShowSlide(step);
            break;
        case TurnStepKind::BoardShown:
            RebuildBlockItems(step);
            break;
        case TurnStepKind::BlocksDropped:
            ShowDrops(step);
            break;
        case TurnStepKind::RowsFound:
            ShowRowsFound(step);
            break;
        case TurnStepKind::GuideRowsFlashed:
            // Only the first rowCount entries of rows belong to the step, so the span is cut to
            // that length before the loop.
            for (const ClearedRow& row : std::span(step.rows).first(step.rowCount)) {
                effects.ShowSecondChanceClearHangEff(nullptr, row.row);
            }
            FlashRows(step, 0.5f);
            break;
        case TurnStepKind::SpecialsShown:
            ShowSpecials(step);
            break;
        case TurnStepKind::BronzeReplaced:
        case TurnStepKind::SplitReplaced:
            ReplaceViews(step);
            break;
        case TurnStepKind::RowsCleared:
            ShowClearedRows(step);
            break;
        case TurnStepKind::EdgeBlocksCleared:
            // cells and values run in parallel: values[i] is the score shown for the block at
            // cells[i].
            for (std::size_t i = 0; i < step.cells.size(); ++i) {
                ShowClearedBlock(step.cells[i], step.values[i], step);
            }
            break;
        case TurnStepKind::ClearScored:
            ShowClearScored(step);
            break;
        case TurnStepKind::ScoreAdded:
            if (step.score > 0) effects.ShowScoreEff(step.score, step.count);
            break;
        // Nothing to show for this step; the case keeps the switch complete.
        case TurnStepKind::ClearTypeCounted:
            break;
        case TurnStepKind::AchievementTip:
            _peers.achievements.AddAchievementTip(step.name, step.count);
            break;
        case TurnStepKind::ScoreShown:
            _peers.score.UpdateScoreUi(true);
            break;
        case TurnStepKind::NewGameStarted:
            ShowNewGame();
            break;
        case TurnStepKind::StartSweep:
            // The resolver's own beat raises the first rows once the sweep is over.
            effects.ShowStartAnim(nullptr);
            break;
        case TurnStepKind::RowRisen:
            ShowRowRisen(step);
            break;
        case TurnStepKind::RowQueued:
            ShowQueuedRow(step.next);
            break;
        case TurnStepKind::DeadWarning:
            ShowDeadWarning(step);
            break;
        case TurnStepKind::PropRowsIceEnded:
            effects.RemoveReadyBgIceEff(true);
            break;
        case TurnStepKind::PropGranted:
            ShowPropGranted();
            break;
        case TurnStepKind::PropBlocksLifted:
            LiftPropBlocks(step);
            break;
        case TurnStepKind::PropBlockSplit:
            ShowPropBlockSplit(step);
            break;
        case TurnStepKind::PropEnded:
            effects.RemoveBlackMaskEff();
            break;
        case TurnStepKind::Overflow:
            // The flag picks between offering a second chance and going straight to the game over
            // effect.
            if (step.flag) {
                ShowSecondChanceDialog();
            } else {
                ShowGameOverEff();
            }
            break;
        case TurnStepKind::SecondChanceGranted:
            ResetClearTipTime();
            effects.ShowSecondChanceClearHangEff(nullptr, 100);
            break;
        case TurnStepKind::SecondChanceRows:
            // These blocks go without a score. The effect comes before the removal, as it needs
            // the view to be there.
            for (const std::int32_t pos : step.cells) {
                BlockItem* item = GetBlockItemByPosIndex(pos);
                if (item == nullptr) continue;
                effects.ShowClearBlockEff(*item, false, 0);
                RemoveBlockItemByIndex(pos, true);
            }
            _peers.audio.PlaySound("clear_1", 0);
            break;
        case TurnStepKind::LevelUp:
            effects.ShowLevelUpEff(step.count);
            break;
        case TurnStepKind::BlocksFrozen:
            ShowFrozen(step);
            break;
        case TurnStepKind::BlocksPetrified:
            ShowPetrified(step);
            break;
        case TurnStepKind::TipShown:
            if (BlockItem* item = GetBlockItemByPosIndex(step.from)) {
                if (step.flag) {
                    effects.ShowIceTipEff(*item);
                } else {
                    effects.ShowStoneTipEff(*item);
                }
            }
            break;
        case TurnStepKind::GuideAdvanced:
            effects.ShowGuideStepEff();
            if (step.flag) effects.RemoveGuideStepEff(true);
            break;
        case TurnStepKind::GoldCountdown:
            UpdateSpecialGoldNoNewBlocksTime();
            break;
        case TurnStepKind::GoldTurnedCommon:
            // The block is common already: its gold overlay goes before the views are made again.
            if (BlockItem* gold = GetBlockItemByPosIndex(step.from))
                effects.RemoveSpecialEff(*gold);
            RebuildBlockItems(step);
            // Looked up again instead of reusing the pointer from above, since the rebuild has
            // made the views anew.
            if (BlockItem* former = GetBlockItemByPosIndex(step.from)) {
                effects.ShowClearSpecialEdgeEff(*former, 0.02f, 0.5f, 0.2f);
            }
            break;
        case TurnStepKind::Saved:
            break;
        case TurnStepKind::MoveFinished:
            ShowMoveFinished();
            break;
    }
}

// Updates which slot holds the view and leaves the view's own position alone. step.from indexes
// the list unchecked, so it has to be a board cell.
void GamePlayDialog::ShowSlide(const TurnStep& step) {
    BlockItem* moved = GetBlockItemByPosIndex(step.from);
    _peers.audio.PlaySound("userMove", 0);
    // Emptied before the target is written, so a slide that ends where it began still keeps its
    // view in the list.
    _itemList[step.from] = nullptr;
    if (Blocks::InBoard(step.to)) _itemList[step.to] = moved;
    _peers.menu.AutoCloseMenuGroup();
}

void GamePlayDialog::ShowDrops(const TurnStep& step) {
    const Constant& constant = _models.constant;
    for (const BlockDrop& drop : step.drops) {
        BlockItem* item = GetBlockItemByPosIndex(drop.from);
        if (item == nullptr || !Blocks::InBoard(drop.to)) {
            // The drop is skipped rather than guessed at, and the flag makes ShowMoveFinished
            // rebuild the views from the board once the move is over.
            _downBlockItemNull = true;
            continue;
        }
        _itemList[drop.from] = nullptr;
        _itemList[drop.to] = item;
        // Rows count up from the bottom: row 0 rests at BlockGroupEdgeBottom and row 2 lies two
        // block heights above it. Only y is tweened, since a fall keeps the column.
        const auto y = static_cast<float>(constant.BlockGroupEdgeBottom +
                                          constant.BlockHeight * Blocks::GetHangByPos(drop.to));
        item->TweenLocalY(y, constant.DownAnimTime);
    }
}

// The gold block's edge effect depends only on a view being at step.from; the flag adds the flash
// of the rows. That flash uses an opacity of 70/255, about 0.27, fainter than the gold's 0.5.
void GamePlayDialog::ShowRowsFound(const TurnStep& step) {
    if (BlockItem* gold = GetBlockItemByPosIndex(step.from)) {
        _peers.effects.ShowClearSpecialEdgeEff(*gold, 0.02f, 0.5f, 0.2f);
    }
    if (step.flag) FlashRows(step, 70.0f / 255.0f);
}

void GamePlayDialog::FlashRows(const TurnStep& step, float opacity) {
    for (const ClearedRow& row : std::span(step.rows).first(step.rowCount)) {
        // A row is eight consecutive slots, so row 3 covers 24 to 31. The list is read directly,
        // without a range check, so the row must lie on the board; slots without a view are passed
        // over.
        for (std::int32_t slot = row.row * 8; slot < row.row * 8 + 8; ++slot) {
            if (BlockItem* item = _itemList[slot]) {
                _peers.effects.ShowClearSpecialEdgeEff(*item, 0.02f, opacity, 0.2f);
            }
        }
    }
}

// Plays the effects of the special blocks while the views they need are still in their slots. The
// parts are independent: rainbow, bronze and gold each draw on their own fields of the step, and a
// field left empty shows nothing.
void GamePlayDialog::ShowSpecials(const TurnStep& step) {
    EffectController& effects = _peers.effects;
    for (const BlockRecordPtr& record : step.blocks) {
        if (record->Special != SpecialRainbow) continue;
        if (BlockItem* item = GetBlockItemByPosIndex(record->Pos)) {
            effects.ShowClearSpecialEff(*item);
        }
    }
    _peers.audio.PlaySound("thunder", 0);
    for (const std::int32_t pos : step.cells) {
        BlockItem* item = GetBlockItemByPosIndex(pos);
        if (item == nullptr) continue;
        if (item->GetSpecial() == SpecialRainbow) {
            effects.ShowClearSpecialEff(*item);
        } else if (!item->IsSpecial()) {
            // Ordinary blocks caught by the specials get only the edge effect. Special blocks
            // other than rainbow are passed over here, as bronze and gold have their own effects
            // below.
            effects.ShowClearSpecialEdgeEff(*item, 0.02f, 0.5f, 0.2f);
        }
    }
    for (const BronzeCut& bronze : std::span(step.bronzeCuts).first(step.bronzeCount)) {
        effects.ShowClearSpecialEffBronze(bronze.pos, bronze.cuts);
    }
    BlockItem* gold = GetBlockItemByPosIndex(step.from);
    // The flag and split are tested separately, so a step with both set shows both gold effects
    // and calls Vibrate twice.
    if (gold != nullptr && step.flag) {
        effects.ShowClearSpecialEffGoldOnly(*gold);
        Vibrate();
    }
    if (gold != nullptr && step.split) {
        effects.ShowClearSpecialEffGoldSplit(gold->GetPosIndex(), step.splitCells);
        Vibrate();
    }
    if (!step.goldCells.empty()) {
        // A negative step.to means no block is named here. The loop below then adds the effect for
        // the first gold view found among the cells and stops, so at most one gold from the cells
        // is shown.
        if (step.to >= 0) effects.ShowClearSpecialEffGold(step.to, step.goldCells);
        for (const std::int32_t pos : step.cells) {
            BlockItem* item = GetBlockItemByPosIndex(pos);
            if (item == nullptr || item->GetSpecial() != SpecialGold) continue;
            effects.ShowClearSpecialEffGold(item->GetPosIndex(), step.goldCells);
            break;
        }
        Vibrate();
    }
}

// Old views go first, because the new ones may take the same slots. With the flag set, the new
// views start hidden and ShowSplitViews reveals them half a second later, which leaves time for
// the split effect.
void GamePlayDialog::ReplaceViews(const TurnStep& step) {
    for (const std::int32_t pos : step.cells) RemoveBlockItemByIndex(pos, false);
    for (const BlockRecordPtr& record : step.blocks) {
        BlockItem* item = CreateBlockItem(record, false);
        if (!step.flag) continue;
        item->SetShown(false);
        // The record is kept beside the view so that ShowSplitViews can check that the pair still
        // belongs together.
        _hiddenViews.emplace_back(item, record);
    }
    if (step.flag && !_hiddenViews.empty()) After(0.5, [this] { ShowSplitViews(); });
}

void GamePlayDialog::ShowSplitViews() {
    // A view that has since been let go, or moved on with another block, stays as it is.
    for (const auto& [item, record] : _hiddenViews) {
        // The stored pointer is compared before it is used, so a view that has been removed in the
        // meantime is not touched. Pos is read now, not at the time of hiding.
        if (GetBlockItemByPosIndex(record->Pos) == item) item->SetShown(true);
    }
    // One list serves every hidden view: the first timer to fire handles all of them, and a later
    // one finds the list empty.
    _hiddenViews.clear();
}

void GamePlayDialog::ShowClearedRows(const TurnStep& step) {
    for (const ClearedRow& row : std::span(step.rows).first(step.rowCount)) {
        if (_models.constant.LevelUpOtherEffSwitch) _peers.effects.ShowClearToLevelEff(row.row);
        // slots and scores run in parallel, one score for each slot of the row.
        for (std::size_t i = 0; i < row.slots.size(); ++i) {
            ShowClearedBlock(row.slots[i], row.scores[i], step);
        }
    }
}

void GamePlayDialog::ShowClearedBlock(std::int32_t slot, std::int32_t score, const TurnStep& step) {
    BlockItem* item = GetBlockItemByPosIndex(slot);
    if (item == nullptr) return;
    // A block whose ice has cracked loses only its ice: the view stays in its slot and no score is
    // shown. The test therefore has to come before the removal below.
    if (Contains(step.iceCracked, slot)) {
        _peers.effects.ShowClearIceEff(*item);
        _peers.effects.RemoveIceEff(*item);
        return;
    }
    // Has to run before the removal, since it works on the view.
    _peers.effects.ShowClearBlockEff(*item, true, score);
    RemoveBlockItemByIndex(slot, true);
}

void GamePlayDialog::ShowClearScored(const TurnStep& step) {
    _peers.effects.RemoveClearSpecialEffGoldFaDianEff();
    // step.sound picks the clip by number: 3 plays "clear_3".
    _peers.audio.PlaySound("clear_" + std::to_string(step.sound), 0);
    if (step.flag) _peers.effects.ShowComboEff(step.count);
}

void GamePlayDialog::ShowFrozen(const TurnStep& step) {
    _peers.effects.ShowWindEff();
    _peers.audio.PlaySound("frozen", 0);
    for (const std::int32_t pos : step.cells) {
        if (BlockItem* item = GetBlockItemByPosIndex(pos)) _peers.effects.AddIceEff(*item, true);
    }
}

void GamePlayDialog::ShowPetrified(const TurnStep& step) {
    _peers.audio.PlaySound("toStone", 0);
    for (const std::int32_t pos : step.cells) {
        if (BlockItem* item = GetBlockItemByPosIndex(pos)) {
            _peers.effects.AddSpecialEffStone(*item);
        }
    }
}

// The flag turns the warning on or off. Turning it off removes both effects and returns early;
// turning it on marks the block at step.from if it has a view, and a count above zero also opens
// the offer dialog.
void GamePlayDialog::ShowDeadWarning(const TurnStep& step) {
    EffectController& effects = _peers.effects;
    if (!step.flag) {
        effects.RemoveDeadWarning();
        effects.RemoveB421Eff();
        return;
    }
    effects.ShowDeadWarning();
    if (BlockItem* item = GetBlockItemByPosIndex(step.from)) {
        _b421BlockItem = item;
        effects.AddB421Eff(*item);
    }
    if (step.count > 0) OpenDialog("B43221Dialog");
}

void GamePlayDialog::ShowMoveFinished() {
    // One rebuild covers the whole move, however many drops lacked a view.
    if (_downBlockItemNull) {
        // A view was missing for a fall: the views are made again from the board.
        _downBlockItemNull = false;
        RebuildBlockItems();
    }
    // ShowClearScored removes this too; doing it here covers a move that ends without that step.
    _peers.effects.RemoveClearSpecialEffGoldFaDianEff();
}

void GamePlayDialog::Vibrate() {
    const Constant& constant = _models.constant;
    if (constant.VibratorSwitch) {
        _models.tools.DoVibrator(constant.VibratorTime, constant.VibratorAmplitude);
    }
}

}  // namespace slidefall
