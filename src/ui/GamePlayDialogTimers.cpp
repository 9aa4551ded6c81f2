// The idle hint, the gold block's no-new-row effect and the gold countdown on the board.
#include "manager/ManagerAudio.h"
#include "manager/ManagerDialog.h"
#include "models/AFData.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/GameStatus.h"
#include "models/Player.h"
#include "store/ManagerLocalData.h"
#include "ui/BlockItem.h"
#include "ui/GamePlayDialog.h"
#include "ui/effects/EffectController.h"

namespace slidefall {

namespace {

constexpr std::int32_t kSpecialGold = 3;

}  // namespace

// Ends the current hint and starts the idle wait again from zero. The gold view goes back to its
// "daiji" effect only if it is still gold, as the block may have turned common since the hint.
void GamePlayDialog::ResetClearTipTime() {
    _peers.effects.HideClearTip();
    _clearTipTime = 0.0f;
    if (_specialGoldItem != nullptr && _specialGoldItem->GetSpecial() == kSpecialGold) {
        _peers.effects.ShowSpecialGoldOtherEff(*_specialGoldItem, "daiji");
    }
    _specialGoldItem = nullptr;
}

void GamePlayDialog::CheckClearTip() {
    Player& player = _models.player;
    if (player.IsInGuide()) return;
    // The time is not reset when a hint appears, so it stays over the limit; IsShowingClearTip is
    // what stops the hint from being shown again on each call.
    if (_clearTipTime < _models.constant.ClearTipTimeMax || _peers.effects.IsShowingClearTip() ||
        !player.UserCanMove || player.IsBlockMoving) {
        return;
    }
    Blocks& blocks = _models.blocks;
    const std::optional<MoveData> tip = blocks.GetClearTip();
    BlockItem* item = tip ? GetBlockItemByPosIndex(tip->PosIndex) : nullptr;
    if (item == nullptr) {
        // With no hint to give, the wait starts over, so the next search comes after another full
        // ClearTipTimeMax.
        ResetClearTipTime();
        return;
    }
    _peers.effects.ShowClearTip(*item, {tip->Columns, tip->Rows, tip->PosIndex});
    ++Status().GuideTime;
    BlockItem* gold = GetBlockItemByPosIndex(blocks.CheckGoldWillClear(*tip));
    if (gold != nullptr && gold->GetSpecial() == kSpecialGold) {
        _peers.effects.ShowSpecialGoldOtherEff(*gold, "tishi");
        _specialGoldItem = gold;
    }
}

// Shows the seconds left and sets a one-second timer that calls it again while any remain. If the
// ticks return 2, 1 and 0, the display is refreshed twice more and the third tick removes the ice
// effect.
void GamePlayDialog::UpdateSpecialGoldNoNewBlocksTime() {
    _peers.effects.ShowReadyCountDownEff(_turns.NoNewRowsSeconds());
    After(1.0, [this] {
        if (_turns.TickNoNewRows() > 0) {
            UpdateSpecialGoldNoNewBlocksTime();
        } else {
            _peers.effects.RemoveReadyIceEff();
        }
    });
}

// Only a true argument begins a turn; false returns without touching the resolver.
void GamePlayDialog::SpecialGoldEffCountDownEnd(bool isCountDownEnd) {
    // The end of a move asks for itself; this is the gold's own countdown running out.
    if (!isCountDownEnd) return;
    const std::int32_t root = _turns.BeginGoldCountdownEnd();
    PlayBeat(root, root + 1);
}

bool GamePlayDialog::GoldCountdownRunning(std::int32_t pos) const {
    BlockItem* gold = GetBlockItemByPosIndex(pos);
    return gold != nullptr && _peers.effects.IsSpecialEffGoldCountDowning(*gold);
}

bool GamePlayDialog::PropOfferOpen() const {
    return _peers.dialogs.IsExistDialog("B43221Dialog");
}

}  // namespace slidefall
