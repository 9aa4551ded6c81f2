/*
 * Checks how SceneInit turns a screen size, three difficulty weights and a scene layout into
 * values kept in a Constant. The cases call single set-up steps on a fresh Constant, with no scene
 * or frame loop, and read the outcome back from that Constant; only the width-or-height match is
 * read from SceneInit's own canvasScaling. SceneInit writes through to the Constant it was given,
 * so results can be read even after a temporary SceneInit is gone.
 */
#include "ui/SceneInit.h"

#include <gtest/gtest.h>

#include "models/Constant.h"

namespace slidefall {
namespace {

// expectMatch is 0 where the canvas follows the screen's width and 1 where it follows the height.
// expectTall is a separate flag that does not change the scale.
struct DragDeltaCase {
    const char* screen;
    std::int32_t width, height;
    float expectDragDelta;
    float expectMatch;
    bool expectTall;
};

TEST(SceneInitTest, UpdateDragDeltaMatchesWidthUnlessTheScreenIsWider) {
    // The delta is the reference size divided by the screen's along the matched side: 1080 / 540 =
    // 2 by width, 1920 / 1080 = 1.78 by height for the wide screen. The tall flag needs more than
    // a slightly long screen: 2000 / 1080 = 1.85 leaves it off, 2400 / 1080 = 2.22 sets it.
    const DragDeltaCase cases[] = {
        {"reference ratio", 540, 960, 2.0f, 0.0f, false},
        {"a little taller", 1080, 2000, 1.0f, 0.0f, false},
        {"much taller", 1080, 2400, 1.0f, 0.0f, true},
        {"wider than the reference", 1920, 1080, 1920.0f / 1080.0f, 1.0f, false},
    };
    for (const auto& c : cases) {
        Constant constant;
        SceneInit sceneInit(constant);
        sceneInit.UpdateDragDelta(c.width, c.height);
        EXPECT_FLOAT_EQ(constant.DragDelta, c.expectDragDelta) << c.screen;
        EXPECT_FLOAT_EQ(sceneInit.canvasScaling.matchWidthOrHeight, c.expectMatch) << c.screen;
        EXPECT_EQ(constant.IsDeviceSoHeight, c.expectTall) << c.screen;
        // ScreenWidth and ScreenHeight are the pixel sizes times the delta, so 540 x 960 becomes
        // 1080 x 1920.
        EXPECT_FLOAT_EQ(constant.ScreenWidth, c.expectDragDelta * c.width) << c.screen;
        EXPECT_FLOAT_EQ(constant.ScreenHeight, c.expectDragDelta * c.height) << c.screen;
    }
}

TEST(SceneInitTest, UpdateDragDeltaCutsTheReferenceToWholeUnits) {
    Constant constant;
    SceneInit sceneInit(constant);
    // The fraction is dropped before dividing: 1080 / 540 is exactly 2, while 1080.9 would give
    // 2.0017 and rounding up to 1081 would give 2.0019.
    sceneInit.canvasScaling.referenceWidth = 1080.9f;
    sceneInit.UpdateDragDelta(540, 960);
    EXPECT_FLOAT_EQ(constant.DragDelta, 2.0f);
}

TEST(SceneInitTest, SetDifficultyTurnsWeightsIntoRoundedBands) {
    struct Case {
        std::int32_t e1, e2, e3;
        std::int32_t p1, p2;
    };
    // The bounds are running totals of the weights in percent, rounded after adding: 6, 3, 2 give
    // 6/11 = 54.5, so 55, and 9/11 = 81.8, so 82. With 1, 1, 1 the second bound is 66.7, so 67;
    // adding two shares already rounded to 33 would give 66.
    const Case cases[] = {{6, 3, 2, 55, 82}, {1, 1, 1, 33, 67}, {1, 0, 0, 100, 100}};
    for (const auto& c : cases) {
        Constant constant;
        SceneInit sceneInit(constant);
        sceneInit.emptyBlock1 = c.e1;
        sceneInit.emptyBlock2 = c.e2;
        sceneInit.emptyBlock3 = c.e3;
        sceneInit.SetDifficulty();
        using Band = std::pair<std::int32_t, std::int32_t>;
        // Each band starts where the one before ends and the last ends at 100, so a zero weight
        // leaves an empty band such as {100, 100}.
        EXPECT_EQ(constant.EmptyBlockRate[0], (Band{0, c.p1}));
        EXPECT_EQ(constant.EmptyBlockRate[1], (Band{c.p1, c.p2}));
        EXPECT_EQ(constant.EmptyBlockRate[2], (Band{c.p2, 100}));
    }
}

TEST(SceneInitTest, SetDifficultyWithoutWeightsKeepsTheBands) {
    Constant constant;
    constant.EmptyBlockRate = {{{0, 50}, {50, 80}, {80, 100}}};
    SceneInit sceneInit(constant);
    // Weights that add up to 0 have no shares to work out, so the bands set beforehand must
    // survive.
    sceneInit.emptyBlock1 = sceneInit.emptyBlock2 = sceneInit.emptyBlock3 = 0;
    sceneInit.SetDifficulty();
    EXPECT_EQ(constant.EmptyBlockRate[1], (std::pair<std::int32_t, std::int32_t>{50, 80}));
}

TEST(SceneInitTest, LevelLabelsFollowTheSceneVersionAndTheStageSwitch) {
    struct Case {
        const char* version;
        bool stages;
        const char* levelText;
        const char* levelUpText;
        std::int32_t blockWidth;
    };
    // The space after "Lv." belongs to the label and appears only in version "3". The stage switch
    // replaces both texts, whatever the layout's level label is.
    const Case cases[] = {
        {"3", false, "Lv. ", "LEVEL UP ", 116},
        {"2", false, "Lv.", "LEVEL UP ", 116},
        {"1", false, "Lv.", "LEVEL UP ", 116},
        {"3", true, "Stage ", "STAGE ", 116},
    };
    for (const auto& c : cases) {
        Constant constant;
        constant.LevelToStageSwitch = c.stages;
        SceneInit sceneInit(constant, SceneLayoutOf(c.version));
        sceneInit.SetBlockGroup();
        sceneInit.SetLevelText();
        EXPECT_EQ(constant.LevelText, c.levelText) << c.version << c.stages;
        EXPECT_EQ(constant.LevelUpText, c.levelUpText) << c.version << c.stages;
        EXPECT_EQ(constant.BlockWidth, c.blockWidth) << c.version;
    }
}

TEST(SceneInitTest, LayoutTunablesOverrideOnlyWhatTheLayoutSets) {
    Constant three;
    // The switches start as true so that the false read afterwards can only have been written by
    // the layout.
    three.AchievementSwitch = three.SpecialRainbowSwitch = three.StoneSwitch = true;
    SceneInit(three, SceneLayoutOf("3")).ApplyLayoutTunables();
    EXPECT_FALSE(three.AchievementSwitch);
    EXPECT_FALSE(three.SpecialRainbowSwitch);
    EXPECT_FALSE(three.StoneSwitch);
    EXPECT_FLOAT_EQ(three.SpecialGoldClearTime, 0.0f);

    Constant two;
    // Set by hand to show that this layout leaves the stone switch alone, unlike layout "3" above,
    // which turns it off.
    two.StoneSwitch = true;
    SceneInit(two, SceneLayoutOf("2")).ApplyLayoutTunables();
    EXPECT_TRUE(two.AchievementSwitch);
    EXPECT_TRUE(two.StoneSwitch);
    EXPECT_FLOAT_EQ(two.SpecialGoldClearTime, 0.3f);

    Constant one;
    one.SpecialRainbowSwitch = true;
    SceneInit(one, SceneLayoutOf("1")).ApplyLayoutTunables();
    EXPECT_FALSE(one.AchievementSwitch);
    EXPECT_TRUE(one.SpecialRainbowSwitch);
}

}  // namespace
}  // namespace slidefall
