/*
 * Builds a JSON snapshot of the board with enough geometry to play it from outside. BoardReport
 * walks the cells, pairs each block's record with its view and converts the view's centre through
 * world coordinates to canvas pixels, while NextMove supplies a suggested drag. Multiplying that
 * move's columns by columnPixels gives the drag distance in the same pixels.
 */
#include "platform/web/WebDebugHook.h"

#include <nlohmann/json.hpp>

#include "engine/CanvasScaler.h"
#include "engine/Node.h"
#include "input/TouchManager.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/GameStatus.h"
#include "models/Player.h"
#include "ui/BlockItem.h"
#include "ui/GameAssembly.h"
#include "ui/GamePlayDialog.h"

namespace slidefall {

namespace {

using nlohmann::json;

json Move(std::int32_t posIndex, std::int32_t columns) {
    return {{"pos", posIndex}, {"columns", columns}};
}

// The drag the tutorial waits for, or the hint solver's move outside the tutorial.
json NextMove(GameAssembly& game) {
    Player& player = game.GetPlayer();
    if (player.IsInGuide()) {
        const auto step = player.GetGuideStepData(player.GetGuideStep());
        // A tutorial step without data gives a null move; the solver is not asked instead.
        if (!step) return nullptr;
        return Move(step->first,
                    Blocks::GetLieByPos(step->second) - Blocks::GetLieByPos(step->first));
    }
    const auto tip = game.GetBlocks().GetClearTip();
    return tip ? Move(tip->PosIndex, tip->Columns) : json(nullptr);
}

}  // namespace

std::string BoardReport(GameAssembly& game, const TouchManager& touch) {
    const CanvasScaler canvas = touch.ScreenCanvas();
    json blocks = json::array();
    const BlocksData& board = game.GetBlocks().GetBlocksData();
    for (std::int32_t pos = 0; pos < kBoardCells; ++pos) {
        const BlockRecordPtr& record = board[static_cast<std::size_t>(pos)];
        // Only the cell that a record names as its own Pos lists the block, so a record also found
        // at other cells appears once.
        if (!record || record->Length == 0 || record->Pos != pos) continue;
        json block = {{"pos", pos}, {"length", record->Length}, {"color", record->Color}};
        // A block without a view is still listed, just without x and y, so readers must allow for
        // their absence.
        if (BlockItem* item = game.Screen().GetBlockItemByPosIndex(pos)) {
            const Node& node = item->GetNode();
            const Vec2 size = node.Size();
            const Vec2 centre = node.WorldTransform().Apply({size.x / 2.0f, size.y / 2.0f});
            block["x"] = canvas.ToPixelX(centre.x);
            block["y"] = canvas.ToPixelY(centre.y);
        }
        blocks.push_back(std::move(block));
    }
    Player& player = game.GetPlayer();
    return json{{"score", player.GetCurScore()},
                {"moves", game.GetConstant().GameStatusData.SlideNumber},
                {"canMove", player.UserCanMove},
                {"inTutorial", player.IsInGuide()},
                {"next", NextMove(game)},
                {"columnPixels",
                 static_cast<float>(game.GetConstant().BlockWidth) * canvas.PixelsPerUnit()},
                {"blocks", blocks}}
        .dump();
}

}  // namespace slidefall
