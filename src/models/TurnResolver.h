#pragma once

// The rules of a turn: a move, or the start of a game, or the second chance, resolved to its end
// on the board, the profile and the statistics, written as a Turn for the screen to play back.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/BlockRecord.h"
#include "models/RowQueue.h"
#include "models/Turn.h"

namespace slidefall {

class Blocks;
class Constant;
struct GameStatus;
class ManagerLocalData;
class Player;
class Tools;

// The few facts a turn needs from the screen that shows it.
class TurnScreen {
public:
    virtual ~TurnScreen() = default;
    // Whether the gold block's own countdown is still running on screen.
    virtual bool GoldCountdownRunning(std::int32_t pos) const = 0;
    // Whether the props' row offer is open.
    virtual bool PropOfferOpen() const = 0;
};

// The screen that shows nothing: no countdown runs and no offer is open. For the simulator and
// the rules tests.
class NoTurnScreen final : public TurnScreen {
public:
    bool GoldCountdownRunning(std::int32_t) const override { return false; }
    bool PropOfferOpen() const override { return false; }
};

// Where a turn's saves go.
class TurnSaves {
public:
    virtual ~TurnSaves() = default;
    // The board, as the saved game to resume.
    virtual void SaveBoard() = 0;
    // This game's statistics.
    virtual void SaveGameStatus() = 0;
    // Everything written so far, to lasting storage.
    virtual void Flush() = 0;
};

// The game's saves: the player's store.
class StoreTurnSaves final : public TurnSaves {
public:
    StoreTurnSaves(const Blocks& blocks, Player& player, ManagerLocalData& localData);
    void SaveBoard() override;
    void SaveGameStatus() override;
    void Flush() override;

private:
    const Blocks& _blocks;
    Player& _player;
    ManagerLocalData& _localData;
    // The board text of the last save, its room kept: the board is saved after every move.
    std::string _text;
};

// The waits of a block lifted by a prop (the n-th, from 1): it grows after `grow` seconds and
// shrinks back after `shrink` more; it splits once both tweens (0.1 s and 0.15 s) are over.
struct PropLiftWaits {
    double grow = 0.0;
    double shrink = 0.0;
    double Total() const { return grow + 0.1 + shrink + 0.15; }
};
// The block of four's own waits.
PropLiftWaits B421LiftWaits();
// The n-th long block's: later blocks grow later and shrink sooner, but never within 0.1 s.
PropLiftWaits B43221LiftWaits(std::int32_t n);

// The waits of a turn that belong to the effects and the frame loop rather than to the tunables.
struct TurnTimings {
    // Game time passes in whole steps of the frame loop, and a beat happens at the first step at
    // which its wait is over, never in the step that scheduled it: beats that two chains make due
    // close together keep the order the screen gives them.
    double frameSeconds = 1.0 / 60.0;
    double startSweep = 1.3;  // the board's sweep before a new game's first rows rise
    // From the second chance's grant to its rows clearing: the band fades in, then holds.
    double secondChanceBandIn = 0.5;
};

class TurnResolver {
    // What one clear step found, kept until its later beats have run (TurnResolverState.h).
    struct ClearState;

public:
    TurnResolver(Constant& constant, Tools& tools, Blocks& blocks, Player& player,
                 ManagerLocalData& localData, TurnSaves& saves, const TurnScreen& screen,
                 TurnTimings timings = {});
    ~TurnResolver();
    TurnResolver(const TurnResolver&) = delete;
    TurnResolver& operator=(const TurnResolver&) = delete;

