/*
 * Prepares the shared constants for a scene, then starts the services around them. SetUpRules
 * loads the constants and the stored data, lays the layout over them and derives the geometry, the
 * bands and the labels; later steps overwrite earlier ones, so their order decides which value
 * wins. SetUp runs those rules first and then initialises audio and dialogs, plus the character
 * clips and advertisements where they apply.
 */
#include "ui/SceneInit.h"

#include "manager/ManagerAd.h"
#include "manager/ManagerAudio.h"
#include "manager/ManagerDialog.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/Tools.h"
#include "store/ManagerLocalData.h"
#include "ui/effects/EffectController.h"

namespace slidefall {

SceneInit::SceneInit(Constant& constant, const SceneLayout& layout)
    : layout(layout), constant_(constant) {}

void SceneInit::SetUp(SceneInitTargets targets, std::int32_t screenWidthPixels,
                      std::int32_t screenHeightPixels) {
    SetUpRules(targets.localData, targets.player, screenWidthPixels, screenHeightPixels);
    if (layout.loadsCharacterClips) targets.effects.LoadResAsync_manRes();
    targets.audio.InitData();
    targets.dialogs.InitData(layout.dialogsUnderDialogRoot ? targets.dialogRoot
                                                           : targets.ownObject);
    if (targets.ads != nullptr) targets.ads->InitData();
}

void SceneInit::SetUpRules(ManagerLocalData& localData, Player& player,
                           std::int32_t screenWidthPixels, std::int32_t screenHeightPixels) {
    // The frame rate is the fixed 1/60 s step of the frame loop.
    constant_.InitData(localData);
    constant_.Layout = layout;
    constant_.SceneVersion = layout.version;
    localData.InitData();
    player.InitData();
    SetBlockGroup();
    UpdateDragDelta(screenWidthPixels, screenHeightPixels);
    SetDifficulty();
    SetLevelText();
    // The layout's values replace those loaded by InitData, and the explicit list after them can
    // replace both.
    ApplyLayoutTunables();
    ApplyTunables(constant_, tunables);
}

void SceneInit::SetBlockGroup() {
    constant_.UpdateBlockSize(116, 0);
    // SetLevelText tests the same switch the other way round, so just one of the two methods
    // writes LevelText.
    if (!constant_.LevelToStageSwitch) constant_.LevelText = layout.levelPrefix;
}

void SceneInit::UpdateDragDelta(std::int32_t screenWidthPixels, std::int32_t screenHeightPixels) {
    // A screen without a size leaves the geometry as it was and avoids dividing by zero below.
    if (screenWidthPixels <= 0 || screenHeightPixels <= 0) return;
    // The reference resolution counts in whole units.
    const auto rx = static_cast<float>(static_cast<std::int32_t>(canvasScaling.referenceWidth));
    const auto ry = static_cast<float>(static_cast<std::int32_t>(canvasScaling.referenceHeight));
    const auto w = static_cast<float>(screenWidthPixels);
    const auto h = static_cast<float>(screenHeightPixels);
    // With the 1080 x 1920 reference, a 1920 x 1080 screen has ratio 1.78 against 0.56 and matches
    // height. A 1080 x 2400 one has h / w 2.22, above 1.78 + 0.1, so it counts as tall and still
    // matches width.
    if (w / h > rx / ry) {
        canvasScaling.matchWidthOrHeight = 1.0f;
    } else if (h / w > ry / rx + 0.1f) {
        constant_.IsDeviceSoHeight = true;
    }
    // The matched side comes out at its reference length and the other follows the screen's shape:
    // 1080 x 2400 pixels give a DragDelta of 1 and a height of 2400 units.
    constant_.DragDelta = canvasScaling.matchWidthOrHeight < 0.5f ? rx / w : ry / h;
    constant_.ScreenWidth = constant_.DragDelta * w;
    constant_.ScreenHeight = constant_.DragDelta * h;
}

void SceneInit::SetDifficulty() {
    const auto sum = static_cast<float>(emptyBlock1 + emptyBlock2 + emptyBlock3);
    if (sum <= 0.0f) return;  // no weights: keep the bands as they are rather than divide by zero
    // The edges are cumulative shares, so neighbouring bands meet without a gap and the last ends
    // at 100 however the others round. Weights 6, 3 and 2 put the edges at about 54.5 and 81.8
    // percent before rounding.
    const std::int32_t p1 = Tools::ChinaRound(static_cast<float>(emptyBlock1) / sum * 100.0f);
    const std::int32_t p2 =
        Tools::ChinaRound(static_cast<float>(emptyBlock1 + emptyBlock2) / sum * 100.0f);
    constant_.EmptyBlockRate = {{{0, p1}, {p1, p2}, {p2, 100}}};
}

void SceneInit::SetLevelText() {
    if (!constant_.LevelToStageSwitch) return;
    constant_.LevelText = "Stage ";
    constant_.LevelUpText = "STAGE ";
}

void SceneInit::ApplyLayoutTunables() {
    const LayoutTunables& tunables = layout.tunables;
    // A tunable that the layout leaves unset keeps its present value.
    constant_.AchievementSwitch = tunables.achievementSwitch.value_or(constant_.AchievementSwitch);
    constant_.SpecialRainbowSwitch =
        tunables.specialRainbowSwitch.value_or(constant_.SpecialRainbowSwitch);
    constant_.StoneSwitch = tunables.stoneSwitch.value_or(constant_.StoneSwitch);
    constant_.SpecialGoldClearTime =
        tunables.specialGoldClearTime.value_or(constant_.SpecialGoldClearTime);
}

}  // namespace slidefall
