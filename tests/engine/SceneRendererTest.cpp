/*
 * Renders small scenes into offscreen targets with SDL in headless mode and reads single pixels
 * back, comparing them with colours worked out from the layout. The fixture writes the pictures to
 * a temporary folder, serves them through an AssetFolder and collects missing-asset warnings in
 * memory. A test builds nodes, renders the root and can then take further samples from the same
 * finished frame with PixelAt. Tests about caching or logging keep one SceneRenderer over several
 * renders, because the fixture's Render makes a new one at each call.
 */
#include "engine/SceneRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "TempAssets.h"
#include "engine/AssetFolder.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/MissingAssetLog.h"
#include "engine/OffscreenTarget.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "engine/SdlLibraries.h"

namespace slidefall {
namespace {

// Frames of 216 × 384 pixels: 0.2 pixels per canvas unit, canvas (x, y) at pixel
// (108 + 0.2 x, 192 - 0.2 y).
class SceneRendererTest : public ::testing::Test {
protected:
    // The pictures must exist before a test renders. Sprites are named without their extension, so
    // the SVG and PNG files are asked for in the same way.
    SceneRendererTest() {
        assets.WriteSolidSvg("Images3/red", 50, 50, "#ff0000");
        assets.WriteSolidSvg("Images3/white", 50, 50, "#ffffff");
        // Left half red, right half blue.
        assets.WriteTwoColourPng("Images3/halves", 40, 20, 0xff0000ff, 0x0000ffff);
    }

    // The sprite path doubles as the node's name. Position and size are in canvas units, relative
    // to the parent when one is given.
    Node& AddImage(const char* sprite, Vec2 position, Vec2 size, Node* parent = nullptr) {
        Node& node = scene.CreateNode(sprite, parent);
        node.AddComponent<Image>(sprite);
        node.SetPosition(position);
        node.SetSize(size);
        return node;
    }

    // The renderer lives for this call only, so nothing it cached or reported carries over to the
    // next one. The target keeps its pixels, which is why callers can go on sampling it
    // afterwards.
    Rgba Render(OffscreenTarget& target, int x, int y) {
        SceneRenderer renderer(target.Renderer(), &folder, missing);
        renderer.Render(scene.Root());
        return target.PixelAt(x, y);
    }
    Rgba RenderAt(int x, int y) { return Render(frame, x, y); }

    // Alpha is not compared. The tolerance absorbs rounding in blending, such as 63.75 stored as
    // 64.
    static void ExpectColour(Rgba pixel, int r, int g, int b, int tolerance = 3) {
        EXPECT_NEAR(pixel.r, r, tolerance);
        EXPECT_NEAR(pixel.g, g, tolerance);
        EXPECT_NEAR(pixel.b, b, tolerance);
    }

