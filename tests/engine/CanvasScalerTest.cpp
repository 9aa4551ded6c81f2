/*
 * Checks the conversion between screen pixels and canvas units against a 1080 by 1920 reference. A
 * table of screen sizes gives the expected matched axis and scale, then the 540 by 960 window pins
 * the origin, the y direction and the visible canvas size. Each scaler is built from a pixel size
 * and only queried afterwards.
 */
#include "engine/CanvasScaler.h"

#include <gtest/gtest.h>

namespace slidefall {
namespace {

struct ScalerCase {
    float width;
    float height;
    bool matchesHeight;
    float pixelsPerUnit;
};

TEST(CanvasScalerTest, MatchesWidthUnlessTheScreenIsWiderThanTheReference) {
    const ScalerCase cases[] = {
        {1080, 1920, false, 1.0f},            // the reference shape itself keeps width
        {540, 960, false, 0.5f},              // the default window
        {1000, 3000, false, 1000.0f / 1080},  // a tall phone
        {1920, 1080, true, 1080.0f / 1920},   // landscape
        {1200, 1920, true, 1.0f},             // a little wider than 9:16
    };
    for (const auto& c : cases) {
        const CanvasScaler scaler(c.width, c.height);
        EXPECT_EQ(scaler.MatchesHeight(), c.matchesHeight) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(scaler.PixelsPerUnit(), c.pixelsPerUnit) << c.width << "x" << c.height;
    }
}

TEST(CanvasScalerTest, OriginAtTheCentreWithYUp) {
    const CanvasScaler scaler(540, 960);
    EXPECT_FLOAT_EQ(scaler.ToPixelX(0), 270);
    EXPECT_FLOAT_EQ(scaler.ToPixelY(0), 480);
    // At 0.5 pixels per unit, canvas x -540 is 270 pixels left of the middle column 270, so it
    // lands on 0.
    EXPECT_FLOAT_EQ(scaler.ToPixelX(-540), 0);
    EXPECT_FLOAT_EQ(scaler.ToPixelY(960), 0);  // the top of the canvas is pixel row 0
    EXPECT_FLOAT_EQ(scaler.ToCanvasX(540), 540);
    EXPECT_FLOAT_EQ(scaler.ToCanvasY(960), -960);
    EXPECT_FLOAT_EQ(scaler.CanvasWidth(), 1080);
    EXPECT_FLOAT_EQ(scaler.CanvasHeight(), 1920);
    EXPECT_FLOAT_EQ(scaler.UnitsPerPixel(), 2);
}

TEST(CanvasScalerTest, AWideScreenShowsMoreCanvasSideways) {
    const CanvasScaler scaler(1920, 1080);
    EXPECT_FLOAT_EQ(scaler.CanvasHeight(), 1920);
    // Height is matched, so the scale is 1080 / 1920 = 0.5625 and the width shows 1920 / 0.5625,
    // about 3413 units.
    EXPECT_GT(scaler.CanvasWidth(), 1080);
}

}  // namespace
}  // namespace slidefall
