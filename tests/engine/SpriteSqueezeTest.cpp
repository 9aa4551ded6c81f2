/*
 * Checks squeezing: finding long stretches of identical rows or columns in a picture, keeping a
 * few lines of each in a smaller texture, and stretching them back when drawn. The tests go from
 * arithmetic to pixels: spans cut from given runs, then FindSqueeze and SqueezeSurface on
 * hand-drawn surfaces, then whole pictures through SceneRenderer and ImageCache. Correctness is
 * judged by rebuilding or drawing the picture and counting pixels that differ, so a squeeze that
 * loses detail fails even when its sizes look right. The drawing tests also make sure that a
 * squeeze really took place, since an unsqueezed picture would pass the pixel comparison too.
 */
#include "engine/SpriteSqueeze.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "TempAssets.h"
#include "engine/AssetFolder.h"
#include "engine/Image.h"
#include "engine/ImageCache.h"
#include "engine/Log.h"
#include "engine/MissingAssetLog.h"
#include "engine/OffscreenTarget.h"
#include "engine/Scene.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlLibraries.h"

namespace slidefall {
namespace {

// Lines a run keeps in the texture, whatever its length in the picture. Expected values are
// written in terms of it so they follow a change of the constant.
constexpr int kKept = Squeeze::kKeptLines;

// Builds one axis from {start, length} pairs. They must be in order along the axis, must not
// overlap, and must fit the fixed room in runs, as nothing here checks them.
Squeeze Runs(std::initializer_list<Squeeze::Run> runs) {
    Squeeze squeeze;
    for (const Squeeze::Run& run : runs)
        squeeze.runs[static_cast<std::size_t>(squeeze.count++)] = run;
    return squeeze;
}

TEST(SqueezeSpansTest, AnAxisIsCutIntoItsRunsAndTheLinesBetweenThem) {
    struct Case {
        Squeeze squeeze;
        int full;
        std::vector<SqueezeSpan> expected;
        int textureLength;
    };
    const Case cases[] = {
        // Kept whole.
        {{}, 100, {{0, 100, 0, 100}}, 100},
        // A run is drawn from the inner lines of its kept ones; the lines after it sit right
        // after those in the texture.
        {Runs({{10, 60}}),
         100,
         {{0, 10, 0, 10}, {10, 70, 11, 10 + kKept - 1}, {70, 100, 10 + kKept, 40 + kKept}},
         40 + kKept},
        // A run at either end has no lines on that side.
        {Runs({{0, 50}}), 80, {{0, 50, 1, kKept - 1}, {50, 80, kKept, 30 + kKept}}, 30 + kKept},
        {Runs({{30, 50}}), 80, {{0, 30, 0, 30}, {30, 80, 31, 30 + kKept - 1}}, 30 + kKept},
        // The cells of a grid: runs with lines between them.
        {Runs({{5, 20}, {30, 20}}),
         60,
         {{0, 5, 0, 5},
          {5, 25, 6, 5 + kKept - 1},
          {25, 30, 5 + kKept, 10 + kKept},
          {30, 50, 11 + kKept, 10 + 2 * kKept - 1},
          {50, 60, 10 + 2 * kKept, 20 + 2 * kKept}},
         20 + 2 * kKept},
    };
    for (const Case& c : cases) {
        const SqueezeSpans spans = SpansOf(c.squeeze, c.full);
        // The texture loses each run's length and gains kKept for it: 100 - 60 + kKept for one run
        // of 60, and 60 - 40 + 2 * kKept for two runs of 20.
        EXPECT_EQ(c.squeeze.TextureLength(c.full), c.textureLength);
        // Fatal on a mismatch, because the loop below indexes the expected spans by this count.
        ASSERT_EQ(spans.count, static_cast<int>(c.expected.size())) << c.full;
        for (int i = 0; i < spans.count; ++i) {
            const SqueezeSpan& got = spans.spans[static_cast<std::size_t>(i)];
            const SqueezeSpan& want = c.expected[static_cast<std::size_t>(i)];
            EXPECT_EQ(got.pictureStart, want.pictureStart) << i;
            EXPECT_EQ(got.pictureEnd, want.pictureEnd) << i;
            EXPECT_EQ(got.textureStart, want.textureStart) << i;
            EXPECT_EQ(got.textureEnd, want.textureEnd) << i;
        }
    }
}

// Surfaces of 32-bit pixels drawn by hand: each test's picture says exactly which lines repeat.
class SqueezeSurfaceTest : public ::testing::Test {
protected:
    // The surface starts out fully transparent, and the caller must free it.
    static SDL_Surface* Blank(int width, int height) {
        return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    static void Fill(SDL_Surface* surface, int x, int y, int w, int h, Uint32 argb) {
        const SDL_Rect rect{x, y, w, h};
        // SDL_FillRect writes the value without blending, so filling with a transparent colour
        // really clears what was there.
        SDL_FillRect(surface, &rect, argb);
    }
    static Uint32 At(SDL_Surface* surface, int x, int y) {
        Uint32 pixel = 0;
        // pitch is the length of a row in bytes and may be more than width * 4, so rows are
        // stepped by it. x and y must lie inside the surface, whose pixels must be 4 bytes wide.
        std::memcpy(&pixel, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4,
                    sizeof pixel);
        return pixel;
    }
    // How many pixels of the picture the texture, stretched back span by span, does not give.
    static int PixelsNotReconstructed(SDL_Surface* picture, SDL_Surface* texture,
                                      const PictureSqueeze& squeeze) {
        const auto textureLine = [](const SqueezeSpans& spans, int line) {
            for (int i = 0; i < spans.count; ++i) {
                const SqueezeSpan& span = spans.spans[static_cast<std::size_t>(i)];
                // Spans come in picture order, so the first one that ends beyond the line contains
                // it.
                if (line >= span.pictureEnd) continue;
                const bool run =
                    span.textureEnd - span.textureStart != span.pictureEnd - span.pictureStart;
                return run ? span.textureStart : span.textureStart + line - span.pictureStart;
            }
            // Reached when the spans stop short of the line, which SpansOf should not allow for a
            // line inside the picture.
            return -1;
        };
        const SqueezeSpans columns = SpansOf(squeeze.columns, picture->w);
        const SqueezeSpans rows = SpansOf(squeeze.rows, picture->h);
        int wrong = 0;
        for (int y = 0; y < picture->h; ++y) {
            for (int x = 0; x < picture->w; ++x) {
                // Both axes are mapped separately and combined, just as drawing combines column
                // and row spans into pieces.
                if (At(texture, textureLine(columns, x), textureLine(rows, y)) !=
                    At(picture, x, y)) {
                    ++wrong;
                }
            }
        }
        return wrong;
    }
    // A transparent frame: an opaque border 6 pixels wide, a marked corner, a clear inside.
    static SDL_Surface* Frame(int width, int height) {
        SDL_Surface* surface = Blank(width, height);
        // The order of the fills matters: the inside is cut out of the solid colour, and the
        // corner mark then covers border and inside alike. The mark makes the first 12 rows and
        // columns differ from those after them. Width and height must exceed 12 for an inside to
        // remain.
        Fill(surface, 0, 0, width, height, 0xff2040c0);
        Fill(surface, 6, 6, width - 12, height - 12, 0x00000000);
        Fill(surface, 0, 0, 12, 12, 0xffff0000);
        return surface;
    }

    // Keeps the SDL libraries up for as long as a test runs.
    SdlLibraries sdl{SdlLibraries::Mode::Headless};
};

TEST_F(SqueezeSurfaceTest, AFrameSqueezesBothAxesAndItsClearInsideIsNeverDrawn) {
    SDL_Surface* frame = Frame(300, 200);
    // The arguments after the surface are the fewest pixels a picture needs and the shortest run
    // worth squeezing. This frame has 60000 pixels and runs of 282 and 182 lines, well above both.
    PictureSqueeze squeeze = FindSqueeze(frame, 1000, 32);
    // The marked corner ends the repeated lines at 12; the right and bottom borders begin at 294
    // and 194.
    ASSERT_EQ(squeeze.columns.count, 1);
    EXPECT_EQ(squeeze.columns.runs[0].start, 12);
    EXPECT_EQ(squeeze.columns.runs[0].length, 294 - 12);
    ASSERT_EQ(squeeze.rows.count, 1);
    EXPECT_EQ(squeeze.rows.runs[0].start, 12);
    EXPECT_EQ(squeeze.rows.runs[0].length, 194 - 12);
    SDL_Surface* texture = SqueezeSurface(frame, squeeze);
    ASSERT_NE(texture, nullptr);
    // The 300 columns lose the run of 282 and get kKept back, leaving 18 + kKept; the rows work
    // out to the same size.
    EXPECT_EQ(texture->w, 300 - 282 + kKept);
    EXPECT_EQ(texture->h, 200 - 182 + kKept);
    EXPECT_EQ(PixelsNotReconstructed(frame, texture, squeeze), 0);
    // Only the middle piece (row 1, column 1) is clear.
    EXPECT_TRUE(squeeze.Clear(1, 1));
    // One run per axis cuts the picture into three by three pieces. The eight around the middle
    // each hold part of the border, so marking any of them clear would leave a hole in the frame.
    EXPECT_EQ(squeeze.clearPieces.count(), 1u);
    SDL_FreeSurface(texture);
    SDL_FreeSurface(frame);
}

TEST_F(SqueezeSurfaceTest, OnlyLongRunsOfLargePicturesAreSqueezed) {
    struct Case {
        const char* what;
        int width, height, minimumPixels, minimumRun;
        bool columns, rows;
    };
    // The second case asks for one pixel more than the picture's 60000. In the third, the rows
    // repeat from 12 to 54, just 42 lines and short of 48, while the columns still repeat for 282,
    // so the axes are decided separately.
    for (const Case c :
         {Case{"large frame", 300, 200, 1000, 32, true, true},
          Case{"below the smallest picture", 300, 200, 300 * 200 + 1, 32, false, false},
          Case{"runs shorter than asked", 300, 60, 1000, 48, true, false}}) {
        SDL_Surface* frame = Frame(c.width, c.height);
        const PictureSqueeze squeeze = FindSqueeze(frame, c.minimumPixels, c.minimumRun);
        EXPECT_EQ(squeeze.columns.Squeezes(), c.columns) << c.what;
        EXPECT_EQ(squeeze.rows.Squeezes(), c.rows) << c.what;
        SDL_FreeSurface(frame);
    }
}

TEST_F(SqueezeSurfaceTest, AGradientAlongItsRowsKeepsEveryRow) {
    SDL_Surface* panel = Blank(200, 120);
    // Each row's blue differs by one from the row above, the smallest step there is, so nearly
    // equal lines must not count as repeats. Within a row all pixels match, which makes the whole
    // width one run.
    for (int y = 0; y < 120; ++y) Fill(panel, 0, y, 200, 1, 0xff000000u | static_cast<Uint32>(y));
    const PictureSqueeze squeeze = FindSqueeze(panel, 1000, 32);
    EXPECT_FALSE(squeeze.rows.Squeezes());
    ASSERT_EQ(squeeze.columns.count, 1);
    EXPECT_EQ(squeeze.columns.runs[0].start, 0);
    EXPECT_EQ(squeeze.columns.runs[0].length, 200);
    SDL_FreeSurface(panel);
}

// Ten cells in a row, each a little wider than the one before, between gaps too narrow to squeeze.
TEST_F(SqueezeSurfaceTest, AGridSqueezesTheInsidesOfItsLargestCells) {
    constexpr int kGap = 3;
    int width = kGap;
    // Comes to 323 pixels: eleven gaps of 3 and cells of 20, 22 and so on up to 38.
    for (int i = 0; i < 10; ++i) width += 20 + 2 * i + kGap;
    SDL_Surface* grid = Blank(width, 60);
    Fill(grid, 0, 0, width, 60, 0xff000000);
    int x = kGap;
    std::vector<int> cellStarts;
    for (int i = 0; i < 10; ++i) {
        cellStarts.push_back(x);
        Fill(grid, x, 10, 20 + 2 * i, 40, 0xff00ff00);
        x += 20 + 2 * i + kGap;
    }
    // All ten cells are at least 20 wide and qualify against a minimum of 16, but an axis holds
    // kMostRuns runs. The two narrowest, 20 and 22, are given up and their columns kept in full.
    PictureSqueeze squeeze = FindSqueeze(grid, 1000, 16);
    // The eight widest, in order along the row.
    ASSERT_EQ(squeeze.columns.count, Squeeze::kMostRuns);
    for (int i = 0; i < Squeeze::kMostRuns; ++i) {
        // Offset by two because the dropped cells are the first two. The runs must be in order of
        // position, not of length, or the spans between them would come out wrong.
        EXPECT_EQ(squeeze.columns.runs[static_cast<std::size_t>(i)].start,
                  cellStarts[static_cast<std::size_t>(i + 2)]);
        EXPECT_EQ(squeeze.columns.runs[static_cast<std::size_t>(i)].length, 20 + 2 * (i + 2));
    }
    SDL_Surface* texture = SqueezeSurface(grid, squeeze);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->w, squeeze.columns.TextureLength(width));
    EXPECT_EQ(PixelsNotReconstructed(grid, texture, squeeze), 0);
    SDL_FreeSurface(texture);
    SDL_FreeSurface(grid);
}

// A picture 400 × 200 drawn at its own size on a 540 × 960 frame (half a pixel per unit): grey,
// a dark border, and a square of its own colour in each corner, so its middle lines repeat both
// ways. Opaque, so a copy puts exactly its pixels on the frame.
class SqueezedDrawingTest : public ::testing::Test {
protected:
    // Where the picture's top left pixel lands: the plate is centred on the frame, whose middle is
    // (270, 480), and measures 400 by 200 pixels.
    static constexpr int kLeft = 270 - 200;
    static constexpr int kTop = 480 - 100;

