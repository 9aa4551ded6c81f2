// A turn's clock, its beats run in the screen's frame timing, and the settling of the board.
#include "models/TurnResolver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <utility>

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

StoreTurnSaves::StoreTurnSaves(const Blocks& blocks, Player& player, ManagerLocalData& localData)
    : _blocks(blocks), _player(player), _localData(localData) {}

// Only hands the text to the store under kBlocksDataKey; callers that need it kept follow with
// Flush, as EndPropUnchanged does.
void StoreTurnSaves::SaveBoard() {
    _blocks.GetBlocksDataText(_text);
    _localData.SetStringData(kBlocksDataKey, _text);
}

void StoreTurnSaves::SaveGameStatus() {
    _player.SaveGameStatusData();
}

void StoreTurnSaves::Flush() {
    _localData.SaveData();
}

TurnResolver::TurnResolver(Constant& constant, Tools& tools, Blocks& blocks, Player& player,
                           ManagerLocalData& localData, TurnSaves& saves, const TurnScreen& screen,
                           TurnTimings timings)
    : _constant(constant),
      _tools(tools),
      _blocks(blocks),
      _player(player),
      _localData(localData),
      _saves(saves),
      _screen(screen),
      _timings(timings),
      _shown(std::make_unique<std::array<Shown, kBoardCells>>()) {
    _pending.reserve(32);
    _iceOrStoneBlocks.reserve(kBoardCells);
    // The query captures this and reads _rows, so it must not outlive the resolver: the destructor
    // takes it back, which also means Blocks has to outlive the resolver.
    _blocks.SetReadyGroupQuery(
        [this](std::int32_t type, std::int32_t count) { return _rows.HaveSpecial(type, count); });
}

TurnResolver::~TurnResolver() {
    _blocks.SetReadyGroupQuery(nullptr);
}

void TurnResolver::MakeRoom() {
    _turn.Reserve(kRoomBeats, kRoomSteps);
    // A clear's later beats may still wait when the next settle clears again.
    while (_clears.size() < 2) _clears.push_back(std::make_unique<ClearState>());
}

TurnResolver::Room::Room() = default;
TurnResolver::Room::~Room() = default;
TurnResolver::Room::Room(Room&&) noexcept = default;
TurnResolver::Room& TurnResolver::Room::operator=(Room&&) noexcept = default;

// The waiting beats go first because they hold raw pointers into _clears. Zeroing holds then marks
// every clear as free, so TakeClear can hand out the swapped ones at once.
void TurnResolver::SwapRoom(Room& room) {
    _pending.clear();
    for (auto* clears : {&_clears, &room.clears}) {
        for (const std::unique_ptr<ClearState>& clear : *clears) {
            clear->holds = 0;
            clear->Reset();
        }
    }
    _turn.Clear();
    room.turn.Clear();
    std::swap(_turn, room.turn);
    std::swap(_clears, room.clears);
}

// A slot outside the board gives the shared null record, so callers may pass -1 or an overshooting
// target. The reference is to the live slot and changes when the view does; copy the pointer to
// keep the block.
const BlockRecordPtr& TurnResolver::ShownBlock(std::int32_t pos) const {
    static const BlockRecordPtr kNone;
    return Blocks::InBoard(pos) ? (*_shown)[static_cast<std::size_t>(pos)].record : kNone;
}

GameStatus& TurnResolver::Status() const {
    return _constant.GameStatusData;
}

// --- The turn's clock --------------------------------------------------------------------------

std::int32_t TurnResolver::BeginTurn() {
    // Beats of the last turn may still be due (the score shown half a second after the last
    // clear): the turn goes on growing until none is.
    if (_pending.empty()) _turn.Clear();
    _nowFrame = 0;
    _beat = _turn.AddBeat(-1, 0.0, 0.0);
    _turn.WriteInto(_beat);
    return _beat;
}

void TurnResolver::RunBeat(std::int32_t beat) {
    const auto due = std::find_if(_pending.begin(), _pending.end(),
                                  [beat](const Pending& pending) { return pending.beat == beat; });
    if (due == _pending.end()) return;
    // Copied before the erase, since the action may schedule more beats and so move the vector's
    // elements.
    const Pending pending = *due;
    _pending.erase(due);
    RunOne(pending);
}

