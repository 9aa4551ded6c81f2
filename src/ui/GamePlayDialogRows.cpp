// The views of a row rising into the board and of the first waiting row.
#include "engine/Node.h"
#include "manager/ManagerAudio.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "ui/BlockItem.h"
#include "ui/GamePlayDialog.h"
#include "ui/ReadyGroup.h"

namespace slidefall {

void GamePlayDialog::ShowRowRisen(const TurnStep& step) {
    const Constant& constant = _models.constant;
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
    }
    _peers.audio.PlaySound("blockUp", 0);
    for (const BlockRecordPtr& record : step.blocks) {
        BlockItem* item = CreateBlockItem(record, false);
        item->GetNode().SetY(
            static_cast<float>(constant.BlockGroupEdgeBottom - constant.BlockHeight));
        item->TweenLocalY(static_cast<float>(constant.BlockGroupEdgeBottom), constant.UpAnimTime);
    }
    ShowQueuedRow(step.next);
}

void GamePlayDialog::ShowQueuedRow(const Row& front) {
    if (_scene.readyGroup != nullptr) _scene.readyGroup->UpdateReadyGroup(front);
}

}  // namespace slidefall