    SqueezedDrawingTest() {
        // The border takes the outer 8 pixels and the corner squares reach from 8 to 48. Columns
        // 48 to 351 and rows 48 to 151 are therefore the repeating middle, with a different colour
        // in each corner to reveal a swapped or mirrored piece.
        assets.Write("Images3/plate.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='200'>"
                     "<rect width='400' height='200' fill='#808080'/>"
                     "<rect x='4' y='4' width='392' height='192' fill='none' stroke='#202020' "
                     "stroke-width='8'/><rect x='8' y='8' width='40' height='40' fill='#ff0000'/>"
                     "<rect x='352' y='8' width='40' height='40' fill='#00ff00'/>"
                     "<rect x='8' y='152' width='40' height='40' fill='#0000ff'/>"
                     "<rect x='352' y='152' width='40' height='40' fill='#ffffff'/></svg>");
        // The reference is loaded apart from the renderer's cache, so it has not been squeezed.
        picture = IMG_Load((assets.Root() / "Images3/plate.svg").string().c_str());
    }
    // Frees the surface before the members go, among them sdl. A picture that failed to load is
    // null, which SDL_FreeSurface accepts.
    ~SqueezedDrawingTest() override { SDL_FreeSurface(picture); }

    void Draw(Vec2 scale, float rotation) {
        Scene scene;
        Node& node = scene.CreateNode("plate");
        node.AddComponent<Image>("Images3/plate");
        // At half a pixel per unit this is exactly 400 by 200 pixels, so upright drawing needs no
        // scaling and can be compared pixel for pixel.
        node.SetSize(800, 400);
        node.SetScale(scale);
        node.SetRotation(rotation);
        SceneRenderer renderer(frame.Renderer(), &folder, missing);
        renderer.Render(scene.Root());
        const Sprite sprite = renderer.Images().Find("Images3/plate", 400, 200);
        // Guards the tests themselves: without a squeeze on both axes they would pass without
        // drawing a single stretched piece.
        ASSERT_TRUE(sprite.squeeze.columns.Squeezes() && sprite.squeeze.rows.Squeezes());
    }
    Rgba PictureAt(int x, int y) const {
        Uint32 pixel = 0;
        std::memcpy(&pixel, static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4,
                    sizeof pixel);
        Rgba rgba;
        // Decoded through the surface's own format, because the loader picks the channel order.
        // The copy above relies on pixels of 4 bytes.
        SDL_GetRGBA(pixel, picture->format, &rgba.r, &rgba.g, &rgba.b, &rgba.a);
        return rgba;
    }