    // Members are built in this order and destroyed in reverse: SDL has to be up before frame is
    // made and stay up until it is gone, folder needs the root of assets, and missing writes to
    // log.
    SdlLibraries sdl{SdlLibraries::Mode::Headless};
    TempAssets assets;
    AssetFolder folder{assets.Root()};
    MemoryLogger log;
    MissingAssetLog missing{log};
    Scene scene;
    OffscreenTarget frame{216, 384};
};

TEST_F(SceneRendererTest, AnImageShowsItsColourAtItsCentre) {
    AddImage("Images3/red", {100, 200}, {200, 200});
    // Canvas (100, 200) is pixel (128, 152). The image is 40 pixels wide, so its right edge is 20
    // pixels from there and a sample at 25 sees the black background.
    const Rgba centre = RenderAt(108 + 20, 192 - 40);
    ExpectColour(centre, 255, 0, 0);
    ExpectColour(frame.PixelAt(108 + 20 + 25, 192 - 40), 0, 0, 0);  // beyond its right edge
}

TEST_F(SceneRendererTest, TintMultipliesTheImage) {
    Node& node = AddImage("Images3/white", {0, 0}, {200, 200});
    // Each channel of white is multiplied by the tint: 255 × 0 = 0, 255 × 1 = 255 and 255 × 0.5 =
    // 127.5, about 128.
    node.GetComponent<Image>()->SetTint(Color{0.0f, 1.0f, 0.5f, 1.0f});
    ExpectColour(RenderAt(108, 192), 0, 255, 128);
}

TEST_F(SceneRendererTest, OpacityMultipliesThroughAGroup) {
    Node& group = scene.CreateNode("group");
    group.SetOpacity(0.5f);
    Node& inner = scene.CreateNode("inner", &group);
    inner.SetOpacity(0.5f);
    AddImage("Images3/white", {0, 0}, {200, 200}, &inner);
    AddImage("Images3/white", {500, 0}, {200, 200}, &group);
    // The first image has 0.5 × 0.5 = 0.25 of its white left over black, about 64. The second
    // hangs from the outer group only and keeps half, 128.
    ExpectColour(RenderAt(108, 192), 64, 64, 64);
    ExpectColour(frame.PixelAt(108 + 100, 192), 128, 128, 128);
}

TEST_F(SceneRendererTest, AOneColourPictureBlendsOverWhatIsBeneathAsATintedCopyWould) {
    assets.Write("Images3/dim.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                 R"(<rect width="40" height="40" fill="#000000" opacity="0.6"/></svg>)");
    AddImage("Images3/white", {0, 0}, {1000, 1000});
    Node& upright = AddImage("Images3/dim", {0, 0}, {200, 200});
    // The picture's own opacity 0.6 times 0.5 is 0.3, here through the tint's alpha and below
    // through the node's opacity. White then drops to 255 × 0.7 = 178.5.
    upright.GetComponent<Image>()->SetTint(Color{1.0f, 1.0f, 1.0f, 0.5f});
    // Turned, the same picture goes through the textured path: both darken white by 0.3.
    Node& turned = AddImage("Images3/dim", {0, 300}, {200, 200});
    // A square turned by 90 degrees covers the same pixels, so the result has to match the upright
    // one.
    turned.SetRotation(90.0f);
    turned.SetOpacity(0.5f);
    ExpectColour(RenderAt(108, 192), 178, 178, 178);
    ExpectColour(frame.PixelAt(108, 192 - 60), 178, 178, 178);
    // Edges where the copy puts them: white just outside, dimmed just inside.
    ExpectColour(frame.PixelAt(108 + 18, 192), 178, 178, 178);
    // The picture is 40 pixels wide, so its edge lies 20 pixels from the centre, between the
    // samples at 18 and 22.
    ExpectColour(frame.PixelAt(108 + 22, 192), 255, 255, 255);
}

// An opaque picture is copied without blending at full opacity; fading, it must still blend,
// upright or turned.
TEST_F(SceneRendererTest, AnOpaquePictureFadesOverWhatIsBeneath) {
    // The white backdrop spans pixels 8 to 208 across, which puts it under all four samples'
    // columns and makes a blend differ from a plain copy.
    AddImage("Images3/white", {0, 0}, {1000, 1000});
    AddImage("Images3/halves", {-150, 0}, {200, 100});
    Node& faded = AddImage("Images3/halves", {-150, 300}, {200, 100});
    faded.SetOpacity(0.5f);
    Node& turned = AddImage("Images3/halves", {150, 300}, {100, 200});
    turned.SetRotation(90.0f);
    turned.SetOpacity(0.5f);
    // The picture is centred 30 pixels left of the middle and is 40 wide, so 10 pixels further
    // left is the middle of its red half.
    ExpectColour(RenderAt(108 - 30 - 10, 192), 255, 0, 0);
    // Red at half opacity over white keeps red at 255 and brings green and blue to about 128.
    ExpectColour(frame.PixelAt(108 - 30 - 10, 192 - 60), 255, 128, 128);
    // Turned a quarter counter-clockwise, its red half is below.
    ExpectColour(frame.PixelAt(108 + 30, 192 - 60 + 5), 255, 128, 128, 6);
}

TEST_F(SceneRendererTest, ATransparentGroupHidesItsChildren) {
    Node& group = scene.CreateNode("group");
    // Zero opacity multiplies down to the child, which has full opacity of its own.
    group.SetOpacity(0.0f);
    AddImage("Images3/white", {0, 0}, {200, 200}, &group);
    ExpectColour(RenderAt(108, 192), 0, 0, 0);
}

TEST_F(SceneRendererTest, RotationTurnsTheImageCounterClockwise) {
    Node& node = AddImage("Images3/halves", {0, 0}, {400, 200});
    // Unturned, the image is 80 by 40 pixels; turned, it is 40 by 80. A point 30 pixels to the
    // side was inside before and is outside now.
    node.SetRotation(90.0f);
    // The red left half now points down, the blue right half up.
    ExpectColour(RenderAt(108, 192 + 20), 255, 0, 0);
    ExpectColour(frame.PixelAt(108, 192 - 20), 0, 0, 255);
    ExpectColour(frame.PixelAt(108 + 30, 192), 0, 0, 0);  // no longer as wide
}

TEST_F(SceneRendererTest, NegativeScaleFlipsTheImage) {
    struct Case {
        Vec2 scale;
        int leftRed;  // expected red at a point left of the centre
    };
    // A negative x scale swaps the red and blue halves. A negative y scale turns the picture
    // upside down, which leaves left and right as they were.
    for (const Case c : {Case{{1, 1}, 255}, Case{{-1, 1}, 0}, Case{{1, -1}, 255}}) {
        Scene fresh;
        Node& node = fresh.CreateNode("halves");
        node.AddComponent<Image>("Images3/halves");
        node.SetSize(400, 200);
        node.SetScale(c.scale);
        SceneRenderer renderer(frame.Renderer(), &folder, missing);
        renderer.Render(fresh.Root());
        // The samples sit 20 pixels either side of the centre, midway through each half, so
        // exactly one of the two is red.
        EXPECT_NEAR(frame.PixelAt(108 - 20, 192).r, c.leftRed, 3) << c.scale.x << "," << c.scale.y;
        EXPECT_NEAR(frame.PixelAt(108 + 20, 192).r, 255 - c.leftRed, 3);
    }
}

TEST_F(SceneRendererTest, CanvasMatchesWidthOnTallScreensAndHeightOnWideOnes) {
    // A bar as wide as the reference canvas.
    AddImage("Images3/red", {0, 0}, {1080, 100});
    OffscreenTarget tall(216, 384);  // 0.2 pixels per unit: the bar fills the width
    ExpectColour(Render(tall, 1, 192), 255, 0, 0);
    ExpectColour(tall.PixelAt(214, 192), 255, 0, 0);
    // The height decides the scale here: 216 / 1920 = 0.1125 is less than 384 / 1080, about 0.36.
    // Half the bar is 60.75 pixels, so 58 from the centre is inside and 64 is outside.
    OffscreenTarget wide(384, 216);  // 216 / 1920 pixels per unit: the bar is 121.5 wide
    ExpectColour(Render(wide, 192, 108), 255, 0, 0);
    ExpectColour(wide.PixelAt(192 - 58, 108), 255, 0, 0);
    ExpectColour(wide.PixelAt(192 - 64, 108), 0, 0, 0);
    ExpectColour(wide.PixelAt(10, 108), 0, 0, 0);
}

TEST_F(SceneRendererTest, ABackdropCoversEveryEdgeOfAWindowOfAnyShape) {
    // The halves picture laid out as a reference backdrop: red left, blue right.
    Node& bg = AddImage("Images3/halves", {0, 0}, {1080, 1920});
    bg.GetComponent<Image>()->SetCoversScreen(true);
    struct Case {
        int width;
        int height;
    };
    // At the plain canvas scale the first shape would leave bands at the sides and the second at
    // top and bottom; the third has the reference proportions. Sampling the four corners catches a
    // gap at any edge as well as a mirrored picture.
    for (const Case c : {Case{384, 216}, Case{100, 400}, Case{216, 384}}) {
        OffscreenTarget target(c.width, c.height);
        ExpectColour(Render(target, 0, 0), 255, 0, 0);
        ExpectColour(target.PixelAt(0, c.height - 1), 255, 0, 0);
        ExpectColour(target.PixelAt(c.width - 1, 0), 0, 0, 255);
        ExpectColour(target.PixelAt(c.width - 1, c.height - 1), 0, 0, 255);
    }
    bg.GetComponent<Image>()->SetCoversScreen(false);
    OffscreenTarget wide(384, 216);
    // Without the flag the picture is 121.5 pixels wide around x = 192, far from the left edge.
    ExpectColour(Render(wide, 0, 108), 0, 0, 0);  // a plain picture keeps its size
}

TEST_F(SceneRendererTest, LaterSiblingsDrawOnTop) {
    AddImage("Images3/red", {0, 0}, {200, 200});
    Node& top = AddImage("Images3/white", {0, 0}, {100, 100});
    ExpectColour(RenderAt(108, 192), 255, 255, 255);
    // As first sibling the small white image is drawn before the larger red one, which then covers
    // it completely.
    top.SetAsFirstSibling();
    ExpectColour(RenderAt(108, 192), 255, 0, 0);
}

TEST_F(SceneRendererTest, InactiveOrDestroyedNodesDrawNothingBeneathThem) {
    Node& group = scene.CreateNode("group");
    AddImage("Images3/red", {0, 0}, {200, 200}, &group);
    group.SetActive(false);
    ExpectColour(RenderAt(108, 192), 0, 0, 0);
    // The group is made active again first, so the black pixel after Destroy cannot come from its
    // being inactive. No frame step runs in between: the destroyed node has to disappear from the
    // very next render.
    group.SetActive(true);
    group.Destroy();
    ExpectColour(RenderAt(108, 192), 0, 0, 0);
}

// Preparing a scene reaches its labels, hidden ones included, so a label's font is opened while
// loading rather than in the frame that first shows it: a missing face is reported then.
TEST_F(SceneRendererTest, PreparingASceneLooksUpTheFontOfEveryLabel) {
    Node& group = scene.CreateNode("hidden");
    group.SetActive(false);
    Node& text = scene.CreateNode("text", &group);
    // The text is empty and the parent inactive, so drawing would have no cause to ask for this
    // font. The warning must come from the preparation itself.
    text.AddComponent<Label>("").SetFont("NoSuchFace");
    SceneRenderer renderer(frame.Renderer(), &folder, missing);
    renderer.PrepareSceneImages(scene.Root());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].message.find("NoSuchFace"), std::string::npos);
}

TEST_F(SceneRendererTest, MissingPicturesAndFontsDrawNothingAndAreLoggedOnce) {
    AddImage("Images3/none", {0, 0}, {200, 200});
    AddImage("Images3/red", {400, 0}, {100, 100});
    Node& text = scene.CreateNode("text");
    Label& label = text.AddComponent<Label>("12,340");
    label.SetFont("NoSuchFace");
    label.SetFontSize(120);
    text.SetSize(800, 200);
    text.SetPosition(0, -500);
    SceneRenderer renderer(frame.Renderer(), &folder, missing);
    renderer.Render(scene.Root());
    // The second render meets the same missing picture and font with the same renderer and log,
    // yet the log must still hold two lines.
    renderer.Render(scene.Root());
    ExpectColour(frame.PixelAt(108, 192), 0, 0, 0);
    int litInTextBox = 0;  // the box spans pixels 28..188 by 272..312
    for (int y = 272; y <= 312; ++y) {
        for (int x = 28; x <= 188; ++x) litInTextBox += frame.PixelAt(x, y).r > 0 ? 1 : 0;
    }
    EXPECT_EQ(litInTextBox, 0);
    ExpectColour(frame.PixelAt(108 + 80, 192), 255, 0, 0);  // the rest still draws
    ASSERT_EQ(log.lines.size(), 2u);
    for (const auto& line : log.lines) EXPECT_EQ(line.level, LogLevel::Warning);
    // The lines follow drawing order: the picture's node was created before the text's.
    EXPECT_NE(log.lines[0].message.find("Images3/none"), std::string::npos);
    EXPECT_NE(log.lines[1].message.find("NoSuchFace"), std::string::npos);
}

// The lit pixels of a frame: how many and their bounds.
struct LitArea {
    // The bounds start inverted, beyond any pixel on the low side and at -1 on the high side, so
    // the first lit pixel sets all four. With nothing lit they stay that way and count is 0.
    int count = 0;
    int left = 1 << 30;
    int right = -1;
    int top = 1 << 30;
    int bottom = -1;
    int brightestRed = 0;
    int brightestGreen = 0;
};

LitArea LitPixels(const OffscreenTarget& target) {
    LitArea lit;
    for (int y = 0; y < target.PixelHeight(); ++y) {
        for (int x = 0; x < target.PixelWidth(); ++x) {
            const Rgba p = target.PixelAt(x, y);
            // The sum of the channels has to reach 96 of a possible 765, which skips the faintest
            // edges of smoothed glyphs.
            if (p.r + p.g + p.b < 96) continue;
            ++lit.count;
            lit.left = std::min(lit.left, x);
            lit.right = std::max(lit.right, x);
            lit.top = std::min(lit.top, y);
            lit.bottom = std::max(lit.bottom, y);
            // The two maxima are taken separately and may come from different pixels.
            lit.brightestRed = std::max<int>(lit.brightestRed, p.r);
            lit.brightestGreen = std::max<int>(lit.brightestGreen, p.g);
        }
    }
    return lit;
}

TEST_F(SceneRendererTest, ALabelDrawsInsideItsBoxWhereItIsAligned) {
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
    };
    // The box spans x -400..400 and y 0..200 (pixels 28..188 and 152..192).
    for (const Case c : {Case{HorizontalAlign::Left, VerticalAlign::Top},
                         Case{HorizontalAlign::Center, VerticalAlign::Middle},
                         Case{HorizontalAlign::Right, VerticalAlign::Bottom}}) {
        Scene fresh;
        Node& node = fresh.CreateNode("score");
        Label& label = node.AddComponent<Label>("1,200");
        label.SetFontSize(120);
        label.SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
        label.SetAlignment(c.h, c.v);
        node.SetSize(800, 200);
        // The pivot is the middle of the bottom edge, so the box rises from the node's position at
        // y = 0 to y = 200.
        node.SetPivot({0.5f, 0.0f});
        SceneRenderer renderer(frame.Renderer(), &folder, missing);
        renderer.Render(fresh.Root());
        const LitArea lit = LitPixels(frame);
        // This has to stop the test when little or nothing is lit: the starting bounds of an empty
        // LitArea would pass the four box checks below.
        ASSERT_GT(lit.count, 50);
        EXPECT_GE(lit.left, 28);
        EXPECT_LE(lit.right, 188);
        EXPECT_GE(lit.top, 152);
        EXPECT_LE(lit.bottom, 192);
        EXPECT_GT(lit.brightestRed, 200);
        // Green stays low only if the label's red colour reaches the glyphs, as white text would
        // light both channels.
        EXPECT_LT(lit.brightestGreen, 40);
        const int middleX = (lit.left + lit.right) / 2;
        const int middleY = (lit.top + lit.bottom) / 2;
        // The box is centred on pixel (108, 172). Text at one side must lie wholly in that half
        // across, while vertically its middle is compared, since tall glyphs may cross the centre
        // line.
        switch (c.h) {
            case HorizontalAlign::Left:
                EXPECT_LT(lit.right, 108);
                break;
            case HorizontalAlign::Center:
                EXPECT_NEAR(middleX, 108, 3);
                break;
            case HorizontalAlign::Right:
                EXPECT_GT(lit.left, 108);
                break;
        }
        switch (c.v) {
            case VerticalAlign::Top:
                EXPECT_LT(middleY, 172);
                break;
            case VerticalAlign::Middle:
                EXPECT_NEAR(middleY, 172, 4);
                break;
            case VerticalAlign::Bottom:
                EXPECT_GT(middleY, 172);
                break;
        }
    }
}

