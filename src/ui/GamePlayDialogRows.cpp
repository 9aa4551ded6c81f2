// New rows rising, the queue of prepared rows with the special protection, and the dead warning.
#include "engine/Node.h"
#include "manager/ManagerAudio.h"
#include "manager/ManagerDialog.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/GameStatus.h"
#include "models/Player.h"
#include "models/Tools.h"
#include "ui/BlockItem.h"
#include "ui/GamePlayDialog.h"
#include "ui/ReadyGroup.h"
#include "ui/effects/EffectController.h"

namespace slidefall {

void GamePlayDialog::AddBlockItems() {
    const Constant& constant = _models.constant;
    Blocks& blocks = _models.blocks;
    if (_readyBlocksData.empty()) AddReadyBlockItems();

    blocks.UpBlocks();
    for (std::int32_t pos = kBoardCells - 1; pos >= 0; --pos) {
        BlockItem* item = _itemList[pos];
        if (item == nullptr) continue;
        _itemList[pos] = nullptr;
        const std::int32_t target = pos + kBoardColumns;
        if (!Blocks::InBoard(target)) {
            // The board only rises with the top row empty; a view up there has no block left.
            _itemList[pos] = item;
            RemoveBlockItemByIndex(pos, false);
            continue;
        }
        _itemList[target] = item;
        item->TweenLocalY(static_cast<float>(constant.BlockGroupEdgeBottom +
                                             constant.BlockHeight * Blocks::GetHangByPos(target)),
                          constant.UpAnimTime);
        item->LastDownOffsetY = 0;
    }
    _peers.audio.PlaySound("blockUp", 0);

    const Row& row = _readyBlocksData.front();
    blocks.AddBlocks(row);
    for (const BlockRecordPtr& record : row) {
        BlockItem* item = CreateBlockItem(record, false);
        item->GetNode().SetY(
            static_cast<float>(constant.BlockGroupEdgeBottom - constant.BlockHeight));
        item->TweenLocalY(static_cast<float>(constant.BlockGroupEdgeBottom), constant.UpAnimTime);
        item->LastDownOffsetY = 0;
    }
    DropFrontReadyRow();
    AddReadyBlockItems();
}

void GamePlayDialog::AddReadyBlockItems() {
    Blocks& blocks = _models.blocks;
    Player& player = _models.player;
    if (!player.IsInGuide() && _spComboNum <= 0) {
        _spComboNum = blocks.CheckSpecialProtect();
        if (_spComboNum > 0 &&
            blocks.GetHangNum() <= blocks.GetMaxHangNumByScore(player.GetCurScore()) - 2) {
            _spComboNum = _models.tools.GetNumFromRange(0, 100) >= 50 ? 1 : 0;
        }
    }
    if (_spComboNum <= 0) {
        blocks.GetNextBlocksData(QueueReadyRow(false));
    } else {
        blocks.GetNextBlocksDataCanClear(QueueReadyRow(true));
        --_spComboNum;
    }
    if (_scene.readyGroup != nullptr) _scene.readyGroup->UpdateReadyGroup(_readyBlocksData.front());
}

GamePlayDialog::Row& GamePlayDialog::QueueReadyRow(bool first) {
    Row row;
    if (!_spareRows.empty()) {
        row = std::move(_spareRows.back());
        _spareRows.pop_back();
    }
    const auto at = first ? _readyBlocksData.begin() : _readyBlocksData.end();
    return *_readyBlocksData.insert(at, std::move(row));
}

void GamePlayDialog::DropFrontReadyRow() {
    Row& front = _readyBlocksData.front();
    // Emptied now: a spare row must not keep its blocks' records from the board's pool.
    front.clear();
    _spareRows.push_back(std::move(front));
    _readyBlocksData.erase(_readyBlocksData.begin());
}

void GamePlayDialog::ClearReadyRows() {
    while (!_readyBlocksData.empty()) DropFrontReadyRow();
}

bool GamePlayDialog::ReadyGroupHaveBlockSpecialType(std::int32_t blockSpecialType,
                                                    std::int32_t count) const {
    std::int32_t found = 0;
    for (const Row& row : _readyBlocksData) {
        for (const BlockRecordPtr& record : row) {
            if (record->Special == blockSpecialType && ++found >= count) return true;
        }
    }
    return false;
}

void GamePlayDialog::CheckDeadWarning() {
    EffectController& effects = _peers.effects;
    GameStatus& status = Status();
    Blocks& blocks = _models.blocks;
    if (!blocks.IsDangerous()) {
        if (effects.IsShowingDeadWarning()) ++status.DieToLifeCount;
        effects.RemoveDeadWarning();
        effects.RemoveB421Eff();
        return;
    }
    if (effects.IsShowingDeadWarning()) return;
    effects.ShowDeadWarning();
    const Constant& constant = _models.constant;
    if (constant.B421Switch && !status.b421_Clk && !status.continueClk &&
        !effects.IsB421EffShowing()) {
        const std::int32_t cell = blocks.GetB421Block();
        if (BlockItem* item = GetBlockItemByPosIndex(cell)) {
            _b421BlockItem = item;
            effects.AddB421Eff(*item);
            ++status.b421_Count;
        }
    }
    if (constant.B43221Switch && !status.DWAD_CLICK &&
        !_peers.dialogs.IsExistDialog("B43221Dialog")) {
        _peers.dialogs.CreateDialog("B43221Dialog");
    }
}

}  // namespace slidefall
