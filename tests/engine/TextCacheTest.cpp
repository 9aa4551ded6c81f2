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

class TextCacheTest : public ::testing::Test {
protected:
    SdlLibraries sdl{SdlLibraries::Mode::Headless};
    OffscreenTarget target{64, 64};
    MissingAssetLog log;
    FontCache fonts{FontCache::DefaultFolders(nullptr), log};
    TextCache texts{target.Renderer(), fonts};
    const std::string face = FontCache::kDefaultFace;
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
    EXPECT_EQ(texts.RenderCount(), 3u);
}

TEST_F(TextCacheTest, EachLabelKeepsItsOwnTexture) {
    const Sprite a = texts.Find(&labelA, "Lv.1", face, 30, TextLineAlign::Left);
    const Sprite b = texts.Find(&labelB, "Lv.1", face, 30, TextLineAlign::Left);
    EXPECT_NE(a.texture, b.texture);
    EXPECT_EQ(texts.Size(), 2u);
}

TEST_F(TextCacheTest, LineBreaksMakeTallerText) {
    const Sprite one = texts.Find(&labelA, "Stage", face, 30, TextLineAlign::Left);
    const Sprite two = texts.Find(&labelB, "Stage\nStage", face, 30, TextLineAlign::Left);
    EXPECT_GE(two.height, one.height * 2 - 2);
    EXPECT_EQ(two.width, one.width);
}

TEST_F(TextCacheTest, EmptyTextIsNothing) {
    EXPECT_EQ(texts.Find(&labelA, "", face, 30, TextLineAlign::Left).texture, nullptr);
    EXPECT_EQ(log.ReportedCount(), 0u);
}

TEST_F(TextCacheTest, MissingFontIsNothingAndLoggedOnce) {
    EXPECT_EQ(texts.Find(&labelA, "score", "NoSuchFace", 30, TextLineAlign::Left).texture, nullptr);
    EXPECT_EQ(texts.Find(&labelB, "score", "NoSuchFace", 40, TextLineAlign::Left).texture, nullptr);
    EXPECT_EQ(log.ReportedCount(), 1u);
}

TEST_F(TextCacheTest, FaceNamesArePlainFileNames) {
    EXPECT_EQ(fonts.Find("../dejavu/DejaVuSans", 20), nullptr);
    EXPECT_NE(fonts.Find("DejaVuSans-Bold", 20), nullptr);
}

TEST_F(TextCacheTest, LabelsNotDrawnForSecondsAreReleased) {
    texts.Find(&labelA, "gone", face, 30, TextLineAlign::Left);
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
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                               assets.Root() / "fonts/GameFace.ttf");
    const AssetFolder folder(assets.Root());
    MissingAssetLog log;
    FontCache fonts(FontCache::DefaultFolders(&folder), log);
    EXPECT_NE(fonts.Find("GameFace", 20), nullptr);
    EXPECT_NE(fonts.Find(FontCache::kDefaultFace, 20), nullptr);
    EXPECT_EQ(log.ReportedCount(), 0u);
}

}  // namespace
}  // namespace slidefall
