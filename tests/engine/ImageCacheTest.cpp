#include "engine/ImageCache.h"

#include <SDL.h>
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
        assets.WriteTwoColourSvg("Images3/square", 50, 50);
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

// The width and height are each rounded up to an eighth-octave step of the picture's own side
// (50 units here): a stretched drawing is rasterised stretched, never at its longer side squared.
TEST_F(ImageCacheTest, SvgIsRasterisedAtTheDrawnWidthAndHeightEachRoundedUpToAnEighthOctave) {
    struct Case {
        float drawnWidth, drawnHeight;
        int width, height;
    };
    for (const Case c :
         {Case{100, 100, 100, 100}, Case{90, 100, 92, 100}, Case{101, 101, 109, 109},
          Case{200, 50, 200, 50}, Case{50, 400, 50, 400}, Case{5000, 50, 4096, 50}}) {
        ImageCache fresh{target.Renderer(), &folder, log};
        const Sprite sprite = fresh.Find("Images3/square", c.drawnWidth, c.drawnHeight);
        ASSERT_NE(sprite.texture, nullptr);
        EXPECT_EQ(sprite.width, c.width) << c.drawnWidth << " x " << c.drawnHeight;
        EXPECT_EQ(sprite.height, c.height) << c.drawnWidth << " x " << c.drawnHeight;
    }
}

// A kept texture serves every smaller drawing and those up to a quarter larger on each side, so
// the frames of a scale tween and near sizes share it.
TEST_F(ImageCacheTest, NearAndSmallerSizesShareOneTexture) {
    const Sprite first = cache.Find("Images3/square", 100, 100);
    struct Case {
        float width, height;
        bool shared;
    };
    for (const Case c : {Case{95, 95, true}, Case{10, 60, true}, Case{124, 124, true},
                         Case{130, 100, false}, Case{100, 300, false}}) {
        EXPECT_EQ(cache.Find("Images3/square", c.width, c.height).texture == first.texture,
                  c.shared)
            << c.width << " x " << c.height;
    }
    EXPECT_EQ(cache.Rasterisations(), 3u);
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
    EXPECT_EQ(sliced, 5u);  // one size each: the size on the canvas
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

// A full-screen dimming mask drawn at 2160 × 3840 keeps a texture of a few pixels, not 33 MB.
TEST_F(ImageCacheTest, AOneColourPictureKeepsAFewPixelsWhateverItsDrawnSize) {
    assets.WriteSolidSvg("Images3/mask", 1080, 1920, "#000000");
    for (const float scale : {0.5f, 1.0f, 2.0f}) {
        const Sprite mask = cache.Find("Images3/mask", 1080 * scale, 1920 * scale);
        ASSERT_TRUE(mask.uniform);
        EXPECT_LE(mask.width, 8);
    }
    EXPECT_EQ(cache.Rasterisations(), 1u);
    EXPECT_LE(cache.TextureBytes(), 8u * 8u * 4u);
}

// Soft art declares in its root tag the largest scale of its own size it is rasterised at, and is
// stretched beyond; a detail of nothing, beyond one or no number sets no limit.
TEST_F(ImageCacheTest, APictureIsRasterisedNoFinerThanTheDetailItsRootTagDeclares) {
    const auto writeSky = [this](const std::string& detail) {
        assets.Write("Images3/sky.svg",
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" )"
                     R"(data-detail=")" +
                         detail +
                         R"("><rect width="50" height="100" fill="#102040"/>)"
                         R"(<rect x="50" width="50" height="100" fill="#405060"/></svg>)");
    };
    struct Case {
        const char* detail;
        int side;
    };
    for (const Case c : {Case{"0.5", 50}, Case{"0.25", 25}, Case{"1", 100}, Case{"0", 100},
                         Case{"2", 100}, Case{"soft", 100}}) {
        writeSky(c.detail);
        ImageCache fresh{target.Renderer(), &folder, log};
        const Sprite sky = fresh.Find("Images3/sky", 100, 100);
        ASSERT_NE(sky.texture, nullptr) << c.detail;
        EXPECT_EQ(sky.width, c.side) << c.detail;
        EXPECT_EQ(sky.height, c.side) << c.detail;
        // The coarse texture serves its whole drawn size.
        EXPECT_EQ(fresh.Find("Images3/sky", 100, 100).texture, sky.texture) << c.detail;
        EXPECT_EQ(fresh.Rasterisations(), 1u) << c.detail;
    }
    // Drawn smaller than its limit, it is rasterised as drawn.
    writeSky("0.5");
    ImageCache fresh{target.Renderer(), &folder, log};
    EXPECT_EQ(fresh.Find("Images3/sky", 20, 20).width, 21);
}

