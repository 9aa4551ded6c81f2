// The kinds of turn that begin without a move: a game's start, the second chance and the gold's
// own countdown.
#include "models/TurnResolver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "models/AFData.h"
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

// --- The kinds of turn -------------------------------------------------------------------------

std::int32_t TurnResolver::BeginMove(const MoveData& move) {
    const std::int32_t root = BeginTurn();
    Settle(move, false, false, true);
    return root;
}

// Goes on with the saved board only when saved text exists and RestoreSavedBoard accepts it; if
// either fails, a new game starts. The combo and scoring fields are reset before that choice, so
// both ways begin alike.
std::int32_t TurnResolver::BeginGame(bool atStartUp, bool isRestart) {
    const std::int32_t root = BeginTurn();
    GameStatus& status = Status();
    if (atStartUp) {
        _blocks.UpdateLengthRate(status.SlideNumber);
        // Only a count still running gets one more step: 3 becomes 4, while 0 stays 0.
        if (status.DWAD_REMAINING_STEP > 0) ++status.DWAD_REMAINING_STEP;
    }
    _isRestart = isRestart;
    Status().IsFirstGetBestScorePreGame = true;
    _player.AddLoginDay();
    _player.UserCanMove = false;
    _clearComboSound = -1;
    _unitBlockScore = 1;
    _clearCombo = -1;
    _ignoredSaveReason.clear();
    if (_localData.HaveData(kBlocksDataKey) && RestoreSavedBoard()) {
        StartRestoredGame();
    } else {
        StartNewGame();
    }
    // Runs after both branches, because a new game first puts the score back to 0.
    RefreshUnitBlockScore();
    if (atStartUp) {
        Schedule(Action::StartProtection, 2.0);
        // A player who has come this far without a freeze needs no ice tip.
        if (_player.ShouldShowIceTip() &&
            (_player.GetBestScore() >= 4000 || _player.GetCurScore() >= 4000)) {
            _player.SetAlreadyShowIceTip();
        }
    }
    return root;
}

// True means the board is ready to be shown; false sends BeginGame to a new game. During the guide
// the saved text is neither read nor cleared, and the board comes from ResetData instead.
bool TurnResolver::RestoreSavedBoard() {
    if (_player.IsInGuide()) {
        _blocks.ResetData();
        return true;
    }
    const std::string text = _localData.GetStringData(kBlocksDataKey);
    if (!_blocks.SetBlocksDataFromText(text, _ignoredSaveReason)) {
        // A damaged saved board counts as no saved game: the player starts fresh.
        _localData.ClearData(kBlocksDataKey);
        return false;
    }
    _blocks.CheckSpecialBlockSwitch();
    return true;
}

// The row queue is rebuilt here with two rows. Settle gets no move, since nothing was slid.
void TurnResolver::StartRestoredGame() {
    ShowBoard(TurnStepKind::BoardShown);
    _rows.Clear();
    RowQueue::Row& first = _rows.Queue(false);
    _blocks.GetNextBlocksData(first);
    // At guide step 1 the second block is dropped, so a row of three keeps its first and third.
    // The size test keeps the erase inside the row, and the edit is done before the next Queue
    // call, while the reference is still fresh.
    if (_player.IsInGuide() && _player.GetGuideStep() == 1 && first.size() > 1) {
        first.erase(first.begin() + 1);
    }
    _blocks.GetNextBlocksData(_rows.Queue(false));
    QueueNextRow();
    Step(TurnStepKind::RowQueued).next = _rows.Front();
    Settle(std::nullopt, false, false, true);
}

// Puts score, status and board back before showing anything, then queues two rows. It doesn't
// settle: the turn carries on from the scheduled FirstRowRise once the sweep's time has passed.
void TurnResolver::StartNewGame() {
    _stepScore = 0;
    _player.SetCurScore(0);
    _player.ResetNewBestStatus();
    _player.ResetSecondChanceUsed();
    _constant.GameStatusData = GameStatus{};
    _blocks.UpdateLengthRate(0);
    _blocks.ResetData();
    _blocks.UpdateLevelByScore(0);
    _deadWarningShown = false;
    _b421Cell = -1;
    Status().DWAD_REMAINING_STEP = 0;
    Step(TurnStepKind::NewGameStarted);
    ShowAll();
    _rows.Clear();
    _blocks.GetNextBlocksData(_rows.Queue(false));
    _blocks.GetNextBlocksData(_rows.Queue(false));
    Step(TurnStepKind::RowQueued).next = _rows.Front();
    Step(TurnStepKind::StartSweep);
    Schedule(Action::FirstRowRise, _timings.startSweep);
}

// A refusal records the overflow and schedules nothing; a grant schedules the rows that follow.
// Both paths write videoReward before saving, so the saved status holds the outcome.
std::int32_t TurnResolver::BeginSecondChance(bool granted) {
    const std::int32_t root = BeginTurn();
    GameStatus& status = Status();
    if (!granted) {
        status.videoReward = "fail";
        Step(TurnStepKind::Overflow).flag = false;
        _saves.SaveGameStatus();
        return root;
    }
    Step(TurnStepKind::SecondChanceGranted);
    _player.UseSecondChance();
    status.videoReward = "success";
    // The delay is the sum of both times, so the rows wait for the band and then the clear effect.
    Schedule(Action::SecondChanceRows,
             _timings.secondChanceBandIn + _constant.SecondChanceClearEffTime);
    RaiseAFFlag(_constant.AFData, &AFData::video_reward, _localData);
    _saves.SaveGameStatus();
    return root;
}

std::int32_t TurnResolver::BeginGoldCountdownEnd() {
    const std::int32_t root = BeginTurn();
    GoldCountdownEnd(true);
    return root;
}

// Counts down by one per call and stops at zero: 2 gives 1, then 0, then 0 again.
std::int32_t TurnResolver::TickNoNewRows() {
    if (_noNewRowsSeconds > 0) --_noNewRowsSeconds;
    return _noNewRowsSeconds;
}

}  // namespace slidefall
