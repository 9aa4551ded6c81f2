// A turn from its first beat to its last: the settling of the board, each clear step with its
// special blocks and score, the rows owed by the move, the end of the move and the overflow.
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
#include "store/ManagerLocalData.h"

namespace slidefall {

namespace {

constexpr std::string_view kBlocksDataKey = "BLOCKS_DATA";
// Longer than any chain of clears can run: a turn that reaches it is cut short.
constexpr std::int32_t kMaxBeats = 4096;

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Whether a row is full, so the board is about to clear.
bool HasFullRow(const Blocks& blocks) {
    for (std::int32_t row = 0; row < kBoardRows; ++row) {
        std::int32_t cell = row * kBoardColumns;
        while (cell < (row + 1) * kBoardColumns && !blocks.IsEmpty(cell)) ++cell;
        if (cell == (row + 1) * kBoardColumns) return true;
    }
    return false;
}

}  // namespace

// A block as the screen shows it, with what the clear types remember of it: where the player's
// block started and how far it fell in its last drop.
struct TurnResolver::Shown {
    BlockRecordPtr record;
    std::int32_t lastDrop = 0;  // rows, negative; 0 once it rose or was shown afresh
    bool moved = false;
    std::int32_t movedFromRow = 0;
    // The player's block was in a cleared row.
    bool inClearedRow = false;
};

// What one clear step found, kept until its later beats have run.
struct TurnResolver::ClearState {
    ClearState() {
        for (auto* cells : {&clearHang, &edgeList, &bronzeList, &goldColorList, &b421ClearBlocks}) {
            cells->reserve(kBoardCells);
        }
        for (auto* records : {&clearSpecialBlocks, &newBlocks, &b421NewBlocks}) {
            records->reserve(kBoardCells);
        }
        downList.reserve(kBoardCells);
        splitPieces.reserve(2 * kBoardColumns);
        bronzeSplits.resize(kBoardRows);
        for (BronzeCut& bronze : bronzeSplits) bronze.cuts.reserve(2 * kMaxBlockLength);
    }
    void Reset() {
        replay = goldSuccess = canClear = goldFound = b421Split = false;
        for (auto* cells : {&clearHang, &edgeList, &bronzeList, &goldColorList, &b421ClearBlocks}) {
            cells->clear();
        }
        for (auto* records : {&clearSpecialBlocks, &newBlocks, &b421NewBlocks, &splitPieces}) {
            records->clear();
        }
        downList.clear();
        bronzeSplitCount = 0;
        goldCell = -1;
        b421EdgeToNew.clear();
    }

    std::int32_t holds = 0;
    bool replay = false;  // the board was put back as it stood before a gold clear
    bool goldSuccess = false;
    std::vector<DropData> downList;
    bool canClear = false;
    std::vector<std::int32_t> clearHang;
    std::vector<BlockRecordPtr> clearSpecialBlocks;
    std::vector<std::int32_t> edgeList;
    std::vector<std::int32_t> bronzeList;
    std::vector<BlockRecordPtr> newBlocks;
    std::vector<BronzeCut> bronzeSplits;
    std::size_t bronzeSplitCount = 0;
    std::vector<BlockRecordPtr> splitPieces;
    std::int32_t goldCell = -1;  // the gold block met, as shown
    bool goldFound = false;
    std::vector<std::int32_t> goldColorList;
    bool b421Split = false;
    std::vector<std::int32_t> b421ClearBlocks;
    std::vector<BlockRecordPtr> b421NewBlocks;
    std::vector<std::vector<std::int32_t>> b421EdgeToNew;
};

enum class TurnResolver::Action : std::uint8_t {
    Settle,
    ClearStep,
    SpecialEffects,
    GuideRows,
    ReplaceBronze,
    Score,
    ShowScore,
    LevelUp,
    IceTip,
    StoneTip,
    FinishMove,
    FirstRowRise,
    SecondRowRise,
    StartProtection,
    SecondChanceRows,
};

struct TurnResolver::Pending {
    std::int64_t frame = 0;
    std::uint64_t order = 0;
    Action action = Action::Settle;
    std::int32_t beat = 0;
    ClearState* clear = nullptr;
    std::int32_t cell = -1;
};

StoreTurnSaves::StoreTurnSaves(const Blocks& blocks, Player& player, ManagerLocalData& localData)
    : _blocks(blocks), _player(player), _localData(localData) {}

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
    for (int n = 0; n < 2; ++n) _clears.push_back(std::make_unique<ClearState>());
    _pending.reserve(32);
    _iceOrStoneBlocks.reserve(kBoardCells);
    _blocks.SetReadyGroupQuery(
        [this](std::int32_t type, std::int32_t count) { return _rows.HaveSpecial(type, count); });
}

