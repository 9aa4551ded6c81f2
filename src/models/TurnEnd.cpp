// The end of a move, the rows that rise, the dead warning and the blocks as shown.
#include "models/TurnResolver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "models/AFData.h"
#include "models/AchievementMilestones.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/GameStatus.h"
#include "models/Player.h"
#include "models/SceneLayout.h"
#include "models/Tools.h"
#include "models/TurnResolverState.h"
#include "store/ManagerLocalData.h"

namespace slidefall {

using namespace turn_state;

// --- The end of a move -----------------------------------------------------------------------

void TurnResolver::EndMove() {
    Blocks& blocks = _blocks;
    GameStatus& status = Status();

    // A combo of -1 means that no row was cleared in the move, 0 that one was, and higher values
    // that more were.
    if (_clearCombo > 0) {
        status.ComboNumber += _clearCombo;
        status.HighComboNumber = std::max(status.HighComboNumber, _clearCombo);
    }
    // The run counts moves in a row that cleared something: three such moves give 3, and one move
    // without a clear starts it again from 0.
    if (_clearCombo < 0) {
        _stepScore = 0;
    } else {
        ++_stepScore;
        // The tip is considered only when the run beats the best one so far, so a repeated shorter
        // run brings no second tip.
        if (_stepScore > status.StepScore) {
            status.StepScore = _stepScore;
            if (IsScoringRunMilestone(_stepScore)) {
                TurnStep& tip = Step(TurnStepKind::AchievementTip);
                tip.name = kKeepScoringTitle;
                tip.count = _stepScore;
            }
        }
    }
    blocks.UpdateLevelByScore(_player.GetCurScore());
    // Comparing with the level last announced keeps LevelUp from being scheduled again on later
    // moves at the same level.
    if (blocks.CurLevel > _userMoveLevel) {
        _userMoveLevel = blocks.CurLevel;
        Schedule(Action::LevelUp, 0.1);
    }

    double wait = 0.0;
    std::vector<std::int32_t>& changed = _iceOrStoneBlocks;
    // Stone is tried only when no block froze, so one move brings at most one of the two. The list
    // is shared by both and is copied into the step.
    if (blocks.GetIceBlocks(changed) && !changed.empty()) {
        TurnStep& frozen = Step(TurnStepKind::BlocksFrozen);
        frozen.cells = changed;
        // The small margin puts FinishMove just after the ice time, so input does not come back
        // early; a first-time tip delays it by another 0.2 seconds.
        wait = _constant.IceTime + 0.01;
        if (_player.ShouldShowIceTip()) {
            frozen.flag = true;
            Schedule(Action::IceTip, 0.2);
            wait += 0.2;
        }
    } else if (blocks.GetStoneBlocks(changed) && !changed.empty()) {
        TurnStep& stones = Step(TurnStepKind::BlocksPetrified);
        stones.cells = changed;
        wait = _constant.IceTime + 0.01;
        if (_player.ShouldShowStoneTip()) {
            stones.flag = true;
            Schedule(Action::StoneTip, 0.2);
            wait += 0.2;
        }
    }
    if (wait > 0.0) {
        Schedule(Action::FinishMove, wait);
    } else {
        // With nothing to wait for, the move is finished within the current beat.
        FinishMove();
    }
}

void TurnResolver::FinishMove() {
    if (_player.IsInGuide()) {
        _player.GuideEnd();
        Step(TurnStepKind::GuideAdvanced).flag = !_player.IsInGuide();
        // GuideEnd may have changed the answer, so it is asked again; the flag is raised only when
        // the tutorial is really over.
        if (!_player.IsInGuide()) {
            RaiseAFFlag(_constant.AFData, &AFData::guide_end, _localData);
        }
    }
    // Both counters go back to -1, so the next move's first row gives a combo of 0 and its first
    // clear step sound 1.
    _clearCombo = -1;
    _clearComboSound = -1;
    // Input must be open before GoldCountdownEnd is called below, which returns at once while the
    // player may not move.
    _player.UserCanMove = true;
    _saves.SaveGameStatus();
    _saves.SaveBoard();
    _saves.Flush();
    Step(TurnStepKind::Saved);
    if (_noNewRowsSeconds == _constant.SpecialGoldEffNoNewBlocksTime) {
        Step(TurnStepKind::GoldCountdown).count = _noNewRowsSeconds;
    }
    GoldCountdownEnd(false);
    Step(TurnStepKind::MoveFinished);
}

void TurnResolver::GoldCountdownEnd(bool countdownEnded) {
    if (!_player.UserCanMove || !_constant.SpecialGoldCountDownSwitch) return;
    std::int32_t gold = -1;
    // Stops at the gold block in the lowest slot; that cell is the one reported, though all gold
    // blocks turn common.
    for (std::int32_t pos = 0; pos < kBoardCells && gold < 0; ++pos) {
        const BlockRecordPtr& record = ShownBlock(pos);
        if (record && record->Special == SpecialGold) gold = pos;
    }
    if (gold < 0) return;
    // When called at the end of a move, the change waits while the screen still counts down on
    // this block. A call saying the countdown has ended skips the question.
    if (!countdownEnded && _screen.GoldCountdownRunning(gold)) return;
    _blocks.ChangeAllGoldToCommon();
    ShowBoard(TurnStepKind::GoldTurnedCommon).from = gold;
    // The board has changed since FinishMove saved it, so it is saved again.
    _saves.SaveBoard();
    _saves.Flush();
}

void TurnResolver::RefreshUnitBlockScore() {
    // The value is cached, so all blocks scored between two refreshes use the same unit, even if
    // the score has grown meanwhile.
    _unitBlockScore = _blocks.GetUnitBlockScoreByCurScore(_player.GetCurScore());
}

// --- Rows and the dead warning -----------------------------------------------------------------

void TurnResolver::RiseRow() {
    if (_rows.Empty()) QueueNextRow();
    _blocks.UpBlocks();
    // Going from the top down, each target slot has already been emptied when a block moves into
    // it; going upwards would overwrite blocks not yet moved.
    for (std::int32_t pos = kBoardCells - 1; pos >= 0; --pos) {
        Shown& shown = (*_shown)[static_cast<std::size_t>(pos)];
        if (!shown.record) continue;
        const std::int32_t target = pos + kBoardColumns;
        if (!Blocks::InBoard(target)) {
            // The board only rises with the top row empty; a block shown up there has gone.
            HideBlock(pos, false);
            continue;
        }
        // The block is moved rather than hidden and shown again, so its marks travel with it and
        // the player's block and the split offer can be followed to the new slot.
        Shown risen = std::move(shown);
        shown = Shown{};
        risen.lastDrop = 0;
        (*_shown)[static_cast<std::size_t>(target)] = std::move(risen);
        if (_movedSlot == pos) _movedSlot = target;
        if (_b421Cell == pos) _b421Cell = target;
    }
    // This refers to the queue's own front row, so it must not be used after DropFront.
    const RowQueue::Row& row = _rows.Front();
    _blocks.AddBlocks(row);
    TurnStep& step = Step(TurnStepKind::RowRisen);
    step.blocks = row;
    for (const BlockRecordPtr& record : row) ShowBlock(record);
    _rows.DropFront();
    // A new row is drawn before the front is read, so there is a waiting row to report.
    QueueNextRow();
    step.next = _rows.Front();
}

void TurnResolver::QueueNextRow() {
    _rows.DrawNext(_blocks, _player, _tools);
}

void TurnResolver::CheckDeadWarning() {
    GameStatus& status = Status();
    if (!_blocks.IsDangerous()) {
        // The step below is written even when no warning was on show, but only a warning that is
        // lifted counts as an escape.
        if (_deadWarningShown) ++status.DieToLifeCount;
        Step(TurnStepKind::DeadWarning).flag = false;
        _deadWarningShown = false;
        _b421Cell = -1;
        return;
    }
    // A warning already on show is not repeated, so the offers below are made once per danger.
    if (_deadWarningShown) return;
    _deadWarningShown = true;
    TurnStep& warning = Step(TurnStepKind::DeadWarning);
    warning.flag = true;
    // A cell still held from before blocks a new offer; it is let go when its block is hidden or
    // the danger ends.
    if (_constant.B421Switch && !status.b421_Clk && !status.continueClk && _b421Cell < 0) {
        const std::int32_t cell = _blocks.GetB421Block();
        if (ShownBlock(cell)) {
            _b421Cell = cell;
            warning.from = cell;
            ++status.b421_Count;
        }
    }
    warning.count = _constant.B43221Switch && !status.DWAD_CLICK && !_screen.PropOfferOpen();
}

// --- The shown blocks ------------------------------------------------------------------------

void TurnResolver::ShowAll() {
    // Hiding each block first also ends the tracking of the player's block and of the split offer,
    // wherever they stood.
    for (std::int32_t pos = 0; pos < kBoardCells; ++pos) HideBlock(pos, false);
    const auto& slots = _blocks.GetBlocksData();
    for (std::int32_t pos = kBoardCells - 1; pos >= 0; --pos) {
        const BlockRecordPtr& record = slots[static_cast<std::size_t>(pos)];
        if (record && record->Length != 0) ShowBlock(record);
    }
}

TurnStep& TurnResolver::ShowBoard(TurnStepKind kind) {
    ShowAll();
    TurnStep& step = Step(kind);
    // Both lists run from the highest slot to the lowest and match entry by entry; the records are
    // copies, so later changes to the blocks do not reach this step.
    for (std::int32_t pos = kBoardCells - 1; pos >= 0; --pos) {
        const BlockRecordPtr& record = (*_shown)[static_cast<std::size_t>(pos)].record;
        if (!record) continue;
        step.blocks.push_back(record);
        step.records.push_back(*record);
    }
    return step;
}

void TurnResolver::ShowBlock(const BlockRecordPtr& record) {
    const std::int32_t pos = record->Pos;
    if (!Blocks::InBoard(pos)) return;
    // The block that stood here is hidden properly rather than overwritten, so no tracked slot
    // goes on pointing at the newcomer.
    HideBlock(pos, false);
    Shown& shown = (*_shown)[static_cast<std::size_t>(pos)];
    shown = Shown{};
    shown.record = record;
}

void TurnResolver::HideBlock(std::int32_t slot, bool fading) {
    if (!Blocks::InBoard(slot)) return;
    Shown& shown = (*_shown)[static_cast<std::size_t>(slot)];
    if (!shown.record) return;
    // After a fade the slot becomes -1 but tracking goes on with the saved answer; after a plain
    // hide tracking ends. The mark must be read before the slot is emptied below.
    if (_movedTracked && _movedSlot == slot) {
        // A block fading out is still the player's block for the rest of its clear step.
        _movedCleared = shown.inClearedRow;
        _movedSlot = -1;
        _movedTracked = fading;
    }
    if (_b421Cell == slot) _b421Cell = -1;
    shown = Shown{};
}

}  // namespace slidefall
