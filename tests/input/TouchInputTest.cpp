/*
 * Feeds a touch by hand into a headless host and checks that the host's own frames carry it to the
 * touch manager.
 */
#include "input/TouchInput.h"

#include <gtest/gtest.h>

#include "engine/EngineHost.h"

namespace slidefall {
namespace {

TEST(TouchInputTest, HeadlessHostTracksHandFedTouchesAtTheTouchStage) {
    EngineHost host(EngineHost::Mode::Headless);
    ASSERT_TRUE(host.Ok());
    TouchInput touch(host);
    // Stops here if there is no hand-fed source, since the pointer is used below.
    ASSERT_NE(touch.Synthetic(), nullptr);
    int downs = 0;
    touch.Manager().OnTouchDown.Add([&downs](TouchFinger&) { ++downs; });

    touch.Synthetic()->SetTouch(2, {10, 10});
    host.Run(3);
    EXPECT_EQ(downs, 1);
    ASSERT_EQ(touch.Manager().Fingers().size(), 1u);
    // Held through two frames of 1/60 s after the touch-down frame.
    EXPECT_FLOAT_EQ(touch.Manager().Fingers()[0]->duration, 2.0f / 60.0f);
}

}  // namespace
}  // namespace slidefall