// The clock is set to the beat's own due frame, not to the moment the screen got round to it, so
// the waits of its children add up exactly the same under RunBeat and RunToEnd.
void TurnResolver::RunOne(const Pending& pending) {
    _nowFrame = pending.frame;
    _beat = pending.beat;
    _turn.WriteInto(_beat);
    Run(pending);
    // Released only after the action has run: a follow-up beat scheduled with the same clear has
    // taken its hold by now, so the lists survive until the last beat that reads them.
    if (pending.clear != nullptr && --pending.clear->holds == 0) pending.clear->Reset();
}

void TurnResolver::Schedule(Action action, double after, ClearState* clear, std::int32_t cell,
                            std::int32_t number) {
    if (clear != nullptr) ++clear->holds;
    const double wait = after > 0.0 ? after : 0.0;
    // Due once the frames passed cover the wait, within the clock's slack, and one frame at least.
    constexpr double kDueSlack = 1e-7;
    // At 60 frames a second a wait of 0.1 gives 5.999994, rounded up to 6 frames; without the
    // slack a rounding error just above 6 would cost a seventh. A wait of 0 rounds to 0 and is
    // raised to 1.
    const auto frames = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::ceil((wait - kDueSlack) / _timings.frameSeconds)));
    const std::int32_t beat =
        _turn.AddBeat(_beat, wait, static_cast<double>(_nowFrame + frames) * _timings.frameSeconds);
    _pending.push_back({_nowFrame + frames, _scheduled++, action, beat, clear, cell, number});
}

void TurnResolver::RunToEnd() {
    // Earliest first; beats due together run in the order they were scheduled.
    while (!_pending.empty() && _turn.BeatCount() < kMaxBeats) {
        const auto next = std::min_element(
            _pending.begin(), _pending.end(), [](const Pending& a, const Pending& b) {
                return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
            });
        const Pending pending = *next;
        _pending.erase(next);
        RunOne(pending);
    }
    // Beats are left here only when the turn has reached kMaxBeats, which stops a chain that would
    // go on forever; they are dropped without running.
    _pending.clear();
}

void TurnResolver::Run(const Pending& pending) {
    switch (pending.action) {
        case Action::Settle:
            Settle(std::nullopt, false, false, true);
            break;
        case Action::ClearStep:
            ClearStepRun(*pending.clear);
            break;
        case Action::SpecialEffects:
            SpecialEffects(*pending.clear);
            break;
        case Action::GuideRows: {
            TurnStep& step = Step(TurnStepKind::GuideRowsFlashed);
            for (const std::int32_t row : pending.clear->clearHang) step.AddRow().row = row;
            CountFlashedRows(*pending.clear);
            break;
        }
        case Action::ReplaceBronze:
            ReplaceBronze(*pending.clear);
            break;
        case Action::Score:
            ScoreAndRemove(*pending.clear);
            break;
        case Action::ShowScore:
            ShowScore();
            break;
        case Action::LevelUp:
            Step(TurnStepKind::LevelUp).count = _blocks.CurLevel;
            break;
        case Action::IceTip:
        case Action::StoneTip: {
            const bool ice = pending.action == Action::IceTip;
            if (ice) {
                _player.SetAlreadyShowIceTip();
            } else {
                _player.SetAlreadyStoneTip();
            }
            TurnStep& step = Step(TurnStepKind::TipShown);
            step.flag = ice;
            // The ice tip points at the last block of the list and the stone tip at the first, so
            // the list must still hold at least one block when the beat comes due.
            step.from = ice ? _iceOrStoneBlocks.back() : _iceOrStoneBlocks.front();
            break;
        }
        case Action::FinishMove:
            FinishMove();
            break;
        case Action::FirstRowRise:
            RiseRow();
            Status().InningTime = 0.0f;
            // The request is used up here, so only the first rise after a restart marks the
            // statistics.
            if (_isRestart) {
                _isRestart = false;
                Status().IsRestart = true;
            }
            // A new game gets two rows in separate beats, the second once the first has finished
            // rising; only then does the board settle.
            Schedule(Action::SecondRowRise, _constant.UpAnimTime + 0.01);
            break;
        case Action::SecondRowRise:
            RiseRow();
            Schedule(Action::Settle, _constant.UpAnimTime + 0.01);
            break;
        case Action::StartProtection:
            _blocks.CheckSpecialProtect();
            break;
        case Action::SecondChanceRows:
            ClearSecondChanceRows();
            Schedule(Action::Settle, 0.05);
            break;
        case Action::SecondChanceTopRow:
            ClearSecondChanceRows();
            Schedule(Action::B43221, 0.05);
            break;
        case Action::B43221:
            // The extra step pays for the prop's own settle: with a setting of 3 the counter
            // starts at 4, and the settle after the last split brings it to 3 if any row is left.
            // Granting must come before lifting, because with no long block LiftLongBlocks ends
            // the prop at once and counts that step itself.
            GrantProp(3, _constant.B43221NotAddBlockStep + 1);
            LiftLongBlocks();
            break;
        case Action::B421Split:
            SplitOfferedBlock(pending.cell);
            break;
        case Action::B43221Split:
            SplitLongBlock(pending.cell, pending.number);
            break;
    }
}

