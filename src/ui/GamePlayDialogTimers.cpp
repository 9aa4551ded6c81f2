// The idle hint, the gold block's no-new-row effect and the gold countdown on the board.
#include "manager/ManagerAudio.h"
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

void GamePlayDialog::SecondChanceResult(const std::map<std::string, bool>& result) {
    Player& player = _models.player;
    GameStatus& status = Status();
    const auto success = result.find("success");
    if (success == result.end() || !success->second) {
        status.videoReward = "fail";
        ShowGameOverEff();
        player.SaveGameStatusData();
        return;
    }
    ResetClearTipTime();
    player.UseSecondChance();
    status.videoReward = "success";
    _peers.effects.ShowSecondChanceClearHangEff(
        [this] {
            const Constant& constant = _models.constant;
            const std::int32_t first = constant.SecondChanceHangStart;
            const std::int32_t last = first + constant.SecondChanceHangNum - 1;
            for (std::int32_t row = first; row <= last; ++row) {
                for (std::int32_t pos = row * 8; pos < row * 8 + 8; ++pos) {
                    BlockItem* item = GetBlockItemByPosIndex(pos);
                    if (item == nullptr) continue;
                    _peers.effects.ShowClearBlockEff(*item, false);
                    _models.blocks.ClearBlockDataByIndex(pos);
                    RemoveBlockItemByIndex(pos, true);
                }
            }
            _peers.audio.PlaySound("clear_1", 0);
            _models.blocks.UpdateMap();
            After(0.05, [this] { MoveEnd(std::nullopt, "", false, true); });
        },
        100);
    RaiseAFFlag(_models.constant.AFData, &AFData::video_reward, _models.localData);
    player.SaveGameStatusData();
}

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
    if (_clearTipTime < _models.constant.ClearTipTimeMax || _peers.effects.IsShowingClearTip() ||
        !player.UserCanMove || player.IsBlockMoving) {
        return;
    }
    Blocks& blocks = _models.blocks;
    const std::optional<MoveData> tip = blocks.GetClearTip();
    BlockItem* item = tip ? GetBlockItemByPosIndex(tip->PosIndex) : nullptr;
    if (item == nullptr) {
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

void GamePlayDialog::UpdateSpecialGoldNoNewBlocksTime() {
    _peers.effects.ShowReadyCountDownEff(_specialGoldEffNoNewBlocksTime);
    After(1.0, [this] {
        --_specialGoldEffNoNewBlocksTime;
        if (_specialGoldEffNoNewBlocksTime > 0) {
            UpdateSpecialGoldNoNewBlocksTime();
        } else {
            _specialGoldEffNoNewBlocksTime = 0;
            _peers.effects.RemoveReadyIceEff();
        }
    });
}

void GamePlayDialog::SpecialGoldEffCountDownEnd(bool isCountDownEnd) {
    if (!_models.player.UserCanMove || !_models.constant.SpecialGoldCountDownSwitch) return;
    BlockItem* gold = nullptr;
    for (BlockItem* item : _itemList) {
        if (item != nullptr && item->GetSpecial() == kSpecialGold) {
            gold = item;
            break;
        }
    }
    if (gold == nullptr) return;
    if (!isCountDownEnd && _peers.effects.IsSpecialEffGoldCountDowning(*gold)) return;
    const std::int32_t pos = gold->GetPosIndex();
    RemoveAttachedEffects(*gold);
    _models.blocks.ChangeGoldToCommon();
    RebuildBlockItems(false);
    if (BlockItem* former = GetBlockItemByPosIndex(pos)) {
        _peers.effects.ShowClearSpecialEdgeEff(*former, 0.02f, 0.5f, 0.2f);
    }
    SaveBlocksData();
    _models.localData.SaveData();
}

}  // namespace slidefall