TEST_F(SceneRendererTest, ALabelKeepsItsTextureWhileItsTextStaysTheSame) {
    Node& node = scene.CreateNode("score");
    Label& label = node.AddComponent<Label>("1,200");
    node.SetSize(800, 200);
    SceneRenderer renderer(frame.Renderer(), &folder, missing);
    for (int frameIndex = 0; frameIndex < 3; ++frameIndex) {
        label.SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f - 0.2f * frameIndex});  // a fade
        node.SetScale(1.0f + 0.1f * frameIndex);                            // a pop
        renderer.Render(scene.Root());
    }
    // Colour and scale are applied when the texture is drawn, so three different frames share one
    // rasterised text. Changing the string is what costs a second one.
    EXPECT_EQ(renderer.Texts().RenderCount(), 1u);
    label.SetText("1,500");
    renderer.Render(scene.Root());
    EXPECT_EQ(renderer.Texts().RenderCount(), 2u);
}

TEST_F(SceneRendererTest, ParticlesDrawTheirTextureWhileTheyLive) {
    EmitterSettings settings;
    settings.burstCount = 4;
    // At zero speed the particles stay on the node, and with no FrameLoop they do not age, so both
    // renders show the same burst and differ only in the texture. Each particle is 200 units, or
    // 40 pixels, across.
    settings.speedMin = settings.speedMax = 0.0f;
    settings.startSize = settings.endSize = 200.0f;
    settings.startOpacity = settings.endOpacity = 1.0f;
    Node& node = scene.CreateNode("boom");
    ParticleEmitter& emitter = node.AddComponent<ParticleEmitter>(settings);
    emitter.SetTexture("Images3/red");
    ExpectColour(RenderAt(108, 192), 255, 0, 0);
    emitter.SetTexture("Images3/none");
    ExpectColour(RenderAt(108, 192), 0, 0, 0);
}

