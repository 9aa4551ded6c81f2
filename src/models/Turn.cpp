/*
 * Records a move as beats, each covering a run of consecutive steps, in storage that is reused
 * from turn to turn. Counts mark how much of each list is in use, and entries beyond them are kept
 * only for their capacity. The writing order is AddBeat, then WriteInto for that beat, then
 * AddStep for each of its steps. Clear releases the held blocks and rewinds the counts without
 * freeing the beats or steps.
 */
#include "models/Turn.h"

#include <algorithm>
#include <memory>

namespace slidefall {

void TurnStep::MakeRoom() {
    drops.reserve(kBoardCells);
    for (auto* list : {&cells, &values, &goldCells, &splitCells, &iceCracked}) {
        list->reserve(kBoardCells);
    }
    blocks.reserve(kBoardCells);
    records.reserve(kBoardCells);
    next.reserve(kBoardColumns);
    // Taking the larger size means the list never shrinks, so rows added beyond the board's height
    // keep their storage.
    rows.resize(std::max<std::size_t>(rows.size(), kBoardRows));
    for (ClearedRow& row : rows) {
        row.blocks.reserve(kBoardColumns);
        row.slots.reserve(kBoardColumns);
        row.scores.reserve(kBoardColumns);
    }
    // A bronze block of four cuts a block above and below each of its cells at most.
    bronzeCuts.resize(std::max<std::size_t>(bronzeCuts.size(), kBoardRows));
    for (BronzeCut& bronze : bronzeCuts) bronze.cuts.reserve(2 * kMaxBlockLength);
}

void TurnStep::Reset(TurnStepKind newKind) {
    kind = newKind;
    from = -1;
    to = -1;
    count = 0;
    score = 0;
    multiplier = 1;
    added = 0;
    sound = 0;
    flag = false;
    split = false;
    name = "";
    drops.clear();
    // This must run before rowCount is zeroed, because it uses that count to find the rows still
    // holding blocks.
    ReleaseBlocks();
    rowCount = 0;
    cells.clear();
    values.clear();
    goldCells.clear();
    splitCells.clear();
    iceCracked.clear();
    bronzeCount = 0;
    records.clear();
}

void TurnStep::ReleaseBlocks() {
    // Rows kept for their room let go of their blocks now, not when they are next used.
    for (std::size_t i = 0; i < rowCount; ++i) rows[i].blocks.clear();
    blocks.clear();
    next.clear();
}

ClearedRow& TurnStep::AddRow() {
    // Growing the list can move the rows, so a reference from an earlier AddRow must not be kept
    // across this call.
    if (rowCount == rows.size()) rows.emplace_back();
    ClearedRow& row = rows[rowCount++];
    row.blocks.clear();
    row.slots.clear();
    row.scores.clear();
    row.score = 0;
    row.multiplier = 1;
    return row;
}

BronzeCut& TurnStep::AddBronze() {
    if (bronzeCount == bronzeCuts.size()) bronzeCuts.emplace_back();
    BronzeCut& bronze = bronzeCuts[bronzeCount++];
    bronze.cuts.clear();
    return bronze;
}

void Turn::Clear() {
    // The rest of a step is reset when it is taken again.
    for (std::size_t i = 0; i < _stepCount; ++i) _steps[i]->ReleaseBlocks();
    _beatCount = 0;
    _stepCount = 0;
    // Until WriteInto is called again, new steps are counted in no beat.
    _writing = -1;
}

void Turn::Reserve(std::size_t beats, std::size_t steps) {
    while (_beats.size() < beats) _beats.push_back(std::make_unique<TurnBeat>());
    while (_steps.size() < steps) _steps.push_back(std::make_unique<TurnStep>());
    for (const std::unique_ptr<TurnStep>& step : _steps) step->MakeRoom();
}

// Only appends the beat and returns its index; steps do not go to it until WriteInto selects it.
std::int32_t Turn::AddBeat(std::int32_t parent, double after, double at) {
    if (_beatCount == _beats.size()) _beats.push_back(std::make_unique<TurnBeat>());
    TurnBeat& beat = *_beats[_beatCount];
    beat.parent = parent;
    beat.after = after;
    beat.at = at;
    beat.firstStep = static_cast<std::int32_t>(_stepCount);
    beat.stepCount = 0;
    return static_cast<std::int32_t>(_beatCount++);
}

void Turn::WriteInto(std::int32_t beat) {
    _writing = beat;
    // The start is set again because steps may have been added since AddBeat. With 5 steps
    // present, selecting a beat and adding two gives it steps 5 and 6. Finish one beat before
    // selecting the next, as its steps must be adjacent.
    _beats[static_cast<std::size_t>(beat)]->firstStep = static_cast<std::int32_t>(_stepCount);
}

TurnStep& Turn::AddStep(TurnStepKind kind) {
    if (_stepCount == _steps.size()) _steps.push_back(std::make_unique<TurnStep>());
    // Steps are held by pointer, so this reference survives later growth of the list.
    TurnStep& step = *_steps[_stepCount++];
    step.Reset(kind);
    if (_writing >= 0) ++_beats[static_cast<std::size_t>(_writing)]->stepCount;
    return step;
}

const TurnStep* Turn::Find(TurnStepKind kind) const {
    // Stops at the steps in use, since those beyond still carry the kind of an earlier turn.
    for (std::size_t i = 0; i < _stepCount; ++i) {
        if (_steps[i]->kind == kind) return _steps[i].get();
    }
    return nullptr;
}

}  // namespace slidefall