    // --- The kinds of turn ---
    // Each Begin runs the turn's first beat and returns it. The rest of the turn is its beats'
    // children: the screen runs each with RunBeat when its wait is over, so the board changes at
    // the moment the screen shows it; the simulator and the tests run them all with RunToEnd.
    //
    // The player slid the block at move.PosIndex by move.Columns.
    std::int32_t BeginMove(const MoveData& move);
    // A game begins: the saved board resumes and settles, or, without a usable one, a new game's
    // first rows rise after the board's sweep. atStartUp: the screen has just opened (its tables
    // built), so the protection is drawn once two seconds in. isRestart: the player asked for the
    // new game.
    std::int32_t BeginGame(bool atStartUp, bool isRestart);
    // The second chance's advertisement ended; granted clears the second chance's rows.
    std::int32_t BeginSecondChance(bool granted);
    // The gold block's own countdown ended: it turns common.
    std::int32_t BeginGoldCountdownEnd();
    // The props' rewards. success false (the video failed, closed early or never answered)
    // changes nothing and gives the player the board back.
    // The block of four given the offer splits into four single cells.
    std::int32_t BeginB421(bool success);
    // Every block of three or four splits into pieces of one and two.
    std::int32_t BeginB43221(bool success);
    // The second chance's reward with the long blocks' prop: the top row clears (the second
    // chance clears only that row from now on), then every long block splits.
    std::int32_t BeginB43221And1Hang(bool success);
    // Whether the second chance's reward is the combined one: the long blocks' prop is on and the
    // board holds a block of three or four.
    bool SecondChanceSplitsLongBlocks() const;
    // Runs a beat of the turn that is due (a beat not waiting any more is ignored).
    void RunBeat(std::int32_t beat);
    // Runs every beat still waiting, earliest first, in the screen's frame timing.
    void RunToEnd();
    // Lets go of the turn's steps, and the blocks they hold, once no beat of it waits: for a
    // player done with the beat it has just shown.
    void ReleaseTurnIfDone() {
        if (_pending.empty()) _turn.Clear();
    }

    const Turn& ResolveMove(const MoveData& move) {
        BeginMove(move);
        RunToEnd();
        return _turn;
    }
    const Turn& ResolveGameStart(bool atStartUp, bool isRestart) {
        BeginGame(atStartUp, isRestart);
        RunToEnd();
        return _turn;
    }
    const Turn& ResolveSecondChance(bool granted) {
        BeginSecondChance(granted);
        RunToEnd();
        return _turn;
    }

    // Why the saved board was not resumed by the last game start (empty: it was, or none).
    const std::string& IgnoredSaveReason() const { return _ignoredSaveReason; }
    // One second of the gold's no-new-rows effect has passed: the seconds left (0: new rows may
    // rise again).
    std::int32_t TickNoNewRows();

    // The board was replaced outside a turn (a test, a prop): every block is shown afresh.
    void BoardReplaced() { ShowAll(); }

    const Turn& LastTurn() const { return _turn; }
    // Room for the turns of a whole game, for a screen whose frames must not allocate.
    void MakeRoom();

    // What one game's resolver leaves the next game's: the room of the turn's steps and of the
    // clears' lists, never their contents.
    struct Room {
        Room();
        ~Room();
        Room(Room&&) noexcept;
        Room& operator=(Room&&) noexcept;

        Turn turn;
        std::vector<std::unique_ptr<ClearState>> clears;
    };
    // Trades this resolver's room for room's, both emptied first: for a player of game after
    // game, once the game is over. Beats still waiting are dropped.
    void SwapRoom(Room& room);
    RowQueue& Rows() { return _rows; }
    const RowQueue& Rows() const { return _rows; }

    // The state the screen shows between turns.
    std::int32_t UnitBlockScore() const { return _unitBlockScore; }
    std::int32_t ClearCombo() const { return _clearCombo; }
    std::int32_t StepScore() const { return _stepScore; }
    bool NoNewRows() const { return _noNewRowsSeconds > 0; }
    std::int32_t NoNewRowsSeconds() const { return _noNewRowsSeconds; }
    bool DeadWarningShown() const { return _deadWarningShown; }
    // The blocks as the screen shows them, which lag the board while a clear plays.
    const BlockRecordPtr& ShownBlock(std::int32_t pos) const;

private:
    // A long chain of clears with its rises and freezes, and the end of the turn before it.
    static constexpr std::size_t kRoomBeats = 96;
    static constexpr std::size_t kRoomSteps = 160;

    struct Shown;
    struct Pending;
    enum class Action : std::uint8_t;

    // The turn's clock: beats scheduled and run in time order.
    std::int32_t BeginTurn();
    void Schedule(Action action, double after, ClearState* clear = nullptr, std::int32_t cell = -1,
                  std::int32_t number = 0);
    void RunOne(const Pending& pending);
    void Run(const Pending& pending);