// A pop-in effect first shown late in a game: once prepared, growing from nothing to its size
// rasterises nothing in its frames; only a drawing beyond its canvas size makes a texture.
TEST_F(SceneRendererTest, APreparedPictureGrowingToItsSizeRasterisesNothingInItsFrames) {
    assets.WriteTwoColourSvg("Images3/banner", 1000, 1000);
    SceneRenderer renderer(frame.Renderer(), &folder, missing);
    renderer.PrepareImages();
    // The count is taken after preparation and before the first render, so any texture made while
    // drawing shows up as a difference.
    const std::size_t prepared = renderer.Images().TextureCount();
    Node& node = AddImage("Images3/banner", {0, 0}, {1000, 1000});
    // The scale runs from 0.02 to 1.0, and the picture from 4 to 200 pixels across.
    for (int step = 1; step <= 50; ++step) {
        node.SetScale(0.02f * static_cast<float>(step));
        renderer.Render(scene.Root());
    }
    EXPECT_EQ(renderer.Images().TextureCount(), prepared);
    ExpectColour(frame.PixelAt(108 - 50, 192), 255, 0, 0);
    // At 1.5 the picture needs 300 pixels, more than the 200 of its full canvas size, and exactly
    // one larger texture is added.
    node.SetScale(1.5f);
    renderer.Render(scene.Root());
    EXPECT_EQ(renderer.Images().TextureCount(), prepared + 1);
    EXPECT_EQ(missing.ReportedCount(), 0u);
}

