/*
 * Checks the global ad entry point without a channel, where callbacks run directly, and its
 * repeating requests, which need a ZuvoTools component in a scene.
 */
#include "services/ZuvoGlobal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "services/ZuvoTools.h"

namespace slidefall {
namespace {

TEST(ZuvoGlobalTest, WithoutAChannelEveryCallbackRunsBeforeCallAdsReturns) {
    ZuvoGlobal global;
    std::vector<std::string> ran;
    // Calls can be chained, and a request without a callback is allowed. With no channel the
    // success callback runs and the failure callback does not.
    global.StartAds()
        .CallAds("video", [&] { ran.push_back("video"); })
        .CallAds("ins")
        .CallAds(
            "cp", [&] { ran.push_back("cp"); }, [&] { ran.push_back("failed"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"video", "cp"}));
    EXPECT_EQ(global.GetChannel(), ZuvoType::Channel::NONE);
}

TEST(ZuvoGlobalTest, ScheduledRequestsRepeatOnRealTimeAndAKeyIsScheduledOnce) {
    Scene scene;
    FrameLoop loop{scene};
    ZuvoTools& tools = scene.CreateNode("ZuvoTools").AddComponent<ZuvoTools>();
    ZuvoGlobal global;
    int first = 0;
    int second = 0;
    global.Schedule(
        "sf", [&] { ++first; }, 15.0f, 0.0f);  // no tools yet: nothing
    global.SetTools(&tools);
    global.Schedule(
        "sf", [&] { ++first; }, 15.0f, 0.0f);
    global.Schedule(
        "sf", [&] { ++second; }, 1.0f, 0.0f);
    scene.Clock().SetTimeScale(0.0);  // a paused game does not stop real-time events
    // The loop covers 31 seconds, so an event every 15 seconds fires at 15 and 30. The 1-second
    // request under the same key would have fired far more often had it replaced the first.
    for (int frame = 0; frame < 60 * 31; ++frame) loop.Step(1.0 / 60.0);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(tools.HasKey("sf"));
}

}  // namespace
}  // namespace slidefall