    // The resolution, one call per beat.
    void Settle(std::optional<MoveData> move, bool replay, bool goldSuccess, bool autoClear);
    void SettledBoard();
    bool RestoreSavedBoard();
    void StartRestoredGame();
    void StartNewGame();
    void ClearStepRun(ClearState& clear);
    void CollectSpecials(ClearState& clear);
    // The gold block's effect, drawn and applied: 0 its colour cleared, 1 long blocks split,
    // 2 no new rows for a while.
    std::int32_t GoldEffect(ClearState& clear);
    // How much longer the score waits for the special effects, as the layout has it.
    double SpecialsWait(const ClearState& clear) const;
    void SplitBronze(ClearState& clear, const BlockRecord& record);
    void CountFlashedRows(const ClearState& clear);
    void SpecialEffects(ClearState& clear);
    void ReplaceBronze(ClearState& clear);
    // Hides the shown blocks at cells (but the kept ones) and shows the pieces still on the
    // board, written as a step of the kind.
    TurnStep& ReplaceShown(TurnStepKind kind, const std::vector<std::int32_t>& cells,
                           const std::vector<BlockRecordPtr>& pieces,
                           const std::vector<std::int32_t>* kept);
    void ScoreAndRemove(ClearState& clear);
    // A block's score: its length times the score per cell, times its special's factor.
    std::int32_t BlockValue(const BlockRecord& record) const;
    // The cleared rows' score, each row counting double the one before; counts the blocks whose
    // ice broke into iceBroken.
    std::int32_t ScoreRows(const ClearState& clear, std::int32_t& iceBroken);
    void AddClearScore(std::int32_t score, std::int32_t iceBroken);
    // The clear type of the player's block in this step.
    void CountMovedBlockClear();
    std::int32_t ClearShown(std::int32_t slot, TurnStep& step);
    void ShowComboTip();
    void AddClearType(const char* clearType, std::int32_t combo);
    void EndMove();
    void FinishMove();
    void RefreshUnitBlockScore();
    void ShowScore();
    void GoldCountdownEnd(bool countdownEnded);

    // The props (TurnProps.cpp).
    void GrantProp(std::int32_t prop, std::int32_t remainingSteps);
    void LiftOfferedBlock();
    void SplitOfferedBlock(std::int32_t slot);
    void LiftLongBlocks();
    void SplitLongBlock(std::int32_t slot, std::int32_t number);
    // The prop is over without a change to the board: the player may move again. granted: the
    // reward came, and the rows it holds back count this turn as a settle would.
    void EndPropUnchanged(bool granted);
    void ClearSecondChanceRows();

    // Rows and the dead warning.
    void RiseRow();
    void QueueNextRow();
    void CheckDeadWarning();

    // The shown blocks.
    void ShowAll();
    // Shows every block afresh, written as a step of the kind that carries the board as it is.
    TurnStep& ShowBoard(TurnStepKind kind);
    void ShowBlock(const BlockRecordPtr& record);
    void HideBlock(std::int32_t slot, bool fading);
    GameStatus& Status() const;
    TurnStep& Step(TurnStepKind kind) { return _turn.AddStep(kind); }
    ClearState& TakeClear(bool replay, bool goldSuccess);

    Constant& _constant;
    Tools& _tools;
    Blocks& _blocks;
    Player& _player;
    ManagerLocalData& _localData;
    TurnSaves& _saves;
    const TurnScreen& _screen;
    TurnTimings _timings;

    Turn _turn;
    RowQueue _rows;
    std::vector<Pending> _pending;
    std::uint64_t _scheduled = 0;
    std::int64_t _nowFrame = 0;
    std::int32_t _beat = -1;

    std::unique_ptr<std::array<Shown, kBoardCells>> _shown;
    // The block slid by the player in this settle, while it is still on show.
    std::int32_t _movedSlot = -1;
    bool _movedCleared = false;
    bool _movedTracked = false;

    std::vector<std::unique_ptr<ClearState>> _clears;
    std::vector<std::int32_t> _iceOrStoneBlocks;
    // The board as it stood before the last clear, for the clear that meets a gold block.
    std::array<BlockRecord, kBoardCells> _boardBeforeClear{};
    bool _userMove = false;
    std::int32_t _userMoveLevel = 100;
    std::int32_t _unitBlockScore = 0;
    std::int32_t _clearCombo = -1;
    std::int32_t _clearComboSound = -1;
    std::int32_t _stepScore = 0;
    std::int32_t _noNewRowsSeconds = 0;
    bool _deadWarningShown = false;
    std::int32_t _b421Cell = -1;
    // The long blocks' prop: each lifted block's pieces by its slot, until it has split; the
    // last lifted block, whose split lets the board settle.
    std::array<std::vector<BlockRecordPtr>, kBoardCells> _propPieces;
    std::int32_t _propLastSlot = -1;
    bool _isRestart = false;
    std::string _ignoredSaveReason;
};

}  // namespace slidefall