TEST_F(SceneRendererTest, AMaskCutsWhatItsChildrenDrawToItsRectangle) {
    // A 400 × 400 window at the centre (pixels 68..148, 152..232) over a 1000-unit red square.
    Node& window = scene.CreateNode("window");
    window.SetSize(400.0f, 400.0f);
    window.SetClipsChildren(true);
    AddImage("Images3/red", {0, 0}, {1000, 1000}, &window);
    AddImage("Images3/white", {0, 700}, {200, 200});  // outside any mask: drawn
    ExpectColour(RenderAt(108, 192), 255, 0, 0);
    // This point is 2 pixels inside the window's top left corner. The next two lie on the red
    // square, which spans 8 to 208 across, but outside the window.
    ExpectColour(frame.PixelAt(70, 154), 255, 0, 0);
    ExpectColour(frame.PixelAt(60, 192), 0, 0, 0);
    ExpectColour(frame.PixelAt(108, 240), 0, 0, 0);
    ExpectColour(frame.PixelAt(108, 52), 255, 255, 255);

    // A mask inside a mask keeps only what both let through.
    Node& inner = scene.CreateNode("inner", &window);
    // The inner mask covers pixels 108 to 188 across and 182 to 202 down. Together with the window
    // that leaves 108 to 148 across, so x = 140 is in both masks and x = 160 in the inner one
    // alone.
    inner.SetX(200.0f);
    inner.SetSize(400.0f, 100.0f);
    inner.SetClipsChildren(true);
    AddImage("Images3/white", {0, 0}, {1000, 1000}, &inner);
    ExpectColour(RenderAt(140, 192), 255, 255, 255);
    ExpectColour(frame.PixelAt(160, 192), 0, 0, 0);    // inside inner, outside window
    ExpectColour(frame.PixelAt(140, 210), 255, 0, 0);  // inside window, outside inner
}

TEST_F(SceneRendererTest, ATextWrappedToItsWidthMeasuresAsTallAsItsLines) {
    Node& node = scene.CreateNode("text");
    Label& label = node.AddComponent<Label>("one");
    label.SetFontSize(100);
    // The width of 600 units is what the text wraps to. The height is 0, so the result can only
    // come from the text.
    node.SetSize(600.0f, 0.0f);
    SceneRenderer renderer(frame.Renderer(), &folder, missing);
    const float oneLine = renderer.WrappedHeight(label);
    ASSERT_GT(oneLine, 0.0f);
    label.SetText("one two three four five six seven eight nine ten eleven twelve");
    const float wrapped = renderer.WrappedHeight(label);
    // The comparison is loose because line breaks depend on the font: twelve words at size 100
    // must take more than three lines' height.
    EXPECT_GT(wrapped, 3.0f * oneLine);
    label.SetText("");
    EXPECT_EQ(renderer.WrappedHeight(label), 0.0f);
}

}  // namespace
}  // namespace slidefall
