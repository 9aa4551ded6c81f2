#pragma once

#include "ui/GameModels.h"
#include "ui/GameScreenPeers.h"

namespace slidefall {

class GamePlayDialog;
class Node;
class ReadyGroup;
class Scene;
class TouchManager;

// The game screen's scene objects: the board with its drag highlights, the preview strip, the block
// view and preview bar templates, and the controller on the object named "GamePlayDialog". The
// window and the headless harness build the same scene.
struct GameScene {
    Node* gamePlayNode = nullptr;
    Node* blockGroup = nullptr;
    ReadyGroup* readyGroup = nullptr;
    GamePlayDialog* screen = nullptr;

    // Builds the objects under the scene root, after scene set-up has sized the cells. The
    // controller starts with the next frame.
    static GameScene Build(Scene& scene, GameModels models, GameScreenPeers peers,
                           TouchManager& touchManager);
};

}  // namespace slidefall
