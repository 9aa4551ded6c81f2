#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace slidefall {

// An sRGB colour as the layouts give it; the ui turns it into the engine's colour.
struct LayoutColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// How the wait before the score of a clear grows with the specials it cleared.
enum class SpecialClearWait {
    None,           // only the special clear itself
    GoldOrBronze,   // the gold colour clears, else SpecialClearTime - 0.5 for bronze
    LongerOfTheTwo  // the longer of the gold colour clears and SpecialClearTime + 0.2 for bronze
};

// The level-up banners: the ribbon (variant "3", and the default), or the gold burst of
// variant "1".
enum class LevelUpBanner { Ribbon, Burst };

// What a clearing block shows of its own score.
enum class BlockScorePopup {
    None,   // nothing: the move's score shows once, under the combo
    Plain,  // its score rises from it in white digits (the BlockScoreEff template)
    Badge   // its score rises from it on a gold-rimmed badge (the BlockScoreEff1 template)
};

// The tunables a layout sets over the table's values at set-up; an empty one keeps the table's.
struct LayoutTunables {
    std::optional<bool> achievementSwitch{};
    std::optional<bool> specialRainbowSwitch{};
    std::optional<bool> stoneSwitch{};
    std::optional<float> specialGoldClearTime{};
};

// Everything that tells the scene versions apart ("3" is the game's layout; "1" and "2" are kept
// selectable), as one record of values chosen once at set-up. Code asks the record what to do;
// nothing compares version strings. A new difference between the layouts is a new field here.
struct SceneLayout {
    std::string_view version{};

    // Set-up.
    LayoutTunables tunables{};
    std::string_view levelPrefix{};  // before the level number unless levels are stages
    LevelUpBanner levelUpBanner = LevelUpBanner::Ribbon;
    bool loadsCharacterClips = false;     // the character's clips load with the effects
    bool dialogsUnderDialogRoot = false;  // dialogs open under "CanvasDialogGroup"

    // The game screen and its blocks.
    bool pressedBlockHighlight = false;    // a pressed block shows the light tip over it
    bool boardHiddenForStartAnim = false;  // a fresh game (no saved board) hides the board first
    float tallScreenTopUiDrop = 0.0f;      // how far the top bar moves down on a tall screen

    // The waits of a move's clears.
    double goldEdgeWait = 0.0;  // after the gold edge effect, before the special effects show
    SpecialClearWait specialClearWait = SpecialClearWait::None;
    bool flashesClearedRows = false;              // cleared rows flash before they go
    bool replacesBronzeViewsBeforeScore = false;  // else at the score, with the other removals

    // The effects of clears and of the gold block.
    BlockScorePopup blockScorePopup = BlockScorePopup::None;
    bool goldSplitSparks = false;  // a gold split sends sparks that cut the long blocks
    bool goldGlows = false;        // a gold block glows while idle and pulses when hinted

    // The ready bars of the rising row.
    std::int32_t readyBarOffsetY = -18;
    std::optional<LayoutColor>
        readyBarPlainColor{};  // one colour for plain blocks, else per colour
    LayoutColor readyBarGoldColor{};
    LayoutColor readyBarBronzeColor{};

    // The score display.
    bool celebratesNewBest = false;  // else the new-best effect and a pulse of the score
    float scorePulseScale = 1.5f;
    std::int32_t levelBarHeight = 22;
    float levelBarMinWidth = 0.0f;  // a started level shows at least this much fill

    // The shell around the board.
    bool settingsOpensDialog = false;  // else the settings button folds out the menu
    float moonTurnSeconds = 240.0f;    // one turn of the moon
    bool meteorsOneAtATime = false;    // one meteor after another, else the pooled shower

    // The dialogs.
    bool gameOverStars = false;             // the star group and the big score labels
    bool gameOverAchievementBoard = false;  // the achievement board and its dialog component
    bool gameOverCharacterOpening =
        false;                         // the character opens the dialog, the best score centred
    bool bestFlagBesideScore = false;  // the best score's flag moves with its digits
    bool secondChanceScoreCentred = false;  // the score of the offer centred on its digits
};

// The three layouts, in version order.
std::span<const SceneLayout> SceneLayouts();

// The layout of a scene version, or none for a version that is not one of them.
const SceneLayout* FindSceneLayout(std::string_view version);

// The layout of a known scene version; throws std::invalid_argument for any other.
const SceneLayout& SceneLayoutOf(std::string_view version);

}  // namespace slidefall