    // The order of these members matters: the SDL libraries come first and go last, folder is
    // built from assets, and missing refers to log.
    SdlLibraries sdl{SdlLibraries::Mode::Headless};
    TempAssets assets;
    AssetFolder folder{assets.Root()};
    MemoryLogger log;
    MissingAssetLog missing{log};
    OffscreenTarget frame{540, 960};
    SDL_Surface* picture = nullptr;
};

TEST_F(SqueezedDrawingTest, UprightOrFlippedItsPiecesPutEveryPixelOfThePictureInPlace) {
    ASSERT_NE(picture, nullptr);
    for (const Vec2 scale : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}}) {
        Draw(scale, 0.0f);
        int wrong = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 400; ++x) {
                // A negative scale mirrors the picture about its centre, so frame column 0 shows
                // picture column 399.
                const int px = scale.x < 0 ? 399 - x : x;
                const int py = scale.y < 0 ? 199 - y : y;
                const Rgba want = PictureAt(px, py);
                const Rgba got = frame.PixelAt(kLeft + x, kTop + y);
                if (got.r != want.r || got.g != want.g || got.b != want.b) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "scale " << scale.x << "," << scale.y;
        // Nothing beyond its edges.
        EXPECT_EQ(frame.PixelAt(kLeft - 1, kTop + 100).r, 0);
        EXPECT_EQ(frame.PixelAt(kLeft + 400, kTop + 100).r, 0);
    }
}

