#include "engine/ImageCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "TempAssets.h"
#include "engine/AssetFolder.h"
#include "engine/MissingAssetLog.h"
#include "engine/OffscreenTarget.h"
#include "engine/SdlLibraries.h"

namespace slidefall {
namespace {

class ImageCacheTest : public ::testing::Test {
protected:
    ImageCacheTest() {
        assets.WriteSolidSvg("Images3/square", 50, 50, "#ff0000");
        assets.WriteTwoColourPng("Images3/photo", 30, 20, 0xff0000ff, 0x00ff00ff);
    }

    SdlLibraries sdl{SdlLibraries::Mode::Headless};
    OffscreenTarget target{64, 64};
    TempAssets assets;
    AssetFolder folder{assets.Root()};
    MissingAssetLog log;
    ImageCache cache{target.Renderer(), &folder, log};
};

TEST_F(ImageCacheTest, PngComesAsItIsWhateverTheDrawnSize) {
    for (float size : {10.0f, 30.0f, 400.0f}) {
        const Sprite sprite = cache.Find("Images3/photo", size, size);
        ASSERT_NE(sprite.texture, nullptr);
        EXPECT_EQ(sprite.width, 30);
        EXPECT_EQ(sprite.height, 20);
    }
}

TEST_F(ImageCacheTest, SvgIsRasterisedAtTheDrawnSizeRoundedUpToAQuarterOctave) {
    struct Case {
        float drawn;
        int rasterised;
    };
    // 50 units wide: scale 2 is an exact step; just above it goes to the next step, 2^(5/4).
    // The rasteriser may round a side up by a pixel.
    for (const Case c : {Case{100, 100}, Case{90, 100}, Case{101, 119}, Case{50, 50}}) {
        const Sprite sprite = cache.Find("Images3/square", c.drawn, c.drawn);
        ASSERT_NE(sprite.texture, nullptr);
        EXPECT_NEAR(sprite.width, c.rasterised, 1) << c.drawn;
        EXPECT_NEAR(sprite.height, c.rasterised, 1) << c.drawn;
    }
}

TEST_F(ImageCacheTest, EachSizeStepIsRasterisedOnce) {
    const Sprite first = cache.Find("Images3/square", 100, 100);
    EXPECT_EQ(cache.Find("Images3/square", 95, 95).texture, first.texture);
    EXPECT_NE(cache.Find("Images3/square", 120, 120).texture, first.texture);
    EXPECT_EQ(cache.Find("Images3/square", 100, 100).texture, first.texture);
}

TEST_F(ImageCacheTest, PreparingInSlicesEndsWithWhatOnePreparationMakes) {
    for (const char* name : {"Images3/a", "Images3/b", "Images3/c"}) {
        assets.WriteSolidSvg(name, 40, 40, "#00ff00");
    }
    // Five pictures in all: two slices of two, then the last one.
    EXPECT_FALSE(cache.PrepareSome(1.0f, 2));
    EXPECT_FALSE(cache.PrepareSome(1.0f, 2));
    EXPECT_TRUE(cache.PrepareSome(1.0f, 2));
    EXPECT_TRUE(cache.PrepareSome(1.0f, 2));
    const std::size_t sliced = cache.TextureCount();

    ImageCache whole{target.Renderer(), &folder, log};
    whole.Prepare(1.0f);
    EXPECT_EQ(sliced, whole.TextureCount());
    EXPECT_GT(sliced, 5u);
}

TEST_F(ImageCacheTest, OnlyAPictureOfOneColourEverywhereIsMarkedUniform) {
    assets.Write("Images3/dim.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                 R"(<rect width="40" height="40" fill="#204080" opacity="0.6"/></svg>)");
    assets.Write("Images3/rounded.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                 R"(<rect width="40" height="40" rx="8" fill="#204080"/></svg>)");
    const Sprite dim = cache.Find("Images3/dim", 40, 40);
    ASSERT_TRUE(dim.uniform);
    // The rasteriser's straight colour after its own alpha may be off by one.
    EXPECT_NEAR(dim.r, 0x20, 1);
    EXPECT_NEAR(dim.g, 0x40, 1);
    EXPECT_NEAR(dim.b, 0x80, 1);
    EXPECT_NEAR(dim.a, 153, 1);
    // Transparent corners, two halves: drawn as textures.
    EXPECT_FALSE(cache.Find("Images3/rounded", 40, 40).uniform);
    EXPECT_FALSE(cache.Find("Images3/photo", 30, 20).uniform);
}

TEST_F(ImageCacheTest, AStretchedSvgCoversTheLongerSide) {
    const Sprite sprite = cache.Find("Images3/square", 200, 50);
    EXPECT_EQ(sprite.width, 200);
    EXPECT_EQ(sprite.height, 200);
}

TEST_F(ImageCacheTest, MissingImageIsNothingAndLoggedOnce) {
    EXPECT_EQ(cache.Find("Images3/none", 10, 10).texture, nullptr);
    EXPECT_EQ(cache.Find("Images3/none", 80, 80).texture, nullptr);
    EXPECT_EQ(log.ReportedCount(), 1u);
}

TEST_F(ImageCacheTest, BrokenSvgIsMissing) {
    assets.Write("Images3/broken.svg", "this is not an svg");
    EXPECT_EQ(cache.Find("Images3/broken", 10, 10).texture, nullptr);
    EXPECT_EQ(log.ReportedCount(), 1u);
}

TEST_F(ImageCacheTest, SvgOfAbsurdSizeOrCutShortIsMissingAndLoggedNamingTheFile) {
    std::ifstream repro("tests/data/repro/svg_width_5555555551.svg");
    const std::string reproText{std::istreambuf_iterator<char>(repro), {}};
    ASSERT_NE(reproText.find("5555555551"), std::string::npos);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"repro", reproText + "</svg>"},
        {"repro_as_found", reproText},
        {"wide", "<svg width='1e30' height='10'><rect width='5' height='5'/></svg>"},
        {"beyond_float", "<svg width='1e50' height='10'><rect width='5' height='5'/></svg>"},
        {"infinite", "<svg width='inf' height='10'><rect width='5' height='5'/></svg>"},
        {"just_too_tall", "<svg width='10' height='16384.5'><rect width='5' height='5'/></svg>"},
        {"cut_short", "<svg width='10' height='10'><rect width='5' he"},
    };
    for (const auto& c : cases) {
        assets.Write(std::string("Images3/") + c.name + ".svg", c.text);
        EXPECT_EQ(cache.Find(std::string("Images3/") + c.name, 10, 10).texture, nullptr) << c.name;
    }
    EXPECT_EQ(log.ReportedCount(), std::size(cases));
    // The largest allowed side still reads.
    assets.Write("Images3/largest.svg",
                 "<svg width='16384' height='1'><rect width='5' height='1'/></svg>");
    EXPECT_NE(cache.Find("Images3/largest", 16, 1).texture, nullptr);
    EXPECT_EQ(log.ReportedCount(), std::size(cases));
}

TEST_F(ImageCacheTest, EmptySizeDrawsNothingAndIsNoError) {
    EXPECT_EQ(cache.Find("Images3/square", 0, 10).texture, nullptr);
    EXPECT_EQ(cache.Find("Images3/square", 10, -3).texture, nullptr);
    EXPECT_EQ(log.ReportedCount(), 0u);
}

TEST_F(ImageCacheTest, AKeptSizeServesDrawingsUpToThreeStepsBelowIt) {
    // 50 units: drawn at 100 is step 4; 60 is step 2 (2^(2/4) × 50 = 71 covers it), served by the
    // step-4 texture; 50 is step 0, four below, and gets its own.
    const Sprite kept = cache.Find("Images3/square", 100, 100);
    EXPECT_EQ(cache.Find("Images3/square", 60, 60).texture, kept.texture);
    const Sprite own = cache.Find("Images3/square", 50, 50);
    EXPECT_NE(own.texture, kept.texture);
    EXPECT_EQ(own.width, 50);
}

TEST_F(ImageCacheTest, TinyDrawingsShareOneTextureOfAFewPixels) {
    const Sprite speck = cache.Find("Images3/square", 3, 3);
    ASSERT_NE(speck.texture, nullptr);
    EXPECT_GE(speck.width, 8);
    EXPECT_LT(speck.width, 10);
    for (float size : {0.6f, 1.0f, 2.0f, 5.0f, 8.0f}) {
        EXPECT_EQ(cache.Find("Images3/square", size, size).texture, speck.texture) << size;
    }
    EXPECT_EQ(cache.TextureCount(), 1u);
}

// On a canvas drawn at half size the 50-unit square is 25 pixels: its chain is 25 and 12.5 pixels,
// and the second also serves everything down to the smallest step.
TEST_F(ImageCacheTest, PreparedImagesDrawAtAnySizeUpToTheirCanvasSizeWithoutRasterising) {
    cache.Prepare(0.5f);
    const std::size_t prepared = cache.TextureCount();
    EXPECT_EQ(prepared, 3u);  // the PNG and the square's two sizes
    struct Case {
        float drawn;
        int texture;
    };
    for (const Case c : {Case{25, 25}, Case{20, 25}, Case{15, 25}, Case{12, 13}, Case{9, 13},
                         Case{7, 13}, Case{1, 13}}) {
        const Sprite sprite = cache.Find("Images3/square", c.drawn, c.drawn);
        ASSERT_NE(sprite.texture, nullptr) << c.drawn;
        EXPECT_NEAR(sprite.width, c.texture, 1) << c.drawn;
    }
    EXPECT_EQ(cache.TextureCount(), prepared);
    EXPECT_EQ(log.ReportedCount(), 0u);
    // Larger than its canvas size is a size of its own, made when first drawn.
    EXPECT_EQ(cache.Find("Images3/square", 40, 40).width, 42);
    EXPECT_EQ(cache.TextureCount(), prepared + 1);
}

TEST_F(ImageCacheTest, PreparingReportsBrokenImagesOnceAndLeavesThemMissing) {
    assets.Write("Images3/broken.svg", "this is not an svg");
    cache.Prepare(1.0f);
    EXPECT_EQ(log.ReportedCount(), 1u);
    EXPECT_EQ(cache.Find("Images3/broken", 10, 10).texture, nullptr);
    EXPECT_EQ(log.ReportedCount(), 1u);
}

TEST_F(ImageCacheTest, PreparingForAnOutputOfNoSizeReadsEveryPictureAndRasterisesNone) {
    assets.Write("Images3/broken.svg", "this is not an svg");
    cache.Prepare(0.0f);
    EXPECT_EQ(log.ReportedCount(), 1u);   // the broken one was read
    EXPECT_EQ(cache.TextureCount(), 1u);  // the PNG, loaded as it is
}

// The natural size is read from the root tag when it states one in pixels and learnt by
// rasterising otherwise; both must agree with what the rasteriser makes at scale 1.
TEST_F(ImageCacheTest, NaturalSizeComesFromTheRootTagOrTheRasteriser) {
    struct Case {
        const char* root;
        int width;
        int height;
    };
    const Case cases[] = {
        {"stroke-width='3' width='40' height='20'", 40, 20},
        {"width='40px' height='20px'", 40, 20},
        {"width='12.5' height='7.2'", 13, 8},
        {"width='10mm' height='10mm'", 38, 38},
        {"viewBox='0 0 30 60'", 30, 60},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "Images3/sized_" + std::to_string(index++);
        assets.Write(name + ".svg", std::string("<svg xmlns='http://www.w3.org/2000/svg' ") +
                                        c.root + "><rect width='5' height='5'/></svg>");
        const Sprite sprite =
            cache.Find(name, static_cast<float>(c.width), static_cast<float>(c.height));
        ASSERT_NE(sprite.texture, nullptr) << c.root;
        EXPECT_EQ(sprite.width, c.width) << c.root;
        EXPECT_EQ(sprite.height, c.height) << c.root;
    }
    EXPECT_EQ(log.ReportedCount(), 0u);
}

TEST(ImageCacheWithoutAssetsTest, EveryImageIsMissing) {
    SdlLibraries sdl{SdlLibraries::Mode::Headless};
    OffscreenTarget target{8, 8};
    MissingAssetLog log;
    ImageCache cache(target.Renderer(), nullptr, log);
    EXPECT_EQ(cache.Find("Images3/square", 10, 10).texture, nullptr);
    EXPECT_EQ(log.ReportedCount(), 1u);
}

}  // namespace
}  // namespace slidefall
