// The props' rewards: the block of four split into single cells, every long block split into
// pieces of one and two, and the second chance that clears the top row before the long blocks
// split. Each lifts its blocks over the darkened screen, splits them when their lift is over and
// lets the board settle as a move would.
#include "models/TurnResolver.h"

#include <algorithm>
#include <cstddef>

#include "models/AFData.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/GameStatus.h"
#include "models/Player.h"
#include "models/TurnResolverState.h"

namespace slidefall {

namespace {

constexpr std::int32_t kPropB421 = 2;
constexpr std::int32_t kPropB43221 = 3;
// The shortest wait before a lifted block shrinks back: with many blocks lifted the wait would
// otherwise turn negative.
constexpr double kShortestShrinkWait = 0.1;
// From the last long block's split to the board's settle.
constexpr double kLongBlocksSettleWait = 0.5;
// From the block of four's split to the board's settle.
constexpr double kOfferedBlockSettleWait = 0.1;

}  // namespace

PropLiftWaits B421LiftWaits() {
    return {0.1, 0.8};
}

PropLiftWaits B43221LiftWaits(std::int32_t n) {
    return {0.1 + 0.05 * n, std::max(kShortestShrinkWait, 0.7 - 0.06 * n)};
}

std::int32_t TurnResolver::BeginB421(bool success) {
    const std::int32_t root = BeginTurn();
    if (!success) {
        EndPropUnchanged(false);
        return root;
    }
    GrantProp(kPropB421, _constant.B421NotAddBlockStep + 1);
    LiftOfferedBlock();
    return root;
}

std::int32_t TurnResolver::BeginB43221(bool success) {
    const std::int32_t root = BeginTurn();
    if (!success) {
        EndPropUnchanged(false);
        return root;
    }
    GrantProp(kPropB43221, _constant.B43221NotAddBlockStep + 1);
    LiftLongBlocks();
    return root;
}

std::int32_t TurnResolver::BeginB43221And1Hang(bool success) {
    const std::int32_t root = BeginTurn();
    // Without the reward the offer stays open, as the plain second chance's does.
    if (!success) return root;
    GameStatus& status = Status();
    Step(TurnStepKind::SecondChanceGranted);
    _player.UseSecondChance();
    status.videoReward = "success";
    // From now on every second chance of this run clears the top row only.
    _constant.SecondChanceHangNum = 1;
    _constant.SecondChanceHangStart = kBoardRows - 1;
    Schedule(Action::SecondChanceTopRow,
             _timings.secondChanceBandIn + _constant.SecondChanceClearEffTime);
    RaiseAFFlag(_constant.AFData, &AFData::video_reward, _localData);
    _saves.SaveGameStatus();
    return root;
}

bool TurnResolver::SecondChanceSplitsLongBlocks() const {
    if (!_constant.B43221Switch) return false;
    for (std::int32_t pos = 0; pos < kBoardCells; ++pos) {
        const BlockRecordPtr record = _blocks.GetBlockDataByIndex(pos);
        if (record && record->Length >= 3) return true;
    }
    return false;
}

void TurnResolver::GrantProp(std::int32_t prop, std::int32_t remainingSteps) {
    GameStatus& status = Status();
    if (prop == kPropB421) {
        status.b421_Use = true;
        status.b421_SlideNumber = status.SlideNumber;
    } else {
        status.DWAD_USE = true;
        status.DWAD_USE_SLIDENUMBER = status.SlideNumber;
    }
    status.DWAD_REMAINING_STEP = remainingSteps;
    Step(TurnStepKind::PropGranted).count = prop;
    _player.UserCanMove = false;
    _saves.SaveGameStatus();
    _saves.Flush();
}

void TurnResolver::LiftOfferedBlock() {
    const std::int32_t cell = _b421Cell;
    const BlockRecordPtr& offered = ShownBlock(cell);
    if (_blocks.GetB421Block() < 0 || !offered || offered->Length != 4) {
        EndPropUnchanged(true);
        return;
    }
    TurnStep& lifted = Step(TurnStepKind::PropBlocksLifted);
    lifted.cells.push_back(cell);
    lifted.count = kPropB421;
    Schedule(Action::B421Split, B421LiftWaits().Total(), nullptr, cell, 1);
}

void TurnResolver::SplitOfferedBlock(std::int32_t slot) {
    TurnStep& step = Step(TurnStepKind::PropBlockSplit);
    step.from = slot;
    step.count = 1;
    step.flag = true;
    if (auto pieces = _blocks.ChangeB421(slot)) {
        HideBlock(slot, true);
        for (const BlockRecordPtr& piece : *pieces) ShowBlock(piece);
        step.blocks = std::move(*pieces);
    }
    _b421Cell = -1;
    Schedule(Action::Settle, kOfferedBlockSettleWait);
}

void TurnResolver::LiftLongBlocks() {
    std::array<std::int32_t, kBoardCells> lengths{};
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) {
        if (const BlockRecordPtr& shown = ShownBlock(slot)) lengths[slot] = shown->Length;
    }
    std::array<bool, kBoardCells> split{};
    BlocksData pieces;
    _blocks.ChangeB43221(split, pieces);