TEST_F(SqueezedDrawingTest, TurnedItsPiecesStillMakeTheWholePicture) {
    Draw({1, 1}, 90.0f);
    // A quarter turn counter-clockwise: the top left (red) corner comes to the bottom left, the
    // top right (green) to the top left; the middle stays grey.
    const auto expect = [this](int x, int y, int r, int g, int b) {
        const Rgba pixel = frame.PixelAt(x, y);
        // Turned pieces are resampled, so small rounding differences are allowed; a gap or a
        // misplaced corner would be far outside 8.
        EXPECT_NEAR(pixel.r, r, 8) << x << "," << y;
        EXPECT_NEAR(pixel.g, g, 8) << x << "," << y;
        EXPECT_NEAR(pixel.b, b, 8) << x << "," << y;
    };
    // The red square's centre is at (28, 28) in the picture, 172 left of and 72 above the middle.
    // The quarter turn brings it to 72 left and 172 below.
    expect(270 - 72, 480 + 172, 255, 0, 0);
    expect(270 - 72, 480 - 172, 0, 255, 0);
    expect(270 + 72, 480 + 172, 0, 0, 255);
    expect(270 + 72, 480 - 172, 255, 255, 255);
    expect(270, 480, 128, 128, 128);
    // Comes from picture point (100, 130), still in the grey middle piece but well away from its
    // centre, so a piece that fell short would be noticed.
    expect(270 + 30, 480 + 100, 128, 128, 128);
}