// Reuses a clear that no beat holds, or adds one to the pool. The caller must take a hold before
// scheduling or taking another. The clears sit behind unique_ptr, so the pointers kept in waiting
// beats stay valid when the pool grows.
TurnResolver::ClearState& TurnResolver::TakeClear(bool replay, bool goldSuccess) {
    auto free = std::find_if(_clears.begin(), _clears.end(),
                             [](const std::unique_ptr<ClearState>& c) { return c->holds == 0; });
    if (free == _clears.end()) {
        _clears.push_back(std::make_unique<ClearState>());
        free = std::prev(_clears.end());
    }
    ClearState& clear = **free;
    clear.replay = replay;
    clear.goldSuccess = goldSuccess;
    return clear;
}

// --- Settling ---------------------------------------------------------------------------------

void TurnResolver::Settle(std::optional<MoveData> move, bool replay, bool goldSuccess,
                          bool autoClear) {
    Blocks& blocks = _blocks;
    GameStatus& status = Status();

    // Tested before the move and the drops, so it counts a settle that starts on an empty board,
    // and only once the score allows more than two rows.
    if (blocks.GetHangNum() < 1 && blocks.GetMaxHangNumByScore(_player.GetCurScore()) > 2) {
        ++status.AllClearCount;
    }
    Step(TurnStepKind::SettleBegun);
    _player.UserCanMove = false;
    // The mark of the player's block lasts from the settle that slid it to the next one, so the
    // clear in between can still recognise it.
    if (_movedTracked) {
        if (_movedSlot >= 0) {
            Shown& moved = (*_shown)[static_cast<std::size_t>(_movedSlot)];
            moved.moved = false;
            moved.movedFromRow = 0;
        }
        _movedTracked = false;
        _movedSlot = -1;
    }

    if (move) {
        if (!ShownBlock(move->PosIndex)) {
            // Nothing stands there: the board settles as it is.
            ShowBoard(TurnStepKind::BoardShown);
            Settle(std::nullopt, false, false, true);
            return;
        }
        Shown& shown = (*_shown)[static_cast<std::size_t>(move->PosIndex)];
        shown.moved = true;
        shown.movedFromRow = Blocks::GetHangByPos(move->PosIndex);
        _userMove = true;
        blocks.MoveBlock(*move);
        const std::int32_t target = move->PosIndex + move->Columns;
        TurnStep& slid = Step(TurnStepKind::BlockSlid);
        slid.from = move->PosIndex;
        slid.to = target;
        // Taken out and the old slot emptied before the target is written, so a slide of 0 columns
        // would still keep its block.
        Shown moved = std::move(shown);
        shown = Shown{};
        _movedTracked = true;
        _movedSlot = -1;
        if (Blocks::InBoard(target)) {
            (*_shown)[static_cast<std::size_t>(target)] = std::move(moved);
            _movedSlot = target;
        }
        ++status.SlideNumber;
        if (_player.IsSecondChanceUsed()) ++status.ContinueSlide;
        blocks.UpdateLengthRate(status.SlideNumber);
        _userMoveLevel = blocks.CurLevel;
    }

    ClearState& clear = TakeClear(replay, goldSuccess);
    // This settle's own hold, released at the end: if a ClearStep beat was scheduled the clear
    // lives on with that beat's hold, otherwise it is reset at once.
    ++clear.holds;

    if (replay) {
        // The copy was taken after the blocks had fallen and before the rows cleared, so the same
        // full rows are met again. Unless goldSuccess is set, the gold blocks turn common first
        // and the rows then clear as plain ones.
        blocks.SetRecords(_boardBeforeClear);
        if (goldSuccess) {
            status.ScoreWhenSpecialGoldClear = _player.GetCurScore();
        } else {
            blocks.ChangeGoldToCommon();
        }
        ShowBoard(TurnStepKind::BoardShown).flag = goldSuccess;
    }

    if (autoClear) {
        // The order matters: falling blocks may complete a row, the copy for a replay must hold
        // them where they landed, and ClearBlocks then removes the rows from the board.
        blocks.DownBlocks(clear.downList);
        if (_constant.SpecialGoldSwitch && HasFullRow(blocks))
            blocks.CopyRecords(_boardBeforeClear);
        clear.canClear = blocks.ClearBlocks(clear.clearHang, clear.clearSpecialBlocks);
    }

    // Drops alone are enough to go on to the clear step, even with no full row. The board counts
    // as settled only when nothing fell and nothing cleared.
    const bool settling = !clear.downList.empty() || clear.canClear;
    if (settling) {
        TurnStep& step = Step(TurnStepKind::BlocksDropped);
        for (const DropData& drop : clear.downList) {
            // Slots are numbered row by row, so a Rows of -2 lands two rows nearer row 0 in the
            // same column.
            const std::int32_t target = drop.PosIndex + kBoardColumns * drop.Rows;
            step.drops.push_back({drop.PosIndex, target});
            if (!Blocks::InBoard(drop.PosIndex) || !Blocks::InBoard(target)) continue;
            Shown& from = (*_shown)[static_cast<std::size_t>(drop.PosIndex)];
            if (!from.record) continue;
            // The view follows downList in order, so a slot's old block must have left before
            // another lands there; otherwise it would be overwritten. The same order keeps
            // _movedSlot and _b421Cell on their own blocks.
            Shown fallen = std::move(from);
            from = Shown{};
            fallen.lastDrop = drop.Rows;
            (*_shown)[static_cast<std::size_t>(target)] = std::move(fallen);
            if (_movedSlot == drop.PosIndex) _movedSlot = target;
            if (_b421Cell == drop.PosIndex) _b421Cell = target;
        }
        Schedule(Action::ClearStep, _constant.DownAnimTime + 0.01, &clear);
    }
    if (--clear.holds == 0) clear.Reset();
    if (!settling) SettledBoard();
}