    // Top row first, each row from the left. The top row holds blocks only in a board about to
    // overflow, but a block split there must not keep its old view either.
    TurnStep& lifted = Step(TurnStepKind::PropBlocksLifted);
    lifted.count = kPropB43221;
    std::int32_t n = 0;
    _propLastSlot = -1;
    for (std::int32_t row = kBoardRows - 1; row >= 0; --row) {
        for (std::int32_t slot = row * kBoardColumns; slot < (row + 1) * kBoardColumns; ++slot) {
            if (!split[slot] || !ShownBlock(slot)) continue;
            std::vector<BlockRecordPtr>& own = _propPieces[static_cast<std::size_t>(slot)];
            own.clear();
            for (std::int32_t cell = slot; cell < slot + lengths[slot]; ++cell) {
                if (pieces[cell]) own.push_back(pieces[cell]);
            }
            lifted.cells.push_back(slot);
            _propLastSlot = slot;
            ++n;
            Schedule(Action::B43221Split, B43221LiftWaits(n).Total(), nullptr, slot, n);
        }
    }
    if (n == 0) EndPropUnchanged(true);
}

void TurnResolver::SplitLongBlock(std::int32_t slot, std::int32_t number) {
    TurnStep& step = Step(TurnStepKind::PropBlockSplit);
    step.from = slot;
    step.count = number;
    step.flag = number % 3 == 1;
    HideBlock(slot, true);
    std::vector<BlockRecordPtr>& own = _propPieces[static_cast<std::size_t>(slot)];
    for (const BlockRecordPtr& piece : own) ShowBlock(piece);
    step.blocks = own;
    own.clear();
    if (slot == _propLastSlot) {
        _propLastSlot = -1;
        Schedule(Action::Settle, kLongBlocksSettleWait);
    }
}

void TurnResolver::EndPropUnchanged(bool granted) {
    GameStatus& status = Status();
    // The rows held back were counted for the moves after the prop's own settle, which does not
    // come: this turn takes its place.
    if (granted && status.DWAD_REMAINING_STEP > 0 && --status.DWAD_REMAINING_STEP == 0) {
        Step(TurnStepKind::PropRowsIceEnded);
    }
    Step(TurnStepKind::PropEnded);
    _player.UserCanMove = true;
    _saves.SaveGameStatus();
    _saves.SaveBoard();
    _saves.Flush();
    Step(TurnStepKind::Saved);
    Step(TurnStepKind::MoveFinished);
}

void TurnResolver::ClearSecondChanceRows() {
    TurnStep& step = Step(TurnStepKind::SecondChanceRows);
    const std::int32_t first = _constant.SecondChanceHangStart;
    const std::int32_t last = first + _constant.SecondChanceHangNum - 1;
    for (std::int32_t pos = first * kBoardColumns; pos < (last + 1) * kBoardColumns; ++pos) {
        if (!Blocks::InBoard(pos) || !ShownBlock(pos)) continue;
        step.cells.push_back(pos);
        _blocks.ClearBlockDataByIndex(pos);
        HideBlock(pos, true);
    }
    _blocks.UpdateMap();
}

}  // namespace slidefall
