#pragma once

// A resolved turn: what happened, in order, and when. The turn resolver writes it; the game
// screen plays it back and the pure simulator reads its facts. Nothing in it refers to a view.
//
// A turn is a tree of beats. A beat is one moment of the turn: it happens `after` seconds past
// the beat it hangs from (its parent; none for the turn's first beat, which happens at once), and
// holds its steps in order. Beats hang from the beat that scheduled them, in the order they were
// scheduled, so a player that starts each child beat from its parent's moment reproduces every
// timing frame for frame.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "models/BlockRecord.h"

namespace slidefall {

enum class TurnStepKind : std::uint8_t {
    SettleBegun,        // the board is about to settle: a hint on show goes
    BlockSlid,          // from, to: the player's block slid along its row
    BoardShown,         // every block is shown afresh: blocks and records, the board as it stood
                        // at this step; flag: with the gold effect (the board before a clear that
                        // met a gold block, played again)
    BlocksDropped,      // drops: blocks fallen, each from its slot to another
    RowsFound,          // rows: the full rows; from: the gold block whose edge shows now (-1);
                        // count: the gold effect drawn (-1: none); flag: the rows flash at once
    GuideRowsFlashed,   // rows: the full rows, shown the tutorial's way
    SpecialsShown,      // the special effects play. blocks: the special blocks cleared; cells:
                        // the rainbows' and the chain's blocks; bronzeCuts: each bronze block and
                        // its cuts; from: the gold block met (-1); flag: with the no-new-rows
                        // effect; split: the gold split long blocks; goldCells: the gold colour's
                        // blocks; to: the gold block of the colour clear (-1)
    BronzeReplaced,     // cells: the split blocks; blocks: the pieces now on the board; flag: the
                        // pieces stay hidden until the split has played
    RowsCleared,        // rows: each cleared row with its blocks, their scores, the row's score
                        // and multiplier; iceCracked: the blocks kept, their ice broken
    SplitReplaced,      // cells: the blocks the gold effect split; blocks: the pieces
    EdgeBlocksCleared,  // cells: the rainbow's, the chain's and the gold colour's blocks cleared,
                        // values: the score of each; iceCracked: the blocks kept, their ice broken
    ClearScored,        // score: the step's score before the ice; multiplier: 2 to the ice broken;
                        // added: the score added; count: the move's combo so far; flag: the combo
                        // is shown; sound: which clear sound, 1..6
    ScoreAdded,         // score: the step's score before the ice; count: the blocks whose ice
                        // broke
    ClearTypeCounted,   // name: "A1", "A2", "B1", "B2" or "C"; count: the combo counted for "C"
    AchievementTip,     // name: the title; count: the number shown
    ScoreShown,         // score: the player's score, now on show; count: the new score per cell
    NewGameStarted,     // the board, the waiting rows and the warnings start afresh
    StartSweep,         // the board's sweep before a new game's first rows
    RowRisen,           // blocks: the row that rose into row 0; next: the first waiting row
    RowQueued,          // next: the first waiting row changed
    DeadWarning,        // flag: shown (false: lifted, or not due); from: the cell given the split
                        // offer (-1); count: 1 when the props' row offer opens
    PropRowsIceEnded,   // the rows held under ice by the props were released
    PropGranted,        // count: the prop rewarded, 2 (a block of four splits) or 3 (every long
                        // block splits); the no-new-rows marker shows
    PropBlocksLifted,   // cells: the blocks lifted over the darkened screen, in order (the n-th
                        // block, from 1, waits by its number); count: the prop
    PropBlockSplit,     // from: the lifted block that splits now; blocks: its pieces; count: its
                        // number; flag: the screen shakes
    PropEnded,          // the prop found nothing to change: the darkening goes, input comes back
    Overflow,           // flag: the second chance is offered (false: the game is over)
    SecondChanceGranted,  // the band over the second chance's rows shows
    SecondChanceRows,     // cells: the blocks cleared by the second chance
    LevelUp,              // count: the new level
    BlocksFrozen,         // cells: the blocks frozen; flag: the first-time tip is due
    BlocksPetrified,      // cells: the blocks turned to stone; flag: the tip is due
    TipShown,             // flag: true for the ice tip, false for the stone tip; from: the cell
    GuideAdvanced,        // flag: the tutorial ended
    GoldCountdown,        // count: the seconds left of the gold's no-new-rows effect
    GoldTurnedCommon,     // from: the cell of the gold block that turned common; blocks and
                          // records: the board, shown afresh
    Saved,                // the board, the statistics and the store were saved
    MoveFinished,         // the player may move again
};

// One row cleared by a clear step, scored from its blocks' records.
struct ClearedRow {
    std::int32_t row = 0;
    // The blocks standing in the row when it cleared, left to right, and their slots.
    std::vector<BlockRecordPtr> blocks;
    std::vector<std::int32_t> slots;
    // Each block's score, the row's multiplier included, in the order of the blocks.
    std::vector<std::int32_t> scores;
    // The row's score before the multiplier, and the multiplier (2 to the row's place in the
    // step).
    std::int32_t score = 0;
    std::int32_t multiplier = 1;
};

// One bronze block of a clear step and the blocks it cut: {cell, piece length} pairs.
struct BronzeCut {
    std::int32_t pos = 0;
    std::vector<std::array<std::int32_t, 2>> cuts;
};

// A block fallen from one slot to another.
struct BlockDrop {
    std::int32_t from = 0;
    std::int32_t to = 0;
};

struct TurnStep {
    TurnStepKind kind = TurnStepKind::Saved;
    std::int32_t from = -1;
    std::int32_t to = -1;
    std::int32_t count = 0;
    std::int32_t score = 0;
    std::int32_t multiplier = 1;
    std::int32_t added = 0;
    std::int32_t sound = 0;
    bool flag = false;
    bool split = false;
    const char* name = "";
    std::vector<BlockDrop> drops;
    // The first rowCount are this step's; the rest keep their room.
    std::vector<ClearedRow> rows;
    std::size_t rowCount = 0;
    std::vector<std::int32_t> cells;
    std::vector<std::int32_t> values;
    std::vector<std::int32_t> goldCells;
    std::vector<std::int32_t> splitCells;
    std::vector<std::int32_t> iceCracked;
    std::vector<BronzeCut> bronzeCuts;
    std::size_t bronzeCount = 0;
    std::vector<BlockRecordPtr> blocks;
    // The values of `blocks` when the step was written: the rest of its beat may already have
    // moved them, broken their ice or cleared their special.
    std::vector<BlockRecord> records;
    std::vector<BlockRecordPtr> next;

