/*
 * Tests the visual effects of the game board by calling the effect controller directly and
 * stepping a 1/60 s clock. Most tests place block views, request an effect, then step to just
 * before and just after a moment when something is due, and look up the nodes in the effect layer
 * by path. Effects come from pools, so many tests also check that nodes go back and start clean
 * when used again. The hint marker is also rendered through two renderers and judged by its
 * pixels. Expected positions follow from an 8 by 10 board of 116-unit cells whose lower-left
 * corner is at (-464, -580).
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "DirtyHeap.h"
#include "EffectFixture.h"
#include "engine/AnimationPlayer.h"
#include "engine/AssetFolder.h"
#include "engine/GameWindow.h"
#include "engine/Log.h"
#include "engine/MissingAssetLog.h"
#include "engine/OffscreenTarget.h"
#include "engine/ParticleEmitter.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlLibraries.h"

namespace slidefall {
namespace {

using EffectControllerTest = EffectFixture;

// --- start animation -------------------------------------------------------------------------

TEST_F(EffectControllerTest, StartAnimationRunsItsActionOnceWhenTheBoardGlowAlsoFinishesIt) {
    int runs = 0;
    effects->ShowStartAnim([&runs] { ++runs; });
    // One tile for each cell, 8 columns by 10 rows, which stay listed here until the sweep
    // finishes.
    ASSERT_EQ(effects->BoardEffItems().size(), 80u);
    EXPECT_FALSE(boardBg.ActiveSelf());
    Node* glow = Eff("boardEff");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->ActiveSelf());

    StepSeconds(1.2);
    EXPECT_EQ(runs, 0);
    StepSeconds(0.3);  // the 1.3 s finish and the glow's own end both fall here
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(boardBg.ActiveSelf());
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_TRUE(effects->BoardEffItems().empty());
    // Every tile went back exactly once: 20 made at creation plus 60 made on demand.
    EXPECT_EQ(effects->BoardEffItemPool()->IdleCount(), 80u);

    // Two further seconds leave room for a late second finish, which would raise the count to 2.
    StepSeconds(2.0);
    EXPECT_EQ(runs, 1);
}

TEST_F(EffectControllerTest, StartAnimationFinishedByTheGlowFirstStillRunsTheActionOnce) {
    int runs = 0;
    effects->ShowStartAnim([&runs] { ++runs; });
    auto* player = Eff("boardEff")->GetComponent<AnimationPlayer>();
    // A shorter glow ends first: its end finishes the animation, the timed finish finds nothing.
    player->SetAnimation(0, "newAnimation", false);
    StepSeconds(0.2);
    player->Stop();
    EXPECT_EQ(runs, 0);
    StepSeconds(1.1);
    EXPECT_EQ(runs, 1);
    // Adding 10 tells the two actions apart: 11 means each ran once, while 12 would mean the first
    // action ran again and 21 that the second ran twice.
    effects->ShowStartAnim([&runs] { runs += 10; });
    StepSeconds(1.5);
    EXPECT_EQ(runs, 11);
    EXPECT_EQ(effects->BoardEffItemPool()->IdleCount(), 80u);
}

TEST_F(EffectControllerTest, ARestartDuringTheSweepGetsItsOwnFullSweep) {
    std::vector<int> finished;
    effects->ShowStartAnim([&finished] { finished.push_back(1); });
    // The first sweep would finish at 1.3 s. The restart at 1.0 s moves the finish to 2.3 s, so
    // the checks at 1.5 s fall between the two and those at 2.5 s after both.
    StepSeconds(1.0);
    effects->ShowStartAnim([&finished] { finished.push_back(2); });
    EXPECT_TRUE(finished.empty()) << "the first game never got the board";
    EXPECT_EQ(effects->BoardEffItems().size(), 80u);
    StepSeconds(0.5);  // the first sweep's timer has passed
    EXPECT_EQ(effects->BoardEffItems().size(), 80u) << "still sweeping for the second game";
    // The ready group is still where the board setup put it, 40 below the bottom edge, so the
    // first sweep's old timer has not moved it.
    EXPECT_EQ(ready.Position().y, static_cast<float>(constant.BlockGroupEdgeBottom) - 40.0f);
    StepSeconds(1.0);
    // Only the second action is in the list: the replaced sweep's action is dropped, neither run
    // at the restart nor later.
    EXPECT_EQ(finished, (std::vector<int>{2}));
    EXPECT_EQ(effects->BoardEffItemPool()->IdleCount(), 80u);
}

TEST_F(EffectControllerTest, TilesFadeInByDiagonalFromTheTopRightCorner) {
    const float h = 0.08f;
    struct Case {
        int column, row;
        float delay;
    };
    // The listed delays fit the earlier of two fronts: (column + row + 1) · h from the bottom-left
    // corner and (7 - column + 9 - row) · h from the top-right. For column 3, row 5 that is 9h
    // against 8h, so 8h.
    for (const Case& c :
         {Case{7, 9, 0.0f}, Case{0, 0, h}, Case{1, 0, 2 * h}, Case{7, 0, 8 * h}, Case{0, 8, 8 * h},
          Case{1, 7, 8 * h}, Case{0, 9, 7 * h}, Case{6, 9, h}, Case{3, 5, 8 * h}}) {
        EXPECT_FLOAT_EQ(BoardTileDelay(c.column, c.row), c.delay) << c.column << "," << c.row;
    }

    effects->ShowStartAnim({});
    // Tiles are listed row by row from the bottom-left cell, so column 2 of row 3 is entry 26. The
    // index is valid only while the sweep runs, because the list is emptied at the finish.
    const auto tile = [this](int column, int row) {
        return effects->BoardEffItems()[static_cast<std::size_t>(row * 8 + column)];
    };
    EXPECT_EQ(tile(2, 3)->Position(),
              (Vec2{static_cast<float>(constant.BlockGroupEdgeLeft + 2 * 116),
                    static_cast<float>(constant.BlockGroupEdgeBottom + 3 * 116)}));
    Steps(4);  // 0.05 s in: only the top-right corner has started
    EXPECT_GT(tile(7, 9)->Opacity(), 0.0f);
    EXPECT_EQ(tile(0, 0)->Opacity(), 0.0f);
    EXPECT_EQ(tile(6, 9)->Opacity(), 0.0f);
    StepSeconds(0.1);  // past h: the bottom-left corner and the next diagonal from the top
    EXPECT_GT(tile(0, 0)->Opacity(), 0.0f);
    EXPECT_GT(tile(6, 9)->Opacity(), 0.0f);
    // This tile's delay is 8h, or 0.64 s, while only ten frames, about 0.17 s, have passed.
    EXPECT_EQ(tile(3, 5)->Opacity(), 0.0f);  // the fronts meet last
}

// --- second chance ---------------------------------------------------------------------------

TEST_F(EffectControllerTest, SecondChanceBandCoversItsRowsAndCallsBackWhileFullyShown) {
    // Sets the band's height in rows. With it at 3, the out-of-range 100 passed below still gives
    // a band inside the board, at rows 3 to 5; in the next test the argument 2 gives row 2.
    constant.SecondChanceHangNum = 3;
    double calledAt = -1.0;
    float opacityAtCall = 0.0f;
    const double start = Now();
    effects->ShowSecondChanceClearHangEff(
        [&] {
            calledAt = Now() - start;
            // The band is looked up inside the callback, so the callback must come before the band
            // is taken out of the effect layer.
            opacityAtCall = Eff("ClearHangLightEff(Clone)")->Opacity();
        },
        100);
    Node* band = Eff("ClearHangLightEff(Clone)");
    ASSERT_NE(band, nullptr);
    // The band reaches 40 past the cells on every side: 928 + 80 by 348 + 80, which is 1008 by
    // 428.
    EXPECT_EQ(band->Size(), (Vec2{8 * 116 + 80, 3 * 116 + 80}));
    // Rows 3 to 5: centred on the middle of row 4, 1.5 rows above row 3's bottom edge.
    EXPECT_EQ(band->Position(), (Vec2{0.0f, -580.0f + 3 * 116 + 1.5f * 116}));

    const double due = 0.5 + constant.SecondChanceClearEffTime;
    // The two waits end 0.05 s before and 0.05 s after the due time. The callback can only run on
    // a frame, which is why its time is compared with a tolerance of one and a half frames.
    StepSeconds(due - 0.05);
    EXPECT_LT(calledAt, 0.0);
    StepSeconds(0.1);
    EXPECT_NEAR(calledAt, due, 1.5 / 60.0);
    EXPECT_FLOAT_EQ(opacityAtCall, 1.0f);
    StepSeconds(constant.BlockRemoveTime + 0.1);
    EXPECT_EQ(Eff("ClearHangLightEff(Clone)"), nullptr);
}

TEST_F(EffectControllerTest, SecondChanceBandOverOneRow) {
    effects->ShowSecondChanceClearHangEff({}, 2);
    Node* band = Eff("ClearHangLightEff(Clone)");
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->Size(), (Vec2{8 * 116 + 80, 116 + 80}));
    // The centre of row 2: 232 up to the row, 58 to its middle, less 580 for the board's bottom
    // edge, which gives -290.
    EXPECT_EQ(band->Position().y, 2 * 116 + 58 - 580);
}

// --- combo and score pop-ups -----------------------------------------------------------------

struct ComboCase {
    int combo;
    bool twoDigits;
    const char* num1;
    // Null for a combo of one digit; the test then only checks that the second digit is hidden.
    const char* num2;
    Vec2 bgPosition;
    Vec2 bgSize;
};

TEST_F(EffectControllerTest, ComboDigitsForNineAndTen) {
    for (const ComboCase& c :
         {ComboCase{9, false, "combo_number_9", nullptr, {0, 0}, {580, 200}},
          ComboCase{10, true, "combo_number_1", "combo_number_0", {25, 0}, {640, 200}}}) {
        // Drops the sounds of the case before, so that exactly one PlaySound can be expected for
        // this combo.
        log.Clear();
        effects->ShowComboEff(c.combo);
        StepSeconds(0.45);
        EXPECT_EQ(Eff("ComboEff(Clone)"), nullptr) << "waits half a second";
        StepSeconds(0.1);
        Node* combo = Eff("ComboEff(Clone)");
        ASSERT_NE(combo, nullptr) << c.combo;
        EXPECT_EQ(combo->Position(), (Vec2{5, 100}));
        EXPECT_EQ(SpriteOf(combo->Find("text/num1")),
                  std::string("Images3/Eff/ComboScore/") + c.num1);
        EXPECT_EQ(combo->Find("text/num2")->ActiveSelf(), c.twoDigits);
        if (c.num2 != nullptr) {
            EXPECT_EQ(SpriteOf(combo->Find("text/num2")),
                      std::string("Images3/Eff/ComboScore/") + c.num2);
        }
        EXPECT_EQ(combo->Find("text/bg")->Position(), c.bgPosition);
        EXPECT_EQ(combo->Find("text/bg")->Size(), c.bgSize);
        const auto sounds = log.Named("PlaySound");
        ASSERT_EQ(sounds.size(), 1u);
        const std::string sound = sounds[0].args[0];
        if (c.twoDigits) {
            EXPECT_EQ(sound, "effectPerfect");
        } else {
            EXPECT_NE(sound, "effectPerfect");
            // rfind with start 0 can match only at the beginning, so this asks whether the name
            // starts with "effect". Which of those sounds a combo of 9 gets is left open, apart
            // from effectPerfect.
            EXPECT_EQ(sound.rfind("effect", 0), 0u) << sound;
        }
        // Also ensures the next case finds its own pop-up by name and not this one.
        StepSeconds(1.6);
        EXPECT_EQ(Eff("ComboEff(Clone)"), nullptr) << "put back after 1.5 s";
    }
}

// Lists the row's pictures in child order by the last part of their sprite path, so ".../1_1"
// reads as "1_1" and an empty sprite as "gap". Children already marked destroyed are skipped,
// since they can still hang in the tree until they are removed.
std::vector<std::string> DigitRow(const Node& numGroup) {
    std::vector<std::string> row;
    for (std::size_t i = 0; i < numGroup.ChildCount(); ++i) {
        const Node& digit = *numGroup.Child(i);
        if (digit.IsDestroyed()) continue;
        const std::string& sprite = digit.GetComponent<Image>()->Sprite();
        row.push_back(sprite.empty() ? "gap" : sprite.substr(sprite.rfind('/') + 1));
    }
    return row;
}

// The width the picture declares in its SVG file.
float PictureWidth(const std::string& sprite) {
    // Only the first 200 bytes are searched, and the first match counts, so the picture's own
    // width must come before any other attribute ending in width. stof stops at the closing quote.
    // Without a match the result is 0, and the asset folder must exist because it is used
    // unchecked.
    std::ifstream in(AssetFolder::Locate()->Root() / (sprite + ".svg"));
    std::string head(200, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    const std::size_t at = head.find("width=\"");
    return at == std::string::npos ? 0.0f : std::stof(head.substr(at + 7));
}

// "72" read as "7 2" and "128" as "1 2 8": each digit had a box of one width, far wider than a
// narrow glyph. Every picture of the row takes its own picture's width, neighbours one small
// spacing apart, and the row is as wide as what it holds.
void ExpectRowReadsAsOneNumber(const Node& text, const Node& numGroup) {
    // Follows the right edge of the last picture seen, in coordinates centred on the row. An empty
    // row keeps this start value, so the closing check then holds only if the row has zero width.
    float right = -numGroup.Size().x / 2.0f;
    std::optional<float> spacing;
    for (std::size_t i = 0; i < numGroup.ChildCount(); ++i) {
        const Node& digit = *numGroup.Child(i);
        const std::string& sprite = digit.GetComponent<Image>()->Sprite();
        // A gap has no picture to take its width from, so its own width is not checked, but it
        // still takes part in the spacing.
        if (!sprite.empty()) {
            EXPECT_EQ(digit.Size().x, PictureWidth(sprite)) << sprite;
        }
        const float left = digit.Position().x - digit.Size().x / 2.0f;
        if (i > 0) {
            // The first pair sets the spacing and every later pair must match it. It may be
            // negative, meaning a slight overlap, so its size is limited by absolute value below.
            if (!spacing) spacing = left - right;
            EXPECT_FLOAT_EQ(left - right, *spacing) << "between pictures " << i - 1 << ", " << i;
        }
        right = left + digit.Size().x;
    }
    if (spacing) {
        EXPECT_LE(std::fabs(*spacing), 10.0f);
    }
    EXPECT_FLOAT_EQ(right, numGroup.Size().x / 2.0f);
    EXPECT_EQ(text.Size(), (Vec2{100.0f + numGroup.Size().x, 110 + 130}));
}

TEST_F(EffectControllerTest, ScorePopupForOneHundredTwentyWithTwoFrozenBlocks) {
    // The expected factor doubles with each frozen block: 2 of them show as 4 here, and 3 show as
    // 8 in the next test. With 0, as for 72 below, the sign and the factor are missing altogether.
    effects->ShowScoreEff(120, 2);
    StepSeconds(0.35);
    Node* popup = Eff("ScoreEff(Clone)");
    ASSERT_NE(popup, nullptr);
    Node& numGroup = *popup->Find("text/numGroup");
    EXPECT_EQ(DigitRow(numGroup),
              (std::vector<std::string>{"1_1", "2_1", "0_1", "gap", "x_1", "gap", "4_1"}));
    ExpectRowReadsAsOneNumber(*popup->Find("text"), numGroup);
    EXPECT_EQ(popup->Scale(), (Vec2{0.8f, 0.8f}));
    EXPECT_FALSE(popup->Find("text/num")->ActiveSelf());

    // Waits until the first pop-up is gone, because both have the same name and the lookup below
    // must find the new one.
    StepSeconds(1.6);
    effects->ShowScoreEff(72, 0);
    StepSeconds(0.35);
    popup = Eff("ScoreEff(Clone)");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(DigitRow(*popup->Find("text/numGroup")), (std::vector<std::string>{"7_1", "2_1"}));
    ExpectRowReadsAsOneNumber(*popup->Find("text"), *popup->Find("text/numGroup"));
}

// Regression: the pop-up's digits are reused, so a shorter score must not keep the longer one's
// digits, nor a digit the size and clear tint of the spacer or sign it was before.
TEST_F(EffectControllerTest, AReusedScorePopupShowsOnlyItsOwnDigitsEachStartingClean) {
    // Fills the third to fifth places with a gap, the sign and another gap. The score 12345 later
    // puts its 3, 4 and 5 in those places, where a leftover size or clear tint would show.
    effects->ShowScoreEff(10, 3);  // 1 0 gap x gap 8
    StepSeconds(1.9);
    const struct {
        std::int32_t score;
        std::vector<std::string> row;
    } kPopups[] = {{128, {"1_1", "2_1", "8_1"}},
                   {12345, {"1_1", "2_1", "3_1", "4_1", "5_1"}},
                   {987, {"9_1", "8_1", "7_1"}},
                   {6543, {"6_1", "5_1", "4_1", "3_1"}},
                   {21, {"2_1", "1_1"}}};
    // The rows have 3, 5, 3, 4 and 2 digits, so the pop-up both grows and shrinks between uses.
    for (const auto& popup : kPopups) {
        effects->ShowScoreEff(popup.score, 0);
        StepSeconds(0.35);
        Node& numGroup = *Eff("ScoreEff(Clone)/text/numGroup");
        ASSERT_EQ(DigitRow(numGroup), popup.row);
        ExpectRowReadsAsOneNumber(*Eff("ScoreEff(Clone)/text"), numGroup);
        for (std::size_t i = 0; i < numGroup.ChildCount(); ++i) {
            const Node& digit = *numGroup.Child(i);
            EXPECT_EQ(digit.Size().y, 110) << popup.score << " digit " << i;
            EXPECT_EQ(digit.GetComponent<Image>()->Tint().a, 1.0f) << popup.score << " digit " << i;
        }
        StepSeconds(1.6);
    }
}

// --- board overlays and shakes ---------------------------------------------------------------

TEST_F(EffectControllerTest, DeadWarningIsNotRestartedWhileItShows) {
    effects->RemoveDeadWarning();  // hidden: nothing to do
    EXPECT_FALSE(effects->IsShowingDeadWarning());
    effects->ShowDeadWarning();
    Node* warning = effects->DeadWarningNode();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->Size(), (Vec2{8 * 116 + 37, 10 * 116 + 37}));
    EXPECT_EQ(warning->Position(), (Vec2{0, 10}));
    StepSeconds(0.5);
    const float midFade = warning->Opacity();
    EXPECT_GT(midFade, 0.3f);
    // A restart would begin the fade again from a lower opacity. One frame later the warning must
    // be at least as opaque as before the call.
    effects->ShowDeadWarning();
    Steps(1);
    EXPECT_GE(warning->Opacity(), midFade);
    StepSeconds(1.0);
    // The tween is still running about 1.5 s in, so removing the warning has to stop the tween as
    // well as hide the node.
    EXPECT_TRUE(scene.Tweens().IsTweening("deadWarning"));
    effects->RemoveDeadWarning();
    EXPECT_FALSE(effects->IsShowingDeadWarning());
    EXPECT_FALSE(scene.Tweens().IsTweening("deadWarning"));
}

TEST_F(EffectControllerTest, BlockShakeIsNotRestartedWhileItRuns) {
    BlockView& view = AddView(10, 2);
    const float home = view.node->Position().x;
    effects->ShowBlockShakeEff(view);
    Steps(3);
    const float shaken = view.node->Position().x;
    EXPECT_NE(shaken, home);
    effects->ShowBlockShakeEff(view);  // still shaking: ignored, so it still ends on time
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(view.node->Position().x, home);
    // The tween is named after the block's cell, 10 here. Once it has ended, the next request
    // shakes the block again.
    EXPECT_FALSE(scene.Tweens().IsTweening("itemShake10"));
    effects->ShowBlockShakeEff(view);
    EXPECT_TRUE(scene.Tweens().IsTweening("itemShake10"));
}

// --- hints -----------------------------------------------------------------------------------

struct NudgeCase {
    // In cells, negative to the left. The arrow is mirrored by its x scale, and the block leans
    // the same way.
    int move;
    float arrowScaleX;
    float nudgeSign;
};

// Draws the effect board's scene once with a fresh picture cache, after leaving the heap holding
// `byte`, and reads back the pixels of the output.
class Drawing {
public:
    // A new SceneRenderer for every drawing means the marker's picture is made again instead of
    // being taken from an earlier cache. The heap is filled just before Render, so memory that is
    // allocated but not set while drawing is likely to hold the given byte.
    Drawing(SDL_Renderer* renderer, const Node& root, unsigned char byte) : renderer_(renderer) {
        SceneRenderer scene(renderer, folder ? &*folder : nullptr, missing_);
        LeaveHeapHolding(byte);
        scene.Render(root);
        SDL_GetRendererOutputSize(renderer, &width_, &height_);
        pixels_.resize(static_cast<std::size_t>(width_ * height_));
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), width_ * 4);
    }
    // Opaque white or nearly: the marker's outline, never its see-through middle.
    bool WhiteAt(int x, int y) const {
        const std::uint32_t pixel = pixels_[static_cast<std::size_t>(y * width_ + x)];
        // RGBA32 means the bytes lie in memory as red, green, blue, alpha, so on a little-endian
        // machine the shifts 0, 8 and 16 pick the three colours. Alpha is not looked at.
        const auto channel = [pixel](int shift) { return (pixel >> shift) & 0xFFu; };
        return channel(0) > 200 && channel(8) > 200 && channel(16) > 200;
    }
    // Right and bottom are exclusive. Nothing is clipped, so the rectangle must lie inside the
    // frame.
    bool AnyWhiteIn(int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (WhiteAt(x, y)) return true;
            }
        }
        return false;
    }

    static inline const std::optional<AssetFolder> folder = AssetFolder::Locate();

private:
    SDL_Renderer* renderer_;
    // Must stay above missing_, which is built from it.
    MemoryLogger log_;
    MissingAssetLog missing_{log_};
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// The hint's marker was one square picture stretched to the block's length, and its dashes were
// left to the rasteriser, which tore them (or filled the marker white) depending on what the heap
// held. At every length and in the offscreen and the window renderer, the marker shows its own
// length's picture: an outline on all four sides and nothing opaque inside.
TEST_F(EffectControllerTest, TheHintMarkerIsAWholeOutlineAtEveryLengthNotATornOrWhiteBox) {
    ASSERT_TRUE(Drawing::folder.has_value());
    // The order of the setup matters. SDL picks its video driver when the library starts, and a
    // renderer takes its driver hint when it is created, so each setting has to come before the
    // object it affects. The window and the offscreen target are declared after sdl, and so are
    // destroyed before it shuts SDL down.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SdlLibraries sdl{SdlLibraries::Mode::Window};
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    GameWindow window("test", 1080, 1920);
    OffscreenTarget offscreen(1080, 1920);
    ASSERT_TRUE(window.Ok() && offscreen.Renderer() != nullptr);
    for (int length = 1; length <= 4; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        BlockView& view = AddView(8, length, 2);
        // Moving 8 - length cells from column 0 brings the block flush with the right edge: a
        // block of length 3 moves 5 cells and covers columns 5 to 7.
        effects->ShowClearTip(view, {8 - length, 0, 8});
        Node* marker = Eff("clearTipEff2");
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(SpriteOf(marker), "Images3/Eff/ClearTip/tip_target_" + std::to_string(length));
        // One canvas unit is one pixel at 1080 × 1920; the canvas origin is the frame's centre.
        const Vec2 centre = marker->WorldPosition();
        // Turns the marker's centre into a pixel box: half its width is 58 per cell, and y is
        // flipped because the canvas counts up and the frame counts down. With length 2 and a
        // centre at x = 348, left is 540 + 348 - 116 = 772 and right is 1004.
        const int left = 540 + static_cast<int>(centre.x) - 58 * length;
        const int right = left + 116 * length;
        const int top = 960 - static_cast<int>(centre.y) - 58;
        const int bottom = top + 116;
        for (SDL_Renderer* renderer : {offscreen.Renderer(), window.Renderer()}) {
            for (const unsigned char byte : kHeapPatterns) {
                const Drawing drawn(renderer, scene.Root(), byte);
                // The inner check starts 12 pixels in and the edge strips are 10 deep, so the two
                // never overlap, and a pixel of the outline's inner rim at 10 or 11 counts for
                // neither.
                EXPECT_FALSE(drawn.AnyWhiteIn(left + 12, top + 12, right - 12, bottom - 12))
                    << "white inside the marker after the heap held " << int{byte};
                EXPECT_TRUE(drawn.AnyWhiteIn(left, top, right, top + 10)) << "no top edge";
                EXPECT_TRUE(drawn.AnyWhiteIn(left, bottom - 10, right, bottom)) << "no bottom";
                EXPECT_TRUE(drawn.AnyWhiteIn(left, top, left + 10, bottom)) << "no left edge";
                EXPECT_TRUE(drawn.AnyWhiteIn(right - 10, top, right, bottom)) << "no right";
            }
        }
        // The hint is hidden before the block is destroyed because its arrow is a child of the
        // block's node and would go down with it.
        effects->HideClearTip();
        // view refers to an entry of the views map, so the node has to be taken from it before
        // clear() ends that entry.
        Node& node = *view.node;
        views.clear();
        scene.Destroy(node);
        Steps(1);
    }
}

TEST_F(EffectControllerTest, ClearTipPointsTheWayOfTheMoveAndMarksWhereItLands) {
    for (const NudgeCase& c : {NudgeCase{-1, -1.0f, -1.0f}, NudgeCase{2, 1.0f, 1.0f}}) {
        BlockView& view = AddView(19, 2, 3);
        const Vec2 home = view.node->Position();
        effects->ShowClearTip(view, {c.move, 0, 19});
        EXPECT_TRUE(effects->IsShowingClearTip());
        Node* arrow = effects->ClearTipEffNode();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->Parent(), view.node);
        EXPECT_EQ(arrow->Scale(), (Vec2{c.arrowScaleX, 1.0f}));
        EXPECT_EQ(SpriteOf(arrow), "Images3/Eff/ClearTip/tip_arrow_3");
        Node* marker = Eff("clearTipEff2");
        ASSERT_NE(marker, nullptr);
        // The marker is placed by its centre, the block by its lower-left corner. Cell 19 puts the
        // block at x = -116; half its length adds 116 and a move of 2 adds 232, so the marker
        // stands at x = 232.
        EXPECT_EQ(marker->Position(),
                  (Vec2{home.x + 116 + static_cast<float>(c.move * 116), home.y + 58}));
        EXPECT_EQ(marker->Size(), view.node->Size());

        StepSeconds(0.25);  // 0.05 s wait and 0.2 s out
        // The block leans 20 units towards its move and is back home by the next check, after half
        // a second. The tolerance allows for frames that do not fall exactly on the end of a
        // tween.
        EXPECT_NEAR(view.node->Position().x, home.x + 20.0f * c.nudgeSign, 0.5f);
        StepSeconds(0.25);
        EXPECT_NEAR(view.node->Position().x, home.x, 0.5f);

        StepSeconds(0.1);
        // Hiding has to put the block back exactly, wherever the nudge stands at that moment, so
        // the position is compared without the half-unit tolerance used above.
        effects->HideClearTip();
        EXPECT_FALSE(effects->IsShowingClearTip());
        EXPECT_FLOAT_EQ(view.node->Position().x, home.x);
        EXPECT_FALSE(scene.Tweens().IsTweening("clearTipEff"));
        Node& node = *view.node;
        views.clear();
        scene.Destroy(node);
        Steps(1);
    }
}

// --- overlays on blocks ----------------------------------------------------------------------

TEST_F(EffectControllerTest, SpecialOverlaysCoverTheBlockAndGoBackToTheirPools) {
    BlockView& gold = AddView(3, 3, 2, 3);
    BlockView& bronze = AddView(16, 2, 4, 2);
    effects->LoadResAsync_AfterLoadScene();
    effects->AddSpecialEff(gold, 3, false);
    effects->AddSpecialEff(bronze, 2, false);
    Node* goldOverlay = gold.node->FindChild("SpecialEffGold(Clone)");
    Node* bronzeOverlay = bronze.node->FindChild("SpecialEffBronze(Clone)");
    ASSERT_NE(goldOverlay, nullptr);
    ASSERT_NE(bronzeOverlay, nullptr);
    EXPECT_EQ(SpriteOf(goldOverlay), "Images3/Eff/BlockSpecial/block_gold_3");
    EXPECT_EQ(goldOverlay->Size(), (Vec2{348, 116}));
    EXPECT_EQ(SpriteOf(bronzeOverlay), "Images3/Eff/BlockSpecial/block_bronze_2");
    EXPECT_FALSE(goldOverlay->FindChild("eff")->ActiveSelf());
    EXPECT_FALSE(effects->IsSpecialEffGoldCountDowning(gold)) << "the countdown is switched off";
    // The moving parts of the gold overlay are off until the block has risen, so the wait runs
    // just past UpAnimTime.
    StepSeconds(constant.UpAnimTime + 0.05);
    EXPECT_TRUE(goldOverlay->FindChild("eff")->ActiveSelf());
    EXPECT_TRUE(goldOverlay->FindChild("frame")->ActiveSelf());
    EXPECT_FALSE(goldOverlay->FindChild("fangdianEff")->ActiveSelf());

    effects->RemoveSpecialEff(gold);
    effects->RemoveSpecialEff(bronze);
    EXPECT_EQ(gold.node->FindChild("SpecialEffGold(Clone)"), nullptr);
    EXPECT_EQ(bronze.node->FindChild("SpecialEffBronze(Clone)"), nullptr);
    // The pointer can still be read because the overlay went back to its pool, switched off, and
    // was not destroyed.
    EXPECT_FALSE(goldOverlay->ActiveSelf());
}

TEST_F(EffectControllerTest, TurningToStoneLaysTheStoneAndTheCrackGoesBackForTheNextStone) {
    BlockView& first = AddView(0, 2, 3);
    BlockView& second = AddView(8, 2, 5);
    // The blocks turn one after the other. The first takes 3.05 s, longer than the crack's 3 s, so
    // the second turns when that crack is already back.
    for (BlockView* block : {&first, &second}) {
        effects->AddSpecialEffStone(*block);
        Node* turning = block->node->FindChild("ToStone2(Clone)");
        ASSERT_NE(turning, nullptr);
        StepSeconds(0.85);
        const Node* stone = block->node->FindChild("SpecialEffStone(Clone)");
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(SpriteOf(stone), "Images3/Eff/BlockSpecial/block_stone_2");
        EXPECT_EQ(stone->Size(), (Vec2{232, 116}));
        StepSeconds(2.2);
        EXPECT_EQ(block->node->FindChild("ToStone2(Clone)"), nullptr) << "gone after 3 s";
    }
}

TEST_F(EffectControllerTest, GoldCountdownBehindItsSwitchAndNotForAGoldBlockAlreadyWon) {
    constant.SpecialGoldCountDownSwitch = true;
    constant.SpecialGoldCountDownNum = 2;
    int ends = 0;
    EffectScreenLink link;
    // This link takes the place of the one the board setup gave, so it has to bring its own
    // viewAt. Here at() throws for a cell without a view instead of returning nothing.
    link.viewAt = [this](std::int32_t pos) -> std::optional<BlockView> { return views.at(pos); };
    link.specialGoldEffCountDownEnd = [&ends](bool countDownEnd) { ends += countDownEnd ? 1 : 0; };
    effects->SetScreenLink(link);
    BlockView& won = AddView(0, 1, 1, 3);
    BlockView& counting = AddView(8, 2, 1, 3);
    // The third argument is the only difference that matters between the two gold blocks: true
    // keeps the first from counting down, although the switch is on.
    effects->AddSpecialEff(won, 3, true);
    effects->AddSpecialEff(counting, 3, false);
    EXPECT_FALSE(effects->IsSpecialEffGoldCountDowning(won));
    EXPECT_TRUE(effects->IsSpecialEffGoldCountDowning(counting));
    // 2, 1, 0, one second each, after the rise.
    StepSeconds(constant.UpAnimTime + 2.9);
    // Starting from 2 gives three numbers of one second each, so the end is due 3 s after the
    // rise. The checks at 2.9 s and 3.1 s stand on either side of it.
    EXPECT_EQ(ends, 0);
    StepSeconds(0.2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(effects->IsSpecialEffGoldCountDowning(counting));
}

TEST_F(EffectControllerTest, IceOverlayShowsAtOnceWithoutBurstOrFadesInWithOne) {
    BlockView& still = AddView(0, 2);
    BlockView& freezing = AddView(8, 3);
    effects->AddIceEff(still, false);
    effects->AddIceEff(freezing, true);
    Node* stillIce = still.node->FindChild("IceEff(Clone)");
    Node* freezingIce = freezing.node->FindChild("IceEff(Clone)");
    ASSERT_NE(stillIce, nullptr);
    ASSERT_NE(freezingIce, nullptr);
    EXPECT_EQ(stillIce->Opacity(), 1.0f);
    EXPECT_EQ(SpriteOf(stillIce), "Images3/Eff/BlockIce/ice_2");
    EXPECT_EQ(still.node->FindChild("ToIceEff_1(Clone)"), nullptr);
    EXPECT_NE(freezing.node->FindChild("ToIceEff_2(Clone)"), nullptr);
    EXPECT_EQ(freezingIce->Opacity(), 0.0f);
    // The opacity shown stops at 1 while the fade runs on towards 3; the extra 0.02 s is about one
    // frame past the point where it gets there.
    StepSeconds(constant.IceTime / 3.0 + 0.02);  // faded toward 3: whole after a third
    EXPECT_FLOAT_EQ(freezingIce->Opacity(), 1.0f);
    StepSeconds(5.0);
    EXPECT_EQ(freezing.node->FindChild("ToIceEff_2(Clone)"), nullptr) << "burst put back";
    effects->RemoveIceEff(still);
    EXPECT_EQ(still.node->FindChild("IceEff(Clone)"), nullptr);
}

// --- clears ----------------------------------------------------------------------------------

TEST_F(EffectControllerTest, PlainClearBurstsOnePoolEffectPerCellTexturedByColour) {
    BlockView& view = AddView(2, 3, 5);
    const std::size_t idle = effects->ClearBlockEffPool()->IdleCount();
    ASSERT_EQ(idle, 24u);
    effects->ShowClearBlockEff(view, true, 8);
    StepSeconds(constant.ClearEffDelayTime + 0.02);
    // A block of three cells takes three bursts, leaving 21 of the 24 idle.
    EXPECT_EQ(effects->ClearBlockEffPool()->IdleCount(), idle - 3);
    Node* effGroup = screen.FindChild("effGroup");
    std::vector<float> xs;
    for (std::size_t i = 0; i < effGroup->ChildCount(); ++i) {
        Node& child = *effGroup->Child(i);
        // Idle bursts stay in the effect layer under the same name but switched off, so only the
        // active ones belong to this clear.
        if (child.Name() != "ClearBlockEff(Clone)" || !child.ActiveSelf()) continue;
        xs.push_back(child.Position().x);
        EXPECT_EQ(child.Position().y, view.node->Position().y + 58);
        EXPECT_EQ(child.FindChild("xx")->GetComponent<ParticleEmitter>()->Texture(),
                  "Images3/Eff/ParticleImg/star_5");
    }
    const float left = view.node->Position().x;
    // The centres of the three cells: half a cell, then 116 further each time. For the block at
    // cell 2, whose left edge is at -232, they are -174, -58 and 58.
    EXPECT_EQ(xs, (std::vector<float>{left + 58, left + 174, left + 290}));
    EXPECT_EQ(Eff("ScoreEff(Clone)"), nullptr) << "layout 3 shows no block score";
    StepSeconds(5.0);
    EXPECT_EQ(effects->ClearBlockEffPool()->IdleCount(), idle);
}

// Clears of one frame wait for their delay side by side: each burst keeps its own block's place
// and textures.
TEST_F(EffectControllerTest, BurstsRequestedTogetherEachKeepTheirOwnBlock) {
    // Cells 0, 9 and 18 lie in rows 0, 1 and 2, so a burst's height alone tells which block it
    // belongs to: -522, -406 or -290.
    BlockView& red = AddView(0, 1, 1);
    BlockView& blue = AddView(9, 1, 3);
    BlockView& ice = AddView(18, 1, 2);
    effects->ShowClearBlockEff(red, false, 0);
    effects->ShowClearBlockEff(blue, false, 0);
    effects->ShowClearIceEff(ice);
    StepSeconds(constant.ClearEffDelayTime + 0.02);
    std::map<float, std::string> starsByY;
    Node* effGroup = screen.FindChild("effGroup");
    for (std::size_t i = 0; i < effGroup->ChildCount(); ++i) {
        const Node& child = *effGroup->Child(i);
        if (child.Name() != "ClearBlockEff(Clone)" || !child.ActiveSelf()) continue;
        // A second burst at the same height would mean that one request had taken over another's
        // place.
        EXPECT_EQ(starsByY.count(child.Position().y), 0u);
        starsByY[child.Position().y] =
            child.FindChild("xx")->GetComponent<ParticleEmitter>()->Texture();
    }
    EXPECT_EQ(starsByY, (std::map<float, std::string>{
                            {red.node->Position().y + 58, "Images3/Eff/ParticleImg/star_1"},
                            {blue.node->Position().y + 58, "Images3/Eff/ParticleImg/star_3"},
                            {ice.node->Position().y + 58, "Images3/Eff/ParticleImg/Ice_ster"}}));
}

TEST_F(EffectControllerTest, GoldClearWithNoStruckBlocksShowsTheStrikeForItsTimeAndNoLine) {
    BlockView& gold = AddView(20, 2, 1, 3);
    effects->LoadResAsync_effGold();
    effects->AddSpecialEff(gold, 3, true);
    // With no struck blocks there is nothing to draw a line to, but the strike on the gold block
    // itself still shows and lights up its overlay.
    effects->ShowClearSpecialEffGold(20, {});
    Node* strike = Eff("ClearSpecialEffGold(Clone)");
    ASSERT_NE(strike, nullptr);
    EXPECT_TRUE(gold.node->Find("SpecialEffGold(Clone)/fangdianEff")->ActiveSelf());
    EXPECT_EQ(effects->XianEffCount(), 0u);
    const double due = constant.SpecialGoldClearTime + constant.ClearWaitTime + 0.5;
    StepSeconds(due - 0.05);
    // The strike is still there 0.05 s before its due time and gone 0.05 s after it, so both an
    // early and a late removal fail.
    EXPECT_NE(Eff("ClearSpecialEffGold(Clone)"), nullptr);
    StepSeconds(0.1);
    EXPECT_EQ(Eff("ClearSpecialEffGold(Clone)"), nullptr);
}

TEST_F(EffectControllerTest, GoldClearStrikesEachShownBlockInTurnAndCleansUp) {
    BlockView& gold = AddView(20, 1, 1, 3);
    AddView(4, 2, 2);
    AddView(36, 1, 4);
    effects->LoadResAsync_effGold();
    effects->ShowClearSpecialEffGold(20, {4, 50, 36});  // 50 has no view: skipped
    // Two lines for three requested cells, as soon as the call returns; the strikes on the blocks
    // themselves come only later.
    EXPECT_EQ(effects->XianEffCount(), 2u);
    StepSeconds(0.2);
    EXPECT_EQ(effects->FaDianEffCount(), 0u);
    StepSeconds(constant.SpecialGoldClearIntervalTime + 1.0 / 3.0 + 0.05);
    EXPECT_EQ(effects->FaDianEffCount(), 2u);
    effects->RemoveClearSpecialEffGoldFaDianEff();
    EXPECT_EQ(effects->FaDianEffCount(), 0u);
    EXPECT_EQ(effects->XianEffCount(), 0u);
    // Gives a jitter that was not stopped one more frame in which to move the block. Cell 4 is in
    // column 4, so its left edge belongs at -464 + 464 = 0.
    Steps(1);
    EXPECT_EQ(views.at(4).node->Position().x,
              static_cast<float>(constant.BlockGroupEdgeLeft + 4 * 116))
        << "the jitter stops where it started";
    (void)gold;
}

// Regression: strikes come from a pool, and one that last glowed on a struck block may next be
// the gold block's own strike, which shows no glow.
TEST_F(EffectControllerTest, AReusedGoldStrikeStartsWithoutTheStruckBlocksGlow) {
    AddView(20, 1, 1, 3);
    AddView(4, 2, 2);
    effects->LoadResAsync_effGold();
    // Each round takes one strike for the gold block and one for the struck block. Several rounds
    // give the pool the chance to hand a strike that glowed before to the gold block.
    for (int round = 0; round < 6; ++round) {
        effects->ShowClearSpecialEffGold(20, {4});
        Node* own = Eff("ClearSpecialEffGold(Clone)");
        ASSERT_NE(own, nullptr);
        EXPECT_FALSE(own->FindChild("fangdianEff")->ActiveSelf()) << "round " << round;
        StepSeconds(constant.SpecialGoldClearIntervalTime + 1.0 / 3.0 + 0.05);
        ASSERT_EQ(effects->FaDianEffCount(), 1u);
        effects->RemoveClearSpecialEffGoldFaDianEff();
        // Long enough for the gold block's own strike to be put back, so that the next round's
        // lookup by name cannot find the old one.
        StepSeconds(constant.SpecialGoldClearTime + constant.ClearWaitTime + 1.0);
        EXPECT_EQ(Eff("ClearSpecialEffGold(Clone)"), nullptr);
    }
}

TEST_F(EffectControllerTest, BronzeCutFliesToTheCutAndSlashesItByLengthAndColour) {
    // A bronze block at cell 24 cuts the three-cell red block at 26 after its first cell.
    BlockView& bronze = AddView(24, 2, 1, 2);
    BlockView& cut = AddView(26, 3, 4);
    // The cut needs the block twice: as a view to flash and hide, and as a record on the board,
    // which AddView does not create.
    blocks.SetBlockDataByIndex(26, std::make_shared<BlockRecord>(BlockRecord{3, 4, 26, 0, 0, 0}));
    blocks.UpdateMap();
    effects->LoadResAsync_effBronze();
    effects->ShowClearSpecialEffBronze(24, {{26, 27}, {40, 41}});  // nothing stands at 40
    Node* cutter = Eff("ClearSpecialEffBronzeLine(Clone)");
    ASSERT_NE(cutter, nullptr);
    EXPECT_EQ(cutter->Position(), (bronze.node->Position() + Vec2{116, 58}));
    StepSeconds(0.25);
    // The cut lies at the left edge of cell 27, column 3 of row 3, at mid-height: (-116, -174).
    // That is one cell into the block that starts at 26.
    const Vec2 target{static_cast<float>(-464 + 3 * 116), static_cast<float>(-580 + 3 * 116 + 58)};
    EXPECT_EQ(cutter->Position(), target);
    EXPECT_EQ(constant.GameStatusData.SpecialBlueSelectShake, 1);
    EXPECT_NE(cut.node->FindChild("ClearSpecialEdgeEff(Clone)"), nullptr)
        << "the cut block flashes";
    StepSeconds(0.3);
    EXPECT_EQ(constant.GameStatusData.SpecialBlueSplitShake, 1);
    EXPECT_FALSE(cut.node->ActiveSelf());
    Node* slash = Eff("ClearSpecialEffBronze(Clone)");
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->Position(), target);
    auto* player = slash->FindChild("eff")->GetComponent<AnimationPlayer>();
    // The clip is chosen by the cut block's length, 3, and then its colour, 4.
    EXPECT_EQ(player->CurrentName(), "qiege3_4Y");
    StepSeconds(1.6);
    EXPECT_FALSE(slash->ActiveSelf()) << "put back after 1.5 s";
}

// The cutter lines are pooled and each flight keeps its cut by line: two lines in flight slash
// their own blocks, and a line used again slashes its new cut, not the one it flew to before.
TEST_F(EffectControllerTest, EachBronzeCutSlashesByItsOwnBlockAlsoWithLinesUsedAgain) {
    AddView(24, 1, 1, 2);
    effects->LoadResAsync_effBronze();
    for (int color = 1; color <= 5; ++color) {
        // Gives the second block the next colour, with 5 wrapping round to 1, so the two cuts of a
        // round never share a colour and each changes colour from round to round.
        const int other = color % 5 + 1;
        for (const auto& [pos, length, shade] : {std::tuple{26, 2, color}, {40, 1, other}}) {
            views.erase(pos);
            AddView(pos, length, shade);
            blocks.SetBlockDataByIndex(
                pos, std::make_shared<BlockRecord>(BlockRecord{length, shade, pos, 0, 0, 0}));
        }
        blocks.UpdateMap();
        effects->ShowClearSpecialEffBronze(24, {{26, 27}, {40, 40}});
        StepSeconds(0.55);
        std::vector<std::string> clips;
        Node* effGroup = screen.FindChild("effGroup");
        for (std::size_t i = 0; i < effGroup->ChildCount(); ++i) {
            const Node& child = *effGroup->Child(i);
            // Switched-off slashes are not filtered out here, so the comparison with exactly two
            // clips also requires that the slashes of the round before have left the effect layer.
            // The clips are compared in child order, the cut at 26 first.
            if (child.Name() != "ClearSpecialEffBronze(Clone)") continue;
            clips.emplace_back(
                child.FindChild("eff")->GetComponent<AnimationPlayer>()->CurrentName());
        }
        EXPECT_EQ(clips, (std::vector<std::string>{"qiege2_" + std::to_string(color),
                                                   "qiege1_" + std::to_string(other)}));
        StepSeconds(1.6);
    }
}

TEST_F(EffectControllerTest, IceBreakSnapsTheBlockBackToItsCellAndBurstsIceShards) {
    BlockView& view = AddView(13, 2, 2);
    // Moves and enlarges the block as if it were caught in the middle of an animation. It must be
    // back on its cell as soon as the call returns, before any frame runs: cell 13 is column 5 of
    // row 1, at (116, -464).
    view.node->SetPosition(view.node->Position() + Vec2{7, -30});
    view.node->SetScale(1.05f);
    effects->ShowClearIceEff(view);
    EXPECT_EQ(view.node->Position(), (Vec2{-464 + 5 * 116, -580 + 116}));
    EXPECT_EQ(view.node->Scale(), (Vec2{1, 1}));
    StepSeconds(constant.ClearEffDelayTime + 0.02);
    Node* burst = Eff("ClearBlockEff(Clone)");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->FindChild("xx")->GetComponent<ParticleEmitter>()->Texture(),
              "Images3/Eff/ParticleImg/Ice_ster");
    EXPECT_EQ(burst->FindChild("boom")->GetComponent<ParticleEmitter>()->Texture(),
              "Images3/Eff/ParticleImg/Ice_K");
    StepSeconds(1.0);
    EXPECT_EQ(effects->ClearBlockEffPool()->IdleCount(), 24u) << "put back after 1 s";
}

TEST_F(EffectControllerTest, ClearingAStoneCountsItInTheGameRecord) {
    BlockView& stone = AddView(0, 2, 1, 4);
    effects->ShowClearBlockEff(stone, false, 0);
    // The count goes up in the call itself, without waiting for the burst's delay.
    EXPECT_EQ(constant.GameStatusData.StoneCountClear, 1);
}

struct LightningCase {
    Vec2 to;
    float rotation;
};

TEST_F(EffectControllerTest, LightningPointsAtTheStruckBlockAndStretchesToIt) {
    for (const LightningCase& c :
         {LightningCase{{0, 540}, 90.0f}, LightningCase{{540, 0}, 0.0f},
          LightningCase{{-540, 0}, 180.0f}, LightningCase{{300, 300}, 45.0f}}) {
        const LightningGeometry g = GoldLightning({0, 0}, c.to, 1080.0f);
        // Angles run counter-clockwise from the positive x axis and stay between 0 and 360:
        // straight up is 90, and straight down, checked below, is 270 and not -90.
        EXPECT_NEAR(g.boltRotation, c.rotation, 1e-3) << c.to.x << "," << c.to.y;
    }
    const LightningGeometry down = GoldLightning({100, 400}, {100, -680}, 1080.0f);
    EXPECT_NEAR(down.boltRotation, 270.0f, 1e-3);
    // The two points are 1080 apart and the line is 100 longer, 1180. Its position lies that whole
    // length below the starting point: 400 - 1180 = -780.
    EXPECT_EQ(down.lineSize, (Vec2{2160, 1180}));
    EXPECT_EQ(down.linePosition, (Vec2{100, 400 - 1180}));
    EXPECT_EQ(down.boltPosition, (Vec2{0, 1180}));
    EXPECT_NEAR(down.boltScale.x, 2.0f, 1e-5);
    EXPECT_NEAR(down.boltScale.y, 1.6f, 1e-5);
    // A quarter of the distance, 270 against 1080, halves the bolt's y scale from 1.6 to 0.8, so
    // the scale does not shrink in proportion to the distance.
    EXPECT_NEAR(GoldLightning({0, 0}, {0, 270}, 1080.0f).boltScale.y, 0.8f, 1e-6);
}

TEST_F(EffectControllerTest, LevelUpShowsTwoDigitsFromTenAndHidesAfterItsTime) {
    effects->ShowLevelUpEff(9);
    Node* banner = effects->LevelUpEffNode();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->Find("eff/num1")->ActiveSelf());
    EXPECT_EQ(SpriteOf(banner->Find("eff/num")), "Images3/Eff/LevelUp/9");
    // Called while the banner for 9 is still up, and the same node is filled again. With two
    // digits the first picture changes from the ones to the tens, so 12 puts 1 in num and 2 in
    // num1.
    effects->ShowLevelUpEff(12);
    EXPECT_TRUE(banner->Find("eff/num1")->ActiveSelf());
    EXPECT_EQ(SpriteOf(banner->Find("eff/num")), "Images3/Eff/LevelUp/1");
    EXPECT_EQ(SpriteOf(banner->Find("eff/num1")), "Images3/Eff/LevelUp/2");
    StepSeconds(0.45);
    // Each of the two calls plays its own sound, although the second only refills a banner already
    // showing.
    EXPECT_EQ(log.Count("PlaySound", {"newBest", 0.0f}), 2u);
    StepSeconds(2.6);
    EXPECT_FALSE(banner->ActiveSelf());
}

TEST_F(EffectControllerTest, LevelClearFlourishShownTwiceDoesNothingTheSecondTime) {
    Node* flourish = Eff("clearToLevelEffEnd");
    ASSERT_NE(flourish, nullptr);
    EXPECT_FALSE(flourish->ActiveSelf());
    effects->ShowClearToLevelEff(2);
    StepSeconds(0.65);
    EXPECT_TRUE(flourish->ActiveSelf());
    // This request comes due at 1.25 s, while the flourish stands from 0.6 s to 1.6 s. Had it
    // started the flourish again, the node would still be shown at the 1.65 s check.
    effects->ShowClearToLevelEff(2);  // finds it still shown in 0.6 s: nothing
    StepSeconds(0.5);
    EXPECT_TRUE(flourish->ActiveSelf());
    StepSeconds(0.5);
    EXPECT_FALSE(flourish->ActiveSelf()) << "hidden 1 s after it showed";
    StepSeconds(1.0);
    EXPECT_FALSE(flourish->ActiveSelf()) << "the second request did not show it again";
}

}  // namespace
}  // namespace slidefall
