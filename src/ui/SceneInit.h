#pragma once

#include <cstdint>

#include <vector>

#include "models/SceneLayout.h"
#include "models/Tunables.h"

namespace slidefall {

class Constant;
class EffectController;
class ManagerAd;
class ManagerAudio;
class ManagerDialog;
class ManagerLocalData;
class Node;
class Player;

// What scene set-up initialises besides the tunables.
struct SceneInitTargets {
    ManagerLocalData& localData;
    Player& player;
    EffectController& effects;
    ManagerAudio& audio;
    ManagerDialog& dialogs;
    // "CanvasDialogGroup" where the layout opens dialogs under it; the set-up's own object
    // otherwise.
    Node* dialogRoot = nullptr;
    Node* ownObject = nullptr;
    // The reward facade; none where the props have no advertisements.
    ManagerAd* ads = nullptr;
};

// How the canvas maps onto the screen: the reference resolution in canvas units and whether it
// matches the screen's width (0) or height (1).
struct CanvasScaling {
    float referenceWidth = 1080.0f;
    float referenceHeight = 1920.0f;
    float matchWidthOrHeight = 0.0f;
};

// Adapts the tunables to the screen and to the scene before the game screen starts: cell size,
// canvas units per pixel, the empty-cell bands of new rows, the level labels, and the layout of the
// scene version with the tunables it sets.
class SceneInit {
public:
    explicit SceneInit(Constant& constant, const SceneLayout& layout = SceneLayoutOf("3"));

    // The whole set-up, in order, before the game screen starts: the rules' set-up, then the
    // layout's character clips, audio, the dialog root and the advertisements.
    void SetUp(SceneInitTargets targets, std::int32_t screenWidthPixels,
               std::int32_t screenHeightPixels);
    // The set-up the rules see, for the game and for a simulator without a scene: stored
    // records, the layout, profile, then the geometry, the bands, the labels and the layout's
    // tunables.
    void SetUpRules(ManagerLocalData& localData, Player& player, std::int32_t screenWidthPixels,
                    std::int32_t screenHeightPixels);

    // Cell size 116 and the layout's short level prefix.
    void SetBlockGroup();
    // Canvas units per screen pixel and the screen size in canvas units; a screen wider than the
    // reference switches the canvas to match height, a much taller one is marked tall.
    void UpdateDragDelta(std::int32_t screenWidthPixels, std::int32_t screenHeightPixels);
    // The three empty-cell bands from the three weights.
    void SetDifficulty();
    // "Stage" labels when levels are called stages.
    void SetLevelText();
    // The tunables that the layout sets over the table's values.
    void ApplyLayoutTunables();

    SceneLayout layout;
    std::int32_t emptyBlock1 = 6;
    std::int32_t emptyBlock2 = 3;
    std::int32_t emptyBlock3 = 2;
    CanvasScaling canvasScaling;
    // Set over everything else, last of the rules' set-up.
    std::vector<TunableSetting> tunables;

private:
    Constant& constant_;
};

}  // namespace slidefall
