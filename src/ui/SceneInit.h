#pragma once

#include <cstdint>
#include <string>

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
    // "CanvasDialogGroup" in scene version "3"; the set-up's own object otherwise.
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
// canvas units per pixel, the empty-cell bands of new rows, the level labels and the settings that
// depend on the scene version ("3" is the game's layout; "1" and "2" are kept selectable).
class SceneInit {
public:
    explicit SceneInit(Constant& constant, std::string sceneVersion = "3");

    // The whole set-up, in order, before the game screen starts: stored records, profile, audio,
    // dialog root, then the geometry, the bands, the labels and the scene-version overrides.
    void SetUp(SceneInitTargets targets, std::int32_t screenWidthPixels,
               std::int32_t screenHeightPixels);

    // Cell size 116 and the short level prefix, for the scene versions that have a board.
    void SetBlockGroup();
    // Canvas units per screen pixel and the screen size in canvas units; a screen wider than the
    // reference switches the canvas to match height, a much taller one is marked tall.
    void UpdateDragDelta(std::int32_t screenWidthPixels, std::int32_t screenHeightPixels);
    // The three empty-cell bands from the three weights.
    void SetDifficulty();
    // "Stage" labels when levels are called stages.
    void SetLevelText();
    // The tunables that the scene version switches.
    void ApplySceneVersionOverrides();

    std::string sceneVersion;
    std::int32_t emptyBlock1 = 6;
    std::int32_t emptyBlock2 = 3;
    std::int32_t emptyBlock3 = 2;
    CanvasScaling canvasScaling;

private:
    Constant& constant_;
};

}  // namespace slidefall
