/*
 * Builds the game screen's node tree in one pass and returns pointers to its main parts. The
 * templates come first because the ready group and the block pool are handed pointers to them,
 * then the board, the preview strip and the top node follow. The controller is added last, once
 * the objects it receives exist. The result holds plain pointers, so it is good only while those
 * nodes live in the scene.
 */
#include "ui/GameScene.h"

#include <string>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Constant.h"
#include "ui/BlockItem.h"
#include "ui/GamePlayDialog.h"
#include "ui/ReadyGroup.h"
#include "ui/effects/MaterPool.h"

namespace slidefall {

namespace {

// The block pictures: "Images3/Block/block_<colour>_<length>".
BlockItem::SpriteFrames BlockSprites() {
    // The loops take their bounds from the array type, and the picture names count from 1 while
    // the indices count from 0: frames[0][2] becomes "Images3/Block/block_1_3".
    BlockItem::SpriteFrames frames;
    for (std::size_t color = 0; color < frames.size(); ++color) {
        for (std::size_t length = 0; length < frames[color].size(); ++length) {
            frames[color][length] = "Images3/Block/block_" + std::to_string(color + 1) + "_" +
                                    std::to_string(length + 1);
        }
    }
    return frames;
}

Node& ImageNode(Scene& scene, const char* name, Node* parent, bool catchesTouches) {
    Node& node = scene.CreateNode(name, parent);
    node.AddComponent<Image>().SetRaycastTarget(catchesTouches);
    return node;
}

}  // namespace

GameScene GameScene::Build(Scene& scene, GameModels models, GameScreenPeers peers,
                           TouchManager& touchManager) {
    const Constant& constant = models.constant;
    // The board is 8 cells wide and 10 high, so cells of 100 by 100 give 800 by 1000. The sizes
    // are read once here; a later change to the cell size does not resize these nodes.
    const auto boardWidth = static_cast<float>(8 * constant.BlockWidth);
    const auto boardHeight = static_cast<float>(10 * constant.BlockHeight);

    // Templates live under an inactive holder: they are copied, never shown.
    Node& templates = scene.CreateNode("Templates");
    templates.SetActive(false);
    // A block view: its own transparent image catches the touch, its picture is the child "img".
    Node& blockTemplate = ImageNode(scene, "BlockItem", &templates, true);
    blockTemplate.SetPivot({0.0f, 0.0f});
    Node& blockImage = ImageNode(scene, "img", &blockTemplate, false);
    blockImage.SetPivot({0.0f, 0.0f});
    blockTemplate.AddComponent<BlockItem>(BlockSprites());
    Node& readyBar = ImageNode(scene, "ReadyItem", &templates, false);
    // With the pivot on the left edge at half height, a change of width extends the bar to the
    // right and leaves its left end in place.
    readyBar.SetPivot({0.0f, 0.5f});
    readyBar.SetHeight(36.0f);
    ImageNode(scene, "icon", &readyBar, false);

    GameScene built;
    Node& gamePlay = scene.CreateNode("GamePlayDialog");
    gamePlay.SetSize(static_cast<float>(constant.ScreenWidth),
                     static_cast<float>(constant.ScreenHeight));
    built.gamePlayNode = &gamePlay;

    Node& boardBg = scene.CreateNode("blockGroupBg", &gamePlay);
    boardBg.AddComponent<Image>("Images3/Board/board_bg").SetRaycastTarget(false);
    // The 40 extra units leave a rim of 20 on each side while the background and the board share a
    // centre.
    boardBg.SetSize(boardWidth + 40.0f, boardHeight + 40.0f);
    Node& blockGroup = scene.CreateNode("blockGroup", &gamePlay);
    blockGroup.SetSize(boardWidth, boardHeight);
    built.blockGroup = &blockGroup;
    Node& lightEff = ImageNode(scene, "blockBgLightEff", &blockGroup, false);
    lightEff.GetComponent<Image>()->SetSprite("Images3/Board/column_light");
    lightEff.SetPivot({0.0f, 0.0f});
    lightEff.SetY(static_cast<float>(constant.BlockGroupEdgeBottom));
    // The ghost left at the drag's start cell shows the block's own picture, faintly.
    Node& bgTip = ImageNode(scene, "blockBgTip", &blockGroup, false);
    bgTip.SetOpacity(0.35f);
    Node& lightTip = ImageNode(scene, "blockLightTip", &blockGroup, false);
    lightTip.SetPivot({0.0f, 0.0f});

    Node& readyNode = scene.CreateNode("readyGroup", &gamePlay);
    // BlockGroupEdgeBottom also places the column light inside blockGroup. The same number works
    // one level up because blockGroup is given no position of its own. An edge at -500 puts the
    // strip at -540.
    readyNode.SetY(static_cast<float>(constant.BlockGroupEdgeBottom) - 40.0f);
    readyNode.AddComponent<Image>("Images3/Board/preview_bg").SetRaycastTarget(false);
    readyNode.SetSize(boardWidth, 72.0f);
    built.readyGroup = &readyNode.AddComponent<ReadyGroup>(constant, &readyBar);

    Node& topUI = scene.CreateNode("topUI", &gamePlay);
    // Half the board's height is its top edge, so a board 1000 high puts this node at 650, which
    // is 150 above it.
    topUI.SetY(boardHeight / 2.0f + 150.0f);

    GamePlayScene sceneObjects;
    sceneObjects.blockGroup = &blockGroup;
    sceneObjects.readyGroup = built.readyGroup;
    sceneObjects.blockBgLightEff = &lightEff;
    sceneObjects.blockBgTip = &bgTip;
    sceneObjects.blockLightTip = &lightTip;
    sceneObjects.topUI = &topUI;
    sceneObjects.touchManager = &touchManager;
    auto& materPool = gamePlay.AddComponent<MaterPool>();
    // The pool gets its template before the controller that uses the pool is created.
    materPool.BlockItem = &blockTemplate;
    sceneObjects.materPool = &materPool;
    built.screen = &gamePlay.AddComponent<GamePlayDialog>(models, peers, sceneObjects);
    return built;
}

}  // namespace slidefall
