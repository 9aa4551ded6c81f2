/*
 * Holds the values of three scene layouts as compile-time records and looks them up by version
 * text. The lookups read one constant array, so the pointers, references and span handed out stay
 * valid for the whole run. FindSceneLayout answers an unknown version with null, and SceneLayoutOf
 * builds on it to throw instead.
 */
#include "models/SceneLayout.h"

#include <array>
#include <stdexcept>
#include <string>

namespace slidefall {

namespace {

// Fields not named here keep the struct's defaults, such as no wait after the gold edge effect.
// Designated initializers must follow the order in which the struct declares its fields. With no
// tunables given, this layout overrides none of them.
constexpr SceneLayout kFirstLayout{
    .version = "1",
    .levelPrefix = "Lv.",
    .loadsCharacterClips = true,
    .tallScreenTopUiDrop = 50.0f,
    .blockScorePopup = BlockScorePopup::Plain,
    .goldSplitSparks = true,
    .goldGlows = true,
    .readyBarOffsetY = -12,
    .readyBarGoldColor = {181, 37, 25},
    .readyBarBronzeColor = {198, 43, 166},
    .scorePulseScale = 1.2f,
    .gameOverStars = true,
    .bestFlagBesideScore = true,
};

constexpr SceneLayout kSecondLayout{
    .version = "2",
    .tunables = {.achievementSwitch = true},
    .levelPrefix = "Lv.",
    .levelUpBanner = LevelUpBanner::Burst,
    .loadsCharacterClips = true,
    .tallScreenTopUiDrop = 50.0f,
    .goldEdgeWait = 0.5,
    .specialClearWait = SpecialClearWait::GoldOrBronze,
    .blockScorePopup = BlockScorePopup::Badge,
    .goldSplitSparks = true,
    .goldGlows = true,
    .readyBarOffsetY = -12,
    .readyBarGoldColor = {181, 37, 25},
    .readyBarBronzeColor = {198, 43, 166},
    .scorePulseScale = 1.5f,
    .gameOverStars = true,
    .gameOverAchievementBoard = true,
    .bestFlagBesideScore = true,
};

// The false and 0.0f tunables are set values, not empty ones, so they override the table; leaving
// one out would keep the table's value.
constexpr SceneLayout kThirdLayout{
    .version = "3",
    .tunables = {.achievementSwitch = false,
                 .specialRainbowSwitch = false,
                 .stoneSwitch = false,
                 .specialGoldClearTime = 0.0f},
    .levelPrefix = "Lv. ",
    .dialogsUnderDialogRoot = true,
    .pressedBlockHighlight = true,
    .boardHiddenForStartAnim = true,
    .specialClearWait = SpecialClearWait::LongerOfTheTwo,
    .flashesClearedRows = true,
    .replacesBronzeViewsBeforeScore = true,
    .readyBarPlainColor = LayoutColor{19, 130, 255},
    .readyBarGoldColor = {211, 154, 53},
    .readyBarBronzeColor = {98, 215, 241},
    .celebratesNewBest = true,
    .levelBarHeight = 40,
    .levelBarMinWidth = 10.0f,
    .settingsOpensDialog = true,
    .moonTurnSeconds = 40.0f,
    .meteorsOneAtATime = true,
    .gameOverCharacterOpening = true,
    .secondChanceScoreCentred = true,
};

constexpr std::array kLayouts{kFirstLayout, kSecondLayout, kThirdLayout};

}  // namespace

std::span<const SceneLayout> SceneLayouts() {
    return kLayouts;
}

const SceneLayout* FindSceneLayout(std::string_view version) {
    for (const SceneLayout& layout : kLayouts) {
        // The match is exact: "3" is found, but "03" or "3 " is not.
        if (layout.version == version) return &layout;
    }
    return nullptr;
}

const SceneLayout& SceneLayoutOf(std::string_view version) {
    if (const SceneLayout* layout = FindSceneLayout(version)) return *layout;
    throw std::invalid_argument("no scene version \"" + std::string(version) + "\"");
}

}  // namespace slidefall