TEST_F(ImageCacheTest, OnlyAPictureWithoutATransparentPixelIsMarkedOpaque) {
    assets.Write("Images3/rounded.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                 R"(<rect width="40" height="40" rx="8" fill="#204080"/></svg>)");
    EXPECT_TRUE(cache.Find("Images3/square", 50, 50).opaque);
    EXPECT_TRUE(cache.Find("Images3/photo", 30, 20).opaque);
    EXPECT_FALSE(cache.Find("Images3/rounded", 40, 40).opaque);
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

// On a canvas drawn at half size the 50-unit square is 25 pixels: that one texture serves every
// drawing up to a quarter larger, and only a larger one makes a size of its own.
TEST_F(ImageCacheTest, PreparedImagesDrawAtAnySizeUpToTheirCanvasSizeWithoutRasterising) {
    cache.Prepare(0.5f);
    EXPECT_EQ(cache.TextureCount(), 2u);  // the PNG and the square at 25 pixels
    const std::size_t rasterised = cache.Rasterisations();
    for (const float drawn : {31.0f, 25.0f, 20.0f, 12.0f, 7.0f, 1.0f}) {
        const Sprite sprite = cache.Find("Images3/square", drawn, drawn);
        ASSERT_NE(sprite.texture, nullptr) << drawn;
        EXPECT_EQ(sprite.width, 25) << drawn;
    }
    EXPECT_EQ(cache.Rasterisations(), rasterised);
    EXPECT_EQ(log.ReportedCount(), 0u);
    EXPECT_EQ(cache.Find("Images3/square", 40, 40).width, 42);
    EXPECT_EQ(cache.Rasterisations(), rasterised + 1);
}

TEST_F(ImageCacheTest, ReleasingAFolderDropsItsTexturesAndKeepsTheOthers) {
    assets.WriteTwoColourSvg("Images3/Splash/logo", 40, 40);
    cache.Prepare(1.0f);
    const Sprite photo = cache.Find("Images3/photo", 30, 20);
    cache.Release("Images3/Splash/");
    EXPECT_EQ(cache.TextureCount(), 2u);
    EXPECT_EQ(cache.Find("Images3/photo", 30, 20).texture, photo.texture);
    // Drawn again later, it is made again.
    EXPECT_NE(cache.Find("Images3/Splash/logo", 40, 40).texture, nullptr);
    EXPECT_EQ(log.ReportedCount(), 0u);
}

// The next level's sky: rasterised while frames go on, a texture of the drawn size when it is
// first drawn, and no rasterisation in that frame.
TEST_F(ImageCacheTest, APicturePreparedAheadIsDrawnWithoutRasterising) {
    cache.PrepareAhead("Images3/square", 100, 100);
    const Sprite sprite = cache.Find("Images3/square", 100, 100);
    ASSERT_NE(sprite.texture, nullptr);
    EXPECT_EQ(sprite.width, 100);
    EXPECT_EQ(sprite.height, 100);
    EXPECT_EQ(cache.Rasterisations(), 0u);
    EXPECT_EQ(cache.PreparedAhead(), 1u);
    // A size it already has needs no preparing; nor does a picture that is no SVG.
    cache.PrepareAhead("Images3/square", 90, 90);
    cache.PrepareAhead("Images3/photo", 90, 90);
    EXPECT_EQ(cache.PreparedAhead(), 1u);
    EXPECT_EQ(cache.TextureCount(), 2u);
}

TEST_F(ImageCacheTest, ReleasingOnePictureKeepsThoseWhoseNamesBeginWithItsName) {
    assets.WriteTwoColourSvg("Images3/square_2", 50, 50);
    cache.Find("Images3/square", 100, 100);
    const Sprite second = cache.Find("Images3/square_2", 100, 100);
    // Released on its way as well as once made.
    cache.PrepareAhead("Images3/square", 200, 200);
    cache.ReleasePicture("Images3/square");
    EXPECT_EQ(cache.TextureCount(), 1u);
    EXPECT_EQ(cache.Find("Images3/square_2", 100, 100).texture, second.texture);
    // Drawn again later, it is made again.
    EXPECT_NE(cache.Find("Images3/square", 100, 100).texture, nullptr);
    EXPECT_EQ(cache.Rasterisations(), 3u);
    // Still on its way when the cache goes: waited for and dropped.
    cache.PrepareAhead("Images3/square_2", 300, 300);
}

TEST_F(ImageCacheTest, PicturesLeftToTheirFirstDrawingAreNotPrepared) {
    assets.WriteTwoColourSvg("Images3/Ad/sample_one", 40, 40);
    assets.WriteTwoColourSvg("Images3/Ad/badge", 40, 40);
    cache.LeaveToFirstDrawing("Images3/Ad/sample_");
    cache.Prepare(1.0f);
    EXPECT_EQ(cache.TextureCount(), 3u);  // the PNG, the square and the badge
    EXPECT_NE(cache.Find("Images3/Ad/sample_one", 40, 40).texture, nullptr);
    EXPECT_EQ(cache.TextureCount(), 4u);
}

// Textures in another format than the output's make every faded or tinted copy take the
// software renderer's slow blitter.
TEST_F(ImageCacheTest, TexturesComeInTheRenderersPreferredFormat) {
    EXPECT_EQ(PreferredTextureFormat(target.Renderer()), SDL_PIXELFORMAT_ARGB8888);
    for (const char* name : {"Images3/square", "Images3/photo"}) {
        Uint32 format = 0;
        SDL_QueryTexture(cache.Find(name, 30, 20).texture, &format, nullptr, nullptr, nullptr);
        EXPECT_EQ(format, SDL_PIXELFORMAT_ARGB8888) << name;
    }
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
