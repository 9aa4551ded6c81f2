/*
 * Checks how text is turned into textures and kept per label, and how font faces are found. A
 * lookup passes a label's address, the text, face, size, alignment and an optional box, and
 * returns a sprite whose texture is null when there is nothing to draw. The tests tell reuse from
 * fresh rendering by the render count, and end frames by hand to let entries age. Missing fonts
 * show up in a shared log, whose count the tests read.
 */
#include "engine/TextCache.h"

#include <gtest/gtest.h>

#include "TempAssets.h"
#include "engine/AssetFolder.h"
#include "engine/FontCache.h"
#include "engine/MissingAssetLog.h"
#include "engine/OffscreenTarget.h"
#include "engine/SdlLibraries.h"

namespace slidefall {
namespace {

// The order of the members matters: the log comes before the fonts that report to it, and the
// renderer and fonts before the text cache built from them. They are destroyed in reverse.
class TextCacheTest : public ::testing::Test {
protected:
    SdlLibraries sdl{SdlLibraries::Mode::Headless};
    OffscreenTarget target{64, 64};
    MissingAssetLog log;
    FontCache fonts{FontCache::DefaultFolders(nullptr), log};
    TextCache texts{target.Renderer(), fonts};
    const std::string face = FontCache::kDefaultFace;
    // Passed by address alone; the numbers are not used.
    int labelA = 0;  // stand-ins for two labels
    int labelB = 0;
};

TEST_F(TextCacheTest, TextIsRenderedOnceWhileItStaysTheSame) {
    const Sprite first = texts.Find(&labelA, "1,200", face, 40, TextLineAlign::Center);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_GT(first.width, 40);
    EXPECT_GE(first.height, 40);
    for (int frame = 0; frame < 5; ++frame) {
        texts.EndFrame();
        EXPECT_EQ(texts.Find(&labelA, "1,200", face, 40, TextLineAlign::Center).texture,
                  first.texture);
    }
    EXPECT_EQ(texts.RenderCount(), 1u);
    texts.Find(&labelA, "1,500", face, 40, TextLineAlign::Center);
    texts.Find(&labelA, "1,500", face, 60, TextLineAlign::Center);
    // One render from the loop above, one for the new text and one for the new size, which makes
    // three.
    EXPECT_EQ(texts.RenderCount(), 3u);
}

TEST_F(TextCacheTest, EachLabelKeepsItsOwnTexture) {
    const Sprite a = texts.Find(&labelA, "Lv.1", face, 30, TextLineAlign::Left);
    const Sprite b = texts.Find(&labelB, "Lv.1", face, 30, TextLineAlign::Left);
    // Text, face and size are equal, so the label's address is what tells the two entries apart.
    EXPECT_NE(a.texture, b.texture);
    EXPECT_EQ(texts.Size(), 2u);
}

TEST_F(TextCacheTest, LineBreaksMakeTallerText) {
    const Sprite one = texts.Find(&labelA, "Stage", face, 30, TextLineAlign::Left);
    const Sprite two = texts.Find(&labelB, "Stage\nStage", face, 30, TextLineAlign::Left);
    EXPECT_GE(two.height, one.height * 2 - 2);
    EXPECT_EQ(two.width, one.width);
}

// The ice tip's sentence ran on one line past its box and both window edges: text wraps to its
// box's width, and a word alone too wide for the box (or lines too tall for it) shrinks the text.
TEST_F(TextCacheTest, TextLongerThanItsBoxWrapsAndShrinksToFitIt) {
    const std::string tip = "Frozen blocks need two clears: the first one breaks the ice";
    struct Case {
        const char* what;
        std::string text;
        TextBox box;
        bool wraps;
    };
    // A box height of 0 sets no limit on height, and the loop skips that check for it.
    const Case cases[] = {
        {"a sentence in a wide box", tip, {660, 0}, true},
        {"a sentence in a box two lines tall", tip, {660, 110}, true},
        {"a word too wide for its box", "Unbreakable", {120, 0}, false},
        {"digits too wide for their box", "123456789", {100, 60}, false},
    };
    // One line at full size is the yardstick for wrapping: text that broke into lines is taller
    // than this, while a single word that was shrunk is not.
    const Sprite oneLine = texts.Find(&labelB, "Frozen", face, 44, TextLineAlign::Center);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Sprite sprite = texts.Find(&labelA, c.text, face, 44, TextLineAlign::Center, c.box);
        ASSERT_NE(sprite.texture, nullptr);
        EXPECT_LE(sprite.width, c.box.width);
        if (c.box.height > 0) {
            EXPECT_LE(sprite.height, c.box.height);
        }
        EXPECT_EQ(sprite.height > oneLine.height, c.wraps);
    }
    // Unbounded, it is one line as before.
    EXPECT_GT(texts.Find(&labelA, tip, face, 44, TextLineAlign::Center).width, 660);
}

TEST_F(TextCacheTest, WrappedTextIsRenderedAgainOnlyWhenItsBoxChanges) {
    const std::string tip = "Frozen blocks need two clears: the first one breaks the ice";
    texts.Find(&labelA, tip, face, 44, TextLineAlign::Center, {660, 170});
    for (int frame = 0; frame < 5; ++frame) {
        texts.EndFrame();
        texts.Find(&labelA, tip, face, 44, TextLineAlign::Center, {660, 170});
    }
    // The box is the same in all six lookups, so the first render serves them all.
    EXPECT_EQ(texts.RenderCount(), 1u);
    texts.Find(&labelA, tip, face, 44, TextLineAlign::Center, {400, 170});
    // The box's width alone went from 660 to 400, and that is enough for a second render.
    EXPECT_EQ(texts.RenderCount(), 2u);
}

TEST_F(TextCacheTest, EmptyTextIsNothing) {
    EXPECT_EQ(texts.Find(&labelA, "", face, 30, TextLineAlign::Left).texture, nullptr);
    // Empty text is a normal case and must not be reported as a missing asset.
    EXPECT_EQ(log.ReportedCount(), 0u);
}

TEST_F(TextCacheTest, MissingFontIsNothingAndLoggedOnce) {
    EXPECT_EQ(texts.Find(&labelA, "score", "NoSuchFace", 30, TextLineAlign::Left).texture, nullptr);
    EXPECT_EQ(texts.Find(&labelB, "score", "NoSuchFace", 40, TextLineAlign::Left).texture, nullptr);
    // The two lookups differ in label and size but name the same face, so they share one report.
    EXPECT_EQ(log.ReportedCount(), 1u);
}

TEST_F(TextCacheTest, FaceNamesArePlainFileNames) {
    // A name with a path in it is refused, so a face can't be reached outside the font folders.
    EXPECT_EQ(fonts.Find("../dejavu/DejaVuSans", 20), nullptr);
    EXPECT_NE(fonts.Find("DejaVuSans-Bold", 20), nullptr);
}

TEST_F(TextCacheTest, LabelsNotDrawnForSecondsAreReleased) {
    texts.Find(&labelA, "gone", face, 30, TextLineAlign::Left);
    // At 60 frames a second this is about 6.7 seconds. One label is looked up in every frame and
    // stays, while the other is left to age out.
    for (int frame = 0; frame < 400; ++frame) {
        texts.Find(&labelB, "stays", face, 30, TextLineAlign::Left);
        texts.EndFrame();
    }
    EXPECT_EQ(texts.Size(), 1u);
}

TEST(FontCacheTest, FacesInTheAssetFolderAreFoundBeforeTheSystemOnes) {
    SdlLibraries sdl{SdlLibraries::Mode::Headless};
    TempAssets assets;
    std::filesystem::create_directories(assets.Root() / "fonts");
    // Needs this system font installed, as copy_file throws without it. The new name exists in the
    // asset folder, so finding it shows that folder is searched.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                               assets.Root() / "fonts/GameFace.ttf");
    const AssetFolder folder(assets.Root());
    MissingAssetLog log;
    FontCache fonts(FontCache::DefaultFolders(&folder), log);
    EXPECT_NE(fonts.Find("GameFace", 20), nullptr);
    // This face was not copied, so it has to come from a later folder, and passing over the asset
    // folder must not log anything.
    EXPECT_NE(fonts.Find(FontCache::kDefaultFace, 20), nullptr);
    EXPECT_EQ(log.ReportedCount(), 0u);
}

}  // namespace
}  // namespace slidefall