TEST(SqueezedPictureCacheTest, ALargeFrameKeepsAFewLinesOfItsEdgesAndCountsOnlyThose) {
    SdlLibraries sdl{SdlLibraries::Mode::Headless};
    // Serves to provide a renderer for the cache; nothing is drawn on it.
    OffscreenTarget target{64, 64};
    TempAssets assets;
    assets.Write("Images3/ring.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='480' height='600'>"
                 "<rect x='8' y='8' width='464' height='584' rx='30' fill='none' "
                 "stroke='#ffd040' stroke-width='8'/></svg>");
    assets.WriteTwoColourSvg("Images3/small", 100, 100);
    AssetFolder folder{assets.Root()};
    MemoryLogger log;
    MissingAssetLog missing{log};
    ImageCache cache{target.Renderer(), &folder, missing};
    const Sprite ring = cache.Find("Images3/ring", 480, 600);
    ASSERT_NE(ring.texture, nullptr);
    // Drawn, and measured by the cache, at its picture's size...
    EXPECT_EQ(ring.width, 480);
    EXPECT_EQ(ring.height, 600);
    // ...from a texture of its rounded corners and a few lines between them.
    EXPECT_LT(ring.TextureWidth(), 100);
    EXPECT_LT(ring.TextureHeight(), 100);
    int textureWidth = 0;
    int textureHeight = 0;
    // Asks SDL for the real size, so the sprite's own figures are not checked against themselves.
    SDL_QueryTexture(ring.texture, nullptr, nullptr, &textureWidth, &textureHeight);
    EXPECT_EQ(textureWidth, ring.TextureWidth());
    EXPECT_EQ(textureHeight, ring.TextureHeight());
    // Four bytes per pixel of the squeezed texture. Checked before the small picture is loaded, as
    // that would add to the total.
    EXPECT_EQ(cache.TextureBytes(), static_cast<std::size_t>(textureWidth * textureHeight * 4));
    // A small picture stays one texture of its size.
    const Sprite small = cache.Find("Images3/small", 100, 100);
    EXPECT_FALSE(small.squeeze.Squeezes());
}

}  // namespace
}  // namespace slidefall