TurnResolver::~TurnResolver() {
    _blocks.SetReadyGroupQuery(nullptr);
}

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
    const Pending pending = *due;
    _pending.erase(due);
    RunOne(pending);
}

void TurnResolver::RunOne(const Pending& pending) {
    _nowFrame = pending.frame;
    _beat = pending.beat;
    _turn.WriteInto(_beat);
    Run(pending);
    if (pending.clear != nullptr && --pending.clear->holds == 0) pending.clear->Reset();
}

void TurnResolver::Schedule(Action action, double after, ClearState* clear) {
    if (clear != nullptr) ++clear->holds;
    const double wait = after > 0.0 ? after : 0.0;
    // Due once the frames passed cover the wait, within the clock's slack, and one frame at least.
    constexpr double kDueSlack = 1e-7;
    const auto frames = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::ceil((wait - kDueSlack) / _timings.frameSeconds)));
    const std::int32_t beat =
        _turn.AddBeat(_beat, wait, static_cast<double>(_nowFrame + frames) * _timings.frameSeconds);
    _pending.push_back({_nowFrame + frames, _scheduled++, action, beat, clear, -1});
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
            step.from = ice ? _iceOrStoneBlocks.back() : _iceOrStoneBlocks.front();
            break;
        }
        case Action::FinishMove:
            FinishMove();
            break;
        case Action::FirstRowRise:
            RiseRow();
            Status().InningTime = 0.0f;
            if (_isRestart) {
                _isRestart = false;
                Status().IsRestart = true;
            }
            Schedule(Action::SecondRowRise, _constant.UpAnimTime + 0.01);
            break;
        case Action::SecondRowRise:
            RiseRow();
            Schedule(Action::Settle, _constant.UpAnimTime + 0.01);
            break;
        case Action::StartProtection:
            _blocks.CheckSpecialProtect();
            break;
        case Action::SecondChanceRows: {
            TurnStep& step = Step(TurnStepKind::SecondChanceRows);
            const std::int32_t first = _constant.SecondChanceHangStart;
            const std::int32_t last = first + _constant.SecondChanceHangNum - 1;
            for (std::int32_t pos = first * kBoardColumns; pos < (last + 1) * kBoardColumns;
                 ++pos) {
                if (!Blocks::InBoard(pos) || !ShownBlock(pos)) continue;
                step.cells.push_back(pos);
                _blocks.ClearBlockDataByIndex(pos);
                HideBlock(pos, true);
            }
            _blocks.UpdateMap();
            Schedule(Action::Settle, 0.05);
            break;
        }
    }
}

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

// --- The kinds of turn -------------------------------------------------------------------------

std::int32_t TurnResolver::BeginMove(const MoveData& move) {
    const std::int32_t root = BeginTurn();
    Settle(move, false, false, true);
    return root;
}