void TurnResolver::SettledBoard() {
    Blocks& blocks = _blocks;
    GameStatus& status = Status();
    // With every row in use the turn stops here: no beat is scheduled and UserCanMove stays false.
    // A high enough score sets continueShould even when the second chance is disabled, but only an
    // enabled one is offered.
    if (blocks.GetHangNum() > kBoardRows - 1) {
        _saves.SaveBoard();
        const bool deserved = _player.GetCurScore() >= _constant.SecondChanceScore;
        if (deserved) status.continueShould = true;
        const bool offered = deserved && _constant.SecondChanceEnabled;
        if (offered) status.videoReady = true;
        Step(TurnStepKind::Overflow).flag = offered;
        _saves.SaveGameStatus();
        return;
    }
    if (_noNewRowsSeconds > 0) _userMove = false;
    // A held-back step is spent only while blocks are left, and it cancels the row the player's
    // move would bring. When the count goes from 1 to 0 that row is still withheld, but the refill
    // below may already raise one.
    if (status.DWAD_REMAINING_STEP > 0 && blocks.GetHangNum() > 0) {
        --status.DWAD_REMAINING_STEP;
        _userMove = false;
        if (status.DWAD_REMAINING_STEP == 0) Step(TurnStepKind::PropRowsIceEnded);
    }
    const double riseWait = _constant.UpAnimTime + _constant.UpEndWaitTime;
    // A move brings one row whatever the height. The flag is cleared first, so the settle that
    // follows goes on to the refill check instead of raising a row for the same move again.
    if (_userMove) {
        _userMove = false;
        RiseRow();
        Schedule(Action::Settle, riseWait);
        return;
    }
    bool mayRefill = true;
    if (_noNewRowsSeconds > 0) {
        // The effect ends early once fewer than two rows are left, so the board can refill in this
        // same settle.
        if (blocks.GetHangNum() < 2) {
            _noNewRowsSeconds = 0;
        } else {
            mayRefill = false;
        }
    }
    // Raises one row per settle: with two rows and a limit of four, and nothing clearing, it rises
    // to three, settles, rises to four, settles and then ends the move.
    if (mayRefill && status.DWAD_REMAINING_STEP < 1 &&
        blocks.GetHangNum() < blocks.GetMaxHangNumByScore(_player.GetCurScore())) {
        RiseRow();
        Schedule(Action::Settle, riseWait);
    } else {
        EndMove();
    }
    CheckDeadWarning();
}

}  // namespace slidefall
