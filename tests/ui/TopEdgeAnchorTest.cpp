/*
 * Tests that TopEdgeAnchor holds a bar at a fixed distance from the canvas's top edge and keeps a
 * band as wide as the canvas when the window changes shape. A headless platform supplies the
 * screen size, TouchManager turns it into a canvas, and the anchor follows on the next frame.
 */
#include "ui/TopEdgeAnchor.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/CanvasScaler.h"
#include "engine/FrameLoop.h"
#include "engine/HeadlessPlatformServices.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "input/SyntheticTouchSource.h"
#include "input/TouchManager.h"

namespace slidefall {
namespace {

TEST(TopEdgeAnchorTest, AWindowChangingShapeKeepsTheTopBarUnderItsTopEdgeAndItsBandAcrossIt) {
    Scene scene;
    FrameLoop loop{scene};
    HeadlessPlatformServices platform{1080, 1920};
    SyntheticTouchSource touches;
    TouchManager touch(scene, touches, platform);
    Node& bar = scene.CreateNode("topUI");
    // 960 - 250 = 710, so the distance to keep is 250 below the top edge.
    bar.SetY(1920.0f / 2.0f - 250.0f);  // set-up's place, a safe-area offset included
    Node& band = scene.CreateNode("band", &bar);
    band.SetSize(1080.0f, 100.0f);
    bar.AddComponent<TopEdgeAnchor>(touch, &band);
    loop.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(bar.Position().y, 710.0f) << "the start layout is kept as it is";

    struct Case {
        int width, height;
    };
    // One scene goes through a taller, a wider and then the starting shape, so any drift from one
    // change to the next would show in the later cases.
    for (const Case c : {Case{1080, 2400}, Case{1600, 1920}, Case{1080, 1920}}) {
        ScreenInfo screen;
        screen.pixelWidth = c.width;
        screen.pixelHeight = c.height;
        platform.SetScreen(screen);
        // The new size takes effect on the bar in a frame, so one has to run before the positions
        // are read.
        loop.Step(1.0 / 60.0);
        const CanvasScaler canvas = touch.ScreenCanvas();
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(bar.Position().y, canvas.CanvasHeight() / 2.0f - 250.0f);
        EXPECT_FLOAT_EQ(band.Size().x, canvas.CanvasWidth());
    }
}

}  // namespace
}  // namespace slidefall