    // Gives every list room for a whole board, so the step never grows during play.
    void MakeRoom();
    // Empties every field, keeping the lists' room.
    void Reset(TurnStepKind newKind);
    // Lets go of the blocks' records the step holds, so the board's pool may hand them out again.
    void ReleaseBlocks();
    ClearedRow& AddRow();
    BronzeCut& AddBronze();
};

struct TurnBeat {
    std::int32_t parent = -1;  // -1: the turn's first beat
    double after = 0.0;
    // Seconds from the turn's start, in whole frames, for readers that do not play the tree.
    double at = 0.0;
    std::int32_t firstStep = 0;
    std::int32_t stepCount = 0;
};

// The beats in the order they were scheduled (a parent before its children) and their steps.
// Beats and steps are kept and taken again by the next turn, so a turn allocates nothing once
// the lists have grown to a game's largest turn.
class Turn {
public:
    void Clear();
    // Makes room for turns of up to `steps` steps in `beats` beats, each step with room for a
    // whole board: a turn of that size then allocates nothing.
    void Reserve(std::size_t beats, std::size_t steps);
    // A beat `after` seconds past its parent, at `at` seconds from the turn's start.
    std::int32_t AddBeat(std::int32_t parent, double after, double at);
    // A step of the beat being written (the last one added).
    TurnStep& AddStep(TurnStepKind kind);

    std::int32_t BeatCount() const { return static_cast<std::int32_t>(_beatCount); }
    const TurnBeat& Beat(std::int32_t index) const {
        return *_beats[static_cast<std::size_t>(index)];
    }
    std::int32_t StepCount() const { return static_cast<std::int32_t>(_stepCount); }
    const TurnStep& Step(std::int32_t index) const {
        return *_steps[static_cast<std::size_t>(index)];
    }
    // The beat whose steps are being written.
    void WriteInto(std::int32_t beat);

    // The first step of a kind, or null.
    const TurnStep* Find(TurnStepKind kind) const;

private:
    // Each on its own, so a step or beat being written stays put while others are added.
    std::vector<std::unique_ptr<TurnBeat>> _beats;
    std::size_t _beatCount = 0;
    std::vector<std::unique_ptr<TurnStep>> _steps;
    std::size_t _stepCount = 0;
    std::int32_t _writing = -1;
};

}  // namespace slidefall