std::int32_t TurnResolver::BeginGame(bool atStartUp, bool isRestart) {
    const std::int32_t root = BeginTurn();
    GameStatus& status = Status();
    if (atStartUp) {
        _blocks.UpdateLengthRate(status.SlideNumber);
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

bool TurnResolver::RestoreSavedBoard() {
    if (_player.IsInGuide()) {
        _blocks.ResetData();
        ShowAll();
        return true;
    }
    const std::string text = _localData.GetStringData(kBlocksDataKey);
    if (!_blocks.SetBlocksDataFromText(text, _ignoredSaveReason)) {
        // A damaged saved board counts as no saved game: the player starts fresh.
        _localData.ClearData(kBlocksDataKey);
        return false;
    }
    _blocks.CheckSpecialBlockSwitch();
    ShowAll();
    return true;
}

void TurnResolver::StartRestoredGame() {
    Step(TurnStepKind::BoardShown);
    _rows.Clear();
    RowQueue::Row& first = _rows.Queue(false);
    _blocks.GetNextBlocksData(first);
    if (_player.IsInGuide() && _player.GetGuideStep() == 1 && first.size() > 1) {
        first.erase(first.begin() + 1);
    }
    _blocks.GetNextBlocksData(_rows.Queue(false));
    QueueNextRow();
    Step(TurnStepKind::RowQueued).next = _rows.Front();
    Settle(std::nullopt, false, false, true);
}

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

std::int32_t TurnResolver::TickNoNewRows() {
    if (_noNewRowsSeconds > 0) --_noNewRowsSeconds;
    return _noNewRowsSeconds;
}

// --- Settling ---------------------------------------------------------------------------------

void TurnResolver::Settle(std::optional<MoveData> move, bool replay, bool goldSuccess,
                          bool autoClear) {
    Blocks& blocks = _blocks;
    GameStatus& status = Status();

    if (blocks.GetHangNum() < 1 && blocks.GetMaxHangNumByScore(_player.GetCurScore()) > 2) {
        ++status.AllClearCount;
    }
    Step(TurnStepKind::SettleBegun);
    _player.UserCanMove = false;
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
            ShowAll();
            Step(TurnStepKind::BoardShown);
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
    ++clear.holds;

    if (replay) {
        blocks.SetRecords(_boardBeforeClear);
        if (goldSuccess) {
            status.ScoreWhenSpecialGoldClear = _player.GetCurScore();
        } else {
            blocks.ChangeGoldToCommon();
        }
        ShowAll();
        Step(TurnStepKind::BoardShown).flag = goldSuccess;
    }

    if (autoClear) {
        blocks.DownBlocks(clear.downList);
        if (_constant.SpecialGoldSwitch && HasFullRow(blocks))
            blocks.CopyRecords(_boardBeforeClear);
        clear.canClear = blocks.ClearBlocks(clear.clearHang, clear.clearSpecialBlocks);
    }

    const bool settling = !clear.downList.empty() || clear.canClear;
    if (settling) {
        TurnStep& step = Step(TurnStepKind::BlocksDropped);
        for (const DropData& drop : clear.downList) {
            const std::int32_t target = drop.PosIndex + kBoardColumns * drop.Rows;
            step.drops.push_back({drop.PosIndex, target});
            if (!Blocks::InBoard(drop.PosIndex) || !Blocks::InBoard(target)) continue;
            Shown& from = (*_shown)[static_cast<std::size_t>(drop.PosIndex)];
            if (!from.record) continue;
            Shown fallen = std::move(from);
            from = Shown{};
            fallen.lastDrop = drop.Rows;
            (*_shown)[static_cast<std::size_t>(target)] = std::move(fallen);
            if (_movedSlot == drop.PosIndex) _movedSlot = target;
        }
        Schedule(Action::ClearStep, _constant.DownAnimTime + 0.01, &clear);
    }
    if (--clear.holds == 0) clear.Reset();
    if (!settling) SettledBoard();
}

void TurnResolver::SettledBoard() {
    Blocks& blocks = _blocks;
    GameStatus& status = Status();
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
    if (status.DWAD_REMAINING_STEP > 0 && blocks.GetHangNum() > 0) {
        --status.DWAD_REMAINING_STEP;
        _userMove = false;
        if (status.DWAD_REMAINING_STEP == 0) Step(TurnStepKind::PropRowsIceEnded);
    }
    const double riseWait = _constant.UpAnimTime + _constant.UpEndWaitTime;
    if (_userMove) {
        _userMove = false;
        RiseRow();
        Schedule(Action::Settle, riseWait);
        return;
    }
    bool mayRefill = true;
    if (_noNewRowsSeconds > 0) {
        if (blocks.GetHangNum() < 2) {
            _noNewRowsSeconds = 0;
        } else {
            mayRefill = false;
        }
    }
    if (mayRefill && status.DWAD_REMAINING_STEP < 1 &&
        blocks.GetHangNum() < blocks.GetMaxHangNumByScore(_player.GetCurScore())) {
        RiseRow();
        Schedule(Action::Settle, riseWait);
    } else {
        EndMove();
    }
    CheckDeadWarning();
}

// --- A clear step ----------------------------------------------------------------------------

void TurnResolver::ClearStepRun(ClearState& clear) {
    GameStatus& status = Status();
    if (!clear.canClear) {
        Schedule(Action::Settle, 0.1);
        return;
    }
    const auto rows = static_cast<std::int32_t>(clear.clearHang.size());
    status.RemoveNumber += rows;
    if (_player.IsSecondChanceUsed()) status.ContinueRemove += rows;

    CollectSpecials(clear);

    if (!clear.replay && clear.goldFound) {
        Settle(std::nullopt, true, true, true);
        return;
    }

    Blocks& blocks = _blocks;
    const SceneLayout& layout = _constant.Layout;
    TurnStep& found = Step(TurnStepKind::RowsFound);
    found.count = -1;
    found.flag = !_player.IsInGuide() && layout.flashesClearedRows;
    found.from = -1;
    double c = _constant.ClearWaitTime;
    double d = 0.0;
    if (clear.replay && clear.goldFound && clear.goldSuccess) {
        ++status.SpecialGoldShake;
        found.count = blocks.GetSpecialGoldEffType();
        switch (found.count) {
            case 2:
                _noNewRowsSeconds = _constant.SpecialGoldEffNoNewBlocksTime;
                break;
            case 1:
                blocks.SplitB421(clear.b421ClearBlocks, clear.b421NewBlocks, clear.b421EdgeToNew);
                clear.b421Split = true;
                break;
            default:
                blocks.ClearColorBlocks(clear.goldColorList);
                break;
        }
        if (clear.goldCell >= 0) {
            found.from = clear.goldCell;
            c += layout.goldEdgeWait;
            d = layout.goldEdgeWait;
        }
    }
    for (const std::int32_t row : clear.clearHang) {
        ClearedRow& cleared = found.AddRow();
        cleared.row = row;
    }

    if (!clear.clearSpecialBlocks.empty()) {
        const double goldColorWait = clear.goldColorList.empty()
                                         ? 0.0
                                         : _constant.SpecialGoldClearTime +
                                               _constant.SpecialGoldClearIntervalTime *
                                                   static_cast<double>(clear.goldColorList.size());
        switch (layout.specialClearWait) {
            case SpecialClearWait::GoldOrBronze:
                if (!clear.goldColorList.empty()) {
                    c += goldColorWait;
                } else if (!clear.bronzeList.empty()) {
                    c += _constant.SpecialClearTime - 0.5;
                }
                break;
            case SpecialClearWait::LongerOfTheTwo: {
                const double bronzeWait = clear.goldColorList.empty() && !clear.bronzeList.empty()
                                              ? _constant.SpecialClearTime + 0.2
                                              : 0.0;
                c += std::max(goldColorWait, bronzeWait);
                break;
            }
            case SpecialClearWait::None:
                break;
        }
        Schedule(Action::SpecialEffects, d + _constant.ClearWaitTime, &clear);
        c += _constant.SpecialClearTime;
    }

    if (_player.IsInGuide()) {
        Schedule(Action::GuideRows, 0.2, &clear);
        c += _constant.SecondChanceClearEffTime + 0.4;
    } else if (layout.flashesClearedRows) {
        CountFlashedRows(clear);
    }
    if (layout.replacesBronzeViewsBeforeScore && !clear.bronzeList.empty()) {
        Schedule(Action::ReplaceBronze, std::max(0.0, c - 0.3), &clear);
    }
    Schedule(Action::Score, c, &clear);
}

void TurnResolver::CountFlashedRows(const ClearState& clear) {
    GameStatus& status = Status();
    status.RemoveShake += static_cast<std::int32_t>(clear.clearHang.size());
    if (clear.clearHang.size() > 1) ++status.ComboShake;
}

void TurnResolver::CollectSpecials(ClearState& clear) {
    Blocks& blocks = _blocks;
    for (const BlockRecordPtr& record : clear.clearSpecialBlocks) {
        switch (record->Special) {
            case SpecialRainbow: {
                const auto& edges = blocks.ClearSpecialEdgeBlocks(*record);
                clear.edgeList.insert(clear.edgeList.end(), edges.begin(), edges.end());
                break;
            }
            case SpecialBronze:
                SplitBronze(clear, *record);
                break;
            case SpecialGold:
                clear.goldFound = true;
                clear.goldCell = ShownBlock(record->Pos) ? record->Pos : -1;
                break;
            default:
                break;
        }
    }

    // Special blocks among the cleared edge blocks act in turn, until none is left in the list.
    std::vector<std::int32_t> handled;
    const auto isSpecialShown = [this](std::int32_t pos) {
        const BlockRecordPtr& record = ShownBlock(pos);
        return record && record->Special != SpecialCommon;
    };
    while (std::any_of(clear.edgeList.begin(), clear.edgeList.end(), isSpecialShown)) {
        std::vector<std::int32_t> additions;
        for (auto index = static_cast<std::ptrdiff_t>(clear.edgeList.size()) - 1; index >= 0;
             --index) {
            const std::int32_t pos = clear.edgeList[static_cast<std::size_t>(index)];
            if (!isSpecialShown(pos)) continue;
            const BlockRecordPtr record = ShownBlock(pos);
            if (record->Special == SpecialGold) {
                clear.goldCell = pos;
                clear.goldFound = true;
            } else if (record->Special == SpecialBronze) {
                SplitBronze(clear, *record);
            } else if (record->Special == SpecialRainbow) {
                const auto& edges = blocks.ClearSpecialEdgeBlocks(*record);
                additions.insert(additions.end(), edges.begin(), edges.end());
            }
            clear.edgeList.erase(clear.edgeList.begin() + index);
            handled.push_back(pos);
        }
        clear.edgeList.insert(clear.edgeList.end(), additions.begin(), additions.end());
    }
    clear.edgeList.insert(clear.edgeList.end(), handled.begin(), handled.end());
}

void TurnResolver::SplitBronze(ClearState& clear, const BlockRecord& record) {
    if (clear.bronzeSplitCount == clear.bronzeSplits.size()) clear.bronzeSplits.emplace_back();
    BronzeCut& bronze = clear.bronzeSplits[clear.bronzeSplitCount++];
    bronze.pos = record.Pos;
    const auto& split = _blocks.SplitSpecialEdgeBlocks(record, clear.splitPieces, bronze.cuts);
    clear.bronzeList.insert(clear.bronzeList.end(), split.begin(), split.end());
    clear.newBlocks.insert(clear.newBlocks.end(), clear.splitPieces.begin(),
                           clear.splitPieces.end());
}

void TurnResolver::SpecialEffects(ClearState& clear) {
    GameStatus& status = Status();
    TurnStep& step = Step(TurnStepKind::SpecialsShown);
    step.blocks = clear.clearSpecialBlocks;
    step.cells = clear.edgeList;
    for (const BronzeCut& bronze : std::span(clear.bronzeSplits).first(clear.bronzeSplitCount)) {
        step.AddBronze() = bronze;
    }
    status.SpecialBronze += static_cast<std::int32_t>(clear.bronzeSplitCount);
    step.from = clear.goldCell;
    step.flag = clear.goldCell >= 0 && NoNewRows();
    if (step.flag) ++status.SpecialGold;
    step.split = clear.b421Split && clear.goldCell >= 0;
    if (step.split) ++status.SpecialGold;
    step.goldCells = clear.goldColorList;
    step.to = -1;
    if (!clear.goldColorList.empty()) {
        const auto gold = std::find_if(
            clear.clearSpecialBlocks.begin(), clear.clearSpecialBlocks.end(),
            [](const BlockRecordPtr& record) { return record->Special == SpecialGold; });
        if (gold != clear.clearSpecialBlocks.end()) {
            ++status.SpecialGold;
            step.to = (*gold)->Pos;
        }
    }
}

void TurnResolver::ReplaceBronze(ClearState& clear) {
    TurnStep& step = Step(TurnStepKind::BronzeReplaced);
    step.flag = true;
    for (const std::int32_t pos : clear.bronzeList) {
        if (Contains(clear.goldColorList, pos)) continue;
        HideBlock(pos, false);
        step.cells.push_back(pos);
    }
    for (const BlockRecordPtr& record : clear.newBlocks) {
        if (_blocks.GetBlockDataByIndex(record->Pos) != record) continue;
        ShowBlock(record);
        step.blocks.push_back(record);
    }
}

std::int32_t TurnResolver::ClearShown(std::int32_t slot, TurnStep& step) {
    if (_blocks.IsIce(slot)) {
        step.iceCracked.push_back(slot);
        return 1;
    }
    HideBlock(slot, true);
    return 0;
}

void TurnResolver::ScoreAndRemove(ClearState& clear) {
    Blocks& blocks = _blocks;
    GameStatus& status = Status();
    TurnStep& step = Step(TurnStepKind::RowsCleared);
    const std::int32_t unit = _unitBlockScore;
    std::int32_t s = 0;
    std::int32_t f = 0;
    std::int32_t k = 0;
    const auto blockValue = [&](const BlockRecord& record) {
        std::int32_t value = record.Length * unit;
        if (record.Special != SpecialCommon) {
            value *= blocks.GetSpecialScoreTimesBySpecialType(record.Special);
        }
        return value;
    };

    for (const std::int32_t row : clear.clearHang) {
        ClearedRow& cleared = step.AddRow();
        cleared.row = row;
        cleared.multiplier = 1 << std::min(k, 30);
        bool sameRow = false;
        bool fellOne = false;
        bool fellFurther = false;
        for (std::int32_t slot = row * kBoardColumns; slot < (row + 1) * kBoardColumns; ++slot) {
            Shown& shown = (*_shown)[static_cast<std::size_t>(slot)];
            if (!shown.record) continue;
            if (shown.moved) {
                const std::int32_t lowered = shown.movedFromRow - Blocks::GetHangByPos(slot);
                if (lowered == 1) {
                    AddClearType("A1", 0);
                } else if (lowered > 1) {
                    AddClearType("A2", 0);
                } else if (lowered == 0) {
                    sameRow = true;
                }
                shown.moved = false;
                shown.movedFromRow = 0;
                shown.inClearedRow = true;
            } else if (shown.lastDrop == -1) {
                fellOne = true;
            } else if (shown.lastDrop < -1) {
                fellFurther = true;
            }
            cleared.blocks.push_back(shown.record);
            cleared.slots.push_back(slot);
            cleared.score += blockValue(*shown.record);
            s += blockValue(*shown.record) * cleared.multiplier;
            f += ClearShown(slot, step);
        }
        if (sameRow) {
            if (fellOne) AddClearType("B1", 0);
            if (fellFurther) AddClearType("B2", 0);
        }
        ++_clearCombo;
        ++k;
    }

    // A layout that did not replace the bronze-split blocks before the score does now.
    if (!_constant.Layout.replacesBronzeViewsBeforeScore && clear.bronzeSplitCount > 0) {
        TurnStep& replaced = Step(TurnStepKind::BronzeReplaced);
        for (const std::int32_t pos : clear.bronzeList) {
            HideBlock(pos, false);
            replaced.cells.push_back(pos);
        }
        for (const BlockRecordPtr& record : clear.newBlocks) {
            if (blocks.GetBlockDataByIndex(record->Pos) != record) continue;
            ShowBlock(record);
            replaced.blocks.push_back(record);
        }
    }
    if (clear.b421Split) {
        TurnStep& replaced = Step(TurnStepKind::SplitReplaced);
        for (const std::int32_t pos : clear.b421ClearBlocks) {
            HideBlock(pos, false);
            replaced.cells.push_back(pos);
        }
        for (const BlockRecordPtr& record : clear.b421NewBlocks) {
            if (blocks.GetBlockDataByIndex(record->Pos) != record) continue;
            ShowBlock(record);
            replaced.blocks.push_back(record);
        }
    }
    TurnStep& edges = Step(TurnStepKind::EdgeBlocksCleared);
    for (const auto* list : {&clear.edgeList, &clear.goldColorList}) {
        for (const std::int32_t pos : *list) {
            const BlockRecordPtr record = ShownBlock(pos);
            if (!record) continue;
            edges.cells.push_back(pos);
            s += blockValue(*record);
            f += ClearShown(pos, edges);
        }
    }

    ++_clearComboSound;
    TurnStep& scored = Step(TurnStepKind::ClearScored);
    scored.sound = std::min(_clearComboSound + 1, 6);
    scored.count = _clearCombo;
    scored.score = s;
    scored.flag = s > 0 && _clearCombo > 0;
    if (scored.flag) ShowComboTip();
    TurnStep& added = Step(TurnStepKind::ScoreAdded);
    added.score = s;
    added.count = f;
    if (f > 0) {
        status.RemoveFrozen += f;
        s *= 1 << std::min(f, 30);
    }
    scored.multiplier = 1 << std::min(f, 30);
    scored.added = s;
    _player.SetCurScore(_player.GetCurScore() + s);
    Schedule(Action::ShowScore, _constant.ScoreUpdateDelayTime);

    if (_movedTracked) {
        const bool movedCleared = _movedSlot >= 0
                                      ? (*_shown)[static_cast<std::size_t>(_movedSlot)].inClearedRow
                                      : _movedCleared;
        if (_clearCombo > 0) {
            AddClearType("C", movedCleared ? _clearCombo : _clearCombo + 1);
        } else if (_clearCombo == 0 && !movedCleared) {
            AddClearType("C", 1);
        }
    }

    double wait = _constant.DownEndWaitTime;
    if (!clear.edgeList.empty() || !clear.bronzeList.empty() || clear.goldFound) {
        wait += _constant.SpecialEdgeClearTime;
    }
    Schedule(Action::Settle, wait);
}

void TurnResolver::ShowScore() {
    RefreshUnitBlockScore();
    TurnStep& step = Step(TurnStepKind::ScoreShown);
    step.score = _player.GetCurScore();
    step.count = _unitBlockScore;
}

void TurnResolver::ShowComboTip() {
    GameStatus& status = Status();
    bool due = false;
    if (_clearCombo == 2 && !_player.IsInGuide() && !status.Combo2Tip) {
        status.Combo2Tip = true;
        due = true;
    } else if (_clearCombo == 4 && !status.Combo4Tip) {
        status.Combo4Tip = status.Combo2Tip = true;
        due = true;
    } else if (_clearCombo == 7 && !status.Combo7Tip) {
        status.Combo7Tip = status.Combo4Tip = status.Combo2Tip = true;
        due = true;
    }
    if (!due) return;
    TurnStep& tip = Step(TurnStepKind::AchievementTip);
    tip.name = "COMBO TIMES";
    tip.count = _clearCombo;
}

void TurnResolver::AddClearType(const char* clearType, std::int32_t combo) {
    GameStatus& status = Status();
    const std::string_view type = clearType;
    if (type == "A1") {
        ++status.clearTypeA;
    } else if (type == "A2") {
        ++status.clearTypeA2;
    } else if (type == "B1") {
        ++status.clearTypeB;
    } else if (type == "B2") {
        ++status.clearTypeB2;
    } else if (type == "C") {
        status.clearTypeC += combo;
    }
    TurnStep& counted = Step(TurnStepKind::ClearTypeCounted);
    counted.name = clearType;
    counted.count = combo;
    if (type == "C" &&
        (status.clearTypeC == 5 || status.clearTypeC == 10 || status.clearTypeC == 20)) {
        TurnStep& tip = Step(TurnStepKind::AchievementTip);
        tip.name = "SKILLFUL MOVES";
        tip.count = status.clearTypeC;
    }
}

// --- The end of a move -----------------------------------------------------------------------

void TurnResolver::EndMove() {
    Blocks& blocks = _blocks;
    GameStatus& status = Status();

    if (_clearCombo > 0) {
        status.ComboNumber += _clearCombo;
        status.HighComboNumber = std::max(status.HighComboNumber, _clearCombo);
    }
    if (_clearCombo < 0) {
        _stepScore = 0;
    } else {
        ++_stepScore;
        if (_stepScore > status.StepScore) {
            status.StepScore = _stepScore;
            if (_stepScore == 5 || _stepScore == 8 || _stepScore == 10) {
                TurnStep& tip = Step(TurnStepKind::AchievementTip);
                tip.name = "KEEP SCORING";
                tip.count = _stepScore;
            }
        }
    }
    blocks.UpdateLevelByScore(_player.GetCurScore());
    if (blocks.CurLevel > _userMoveLevel) {
        _userMoveLevel = blocks.CurLevel;
        Schedule(Action::LevelUp, 0.1);
    }

    double wait = 0.0;
    std::vector<std::int32_t>& changed = _iceOrStoneBlocks;
    if (blocks.GetIceBlocks(changed) && !changed.empty()) {
        TurnStep& frozen = Step(TurnStepKind::BlocksFrozen);
        frozen.cells = changed;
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
        FinishMove();
    }
}

void TurnResolver::FinishMove() {
    if (_player.IsInGuide()) {
        _player.GuideEnd();
        Step(TurnStepKind::GuideAdvanced).flag = !_player.IsInGuide();
        if (!_player.IsInGuide()) {
            RaiseAFFlag(_constant.AFData, &AFData::guide_end, _localData);
        }
    }
    _clearCombo = -1;
    _clearComboSound = -1;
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
    for (std::int32_t pos = 0; pos < kBoardCells && gold < 0; ++pos) {
        const BlockRecordPtr& record = ShownBlock(pos);
        if (record && record->Special == SpecialGold) gold = pos;
    }
    if (gold < 0) return;
    if (!countdownEnded && _screen.GoldCountdownRunning(gold)) return;
    _blocks.ChangeGoldToCommon();
    ShowAll();
    Step(TurnStepKind::GoldTurnedCommon).from = gold;
    _saves.SaveBoard();
    _saves.Flush();
}

void TurnResolver::RefreshUnitBlockScore() {
    _unitBlockScore = _blocks.GetUnitBlockScoreByCurScore(_player.GetCurScore());
}

// --- Rows and the dead warning -----------------------------------------------------------------

void TurnResolver::RiseRow() {
    if (_rows.Empty()) QueueNextRow();
    _blocks.UpBlocks();
    for (std::int32_t pos = kBoardCells - 1; pos >= 0; --pos) {
        Shown& shown = (*_shown)[static_cast<std::size_t>(pos)];
        if (!shown.record) continue;
        const std::int32_t target = pos + kBoardColumns;
        if (!Blocks::InBoard(target)) {
            // The board only rises with the top row empty; a block shown up there has gone.
            HideBlock(pos, false);
            continue;
        }
        Shown risen = std::move(shown);
        shown = Shown{};
        risen.lastDrop = 0;
        (*_shown)[static_cast<std::size_t>(target)] = std::move(risen);
        if (_movedSlot == pos) _movedSlot = target;
        if (_b421Cell == pos) _b421Cell = target;
    }
    const RowQueue::Row& row = _rows.Front();
    _blocks.AddBlocks(row);
    TurnStep& step = Step(TurnStepKind::RowRisen);
    step.blocks = row;
    for (const BlockRecordPtr& record : row) ShowBlock(record);
    _rows.DropFront();
    QueueNextRow();
    step.next = _rows.Front();
}

void TurnResolver::QueueNextRow() {
    _rows.DrawNext(_blocks, _player, _tools);
}

void TurnResolver::CheckDeadWarning() {
    GameStatus& status = Status();
    if (!_blocks.IsDangerous()) {
        if (_deadWarningShown) ++status.DieToLifeCount;
        Step(TurnStepKind::DeadWarning).flag = false;
        _deadWarningShown = false;
        _b421Cell = -1;
        return;
    }
    if (_deadWarningShown) return;
    _deadWarningShown = true;
    TurnStep& warning = Step(TurnStepKind::DeadWarning);
    warning.flag = true;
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
    for (std::int32_t pos = 0; pos < kBoardCells; ++pos) HideBlock(pos, false);
    const auto& slots = _blocks.GetBlocksData();
    for (std::int32_t pos = kBoardCells - 1; pos >= 0; --pos) {
        const BlockRecordPtr& record = slots[static_cast<std::size_t>(pos)];
        if (record && record->Length != 0) ShowBlock(record);
    }
}

void TurnResolver::ShowBlock(const BlockRecordPtr& record) {
    const std::int32_t pos = record->Pos;
    if (!Blocks::InBoard(pos)) return;
    HideBlock(pos, false);
    Shown& shown = (*_shown)[static_cast<std::size_t>(pos)];
    shown = Shown{};
    shown.record = record;
}

void TurnResolver::HideBlock(std::int32_t slot, bool fading) {
    if (!Blocks::InBoard(slot)) return;
    Shown& shown = (*_shown)[static_cast<std::size_t>(slot)];
    if (!shown.record) return;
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
