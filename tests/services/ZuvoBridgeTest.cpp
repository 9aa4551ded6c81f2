/*
 * Checks the path of an answer from the activity through the bridge to the waiting request. An
 * answer arrives as a callback name and a JSON text with a type and a number, both as strings, and
 * may come from any thread. Unusable answers have to be logged without touching a waiting request,
 * and answers from another thread have to wait for the main thread's next frame. The failure toast
 * is covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdFixture.h"
#include "services/MainThreadTask.h"

namespace slidefall {
namespace {

using ZuvoType::InitAdType;

TEST(ZuvoBridgeTest, BadCallbackTextsAreLoggedAndRunNothing) {
    AdFixture ads({MakeRecord("video", InitAdType::initRewardVideo, "video"),
                   MakeRecord("ins", InitAdType::initInterstitialAd, "ins")});
    const std::string video = std::to_string(StableRecordParam("video"));
    int rewarded = 0;
    int closed = 0;
    ads.manager->ShowAD("video", [&] { ++rewarded; });
    ads.manager->ShowAD("ins", [&] { ++closed; });
    // In turn these are texts that are not JSON objects, objects with a field missing, fields that
    // are numbers instead of strings, an unknown type, and numbers that fit no request. "12abc"
    // must not be read as 12, and 99999999999 does not fit in 32 bits.
    const char* texts[] = {
        "not json",
        "",
        "[1,2]",
        "{}",
        R"({"type":"40"})",
        R"({"param":"5"})",
        R"({"type":40,"param":"5"})",
        R"({"type":"40","param":5})",
        R"({"type":"99","param":"5"})",
        R"({"type":"40","param":"777"})",
        R"({"type":"40","param":"12abc"})",
        R"({"type":"40","param":"99999999999"})",
        R"({"type":"30","param":"777"})",
        R"({"type":"30","param":""})",
    };
    for (const char* text : texts) {
        for (const char* callback : {"onAdComplete", "onAdClose", "onAdFailed", "onAdReady"}) {
            ads.activity.Send(callback, text);
        }
    }
    // The text itself is valid here, so only the unknown callback name can stop it.
    ads.activity.Send("onSomethingElse", R"({"type":"40","param":")" + video + "\"}");
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ads.Logged("not a JSON object"));
    EXPECT_TRUE(ads.Logged("which waits for none"));
    // Both requests must still be waiting after all the bad texts, so one good answer each now
    // runs its callback.
    ads.activity.Send("onAdComplete", R"({"type":"40","param":")" + video + "\"}");
    ads.activity.Send("onAdClose", R"({"type":"30","param":")" +
                                       std::to_string(StableRecordParam("ins")) + "\"}");
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 1);
}

TEST(ZuvoBridgeTest, CallbacksFromAnotherThreadRunOnTheMainThreadInTheNextFrame) {
    MemoryLogger log;
    ScriptedAdActivity activity;
    Scene scene;
    scene.SetLogger(log);
    FrameLoop loop{scene};
    MainThreadTask tasks(scene, loop);
    ZuvoBridge bridge(&activity, &tasks, log, [] { return std::string("zh"); });
    std::vector<std::thread::id> ranOn;
    bridge.RewardCompleteCallBack = [&](const std::string& param) {
        EXPECT_EQ(param, "12");
        ranOn.push_back(std::this_thread::get_id());
    };
    std::thread worker([&] { activity.Answer("onAdComplete", "40", 12); });
    // The worker has finished before the check, so an empty list proves that the answer was queued
    // and not merely late.
    worker.join();
    EXPECT_TRUE(ranOn.empty());
    // The queued answer runs inside this step, on the thread that steps the loop.
    loop.Step(1.0 / 60.0);
    EXPECT_EQ(ranOn, (std::vector<std::thread::id>{std::this_thread::get_id()}));
}

TEST(ZuvoBridgeTest, TheFailureToastSpeaksEnglishOnlyToEnglishSystems) {
    EXPECT_EQ(AdFailedMessage("en"), "Advertisement request failed");
    EXPECT_EQ(AdFailedMessage("zh"), "广告加载失败");
    EXPECT_EQ(AdFailedMessage("de"), "广告加载失败");
}

TEST(ZuvoBridgeTest, AFailureWithoutARequestedRewardShowsNoToast) {
    AdFixture ads({MakeRecord("video", InitAdType::initRewardVideo, "video")});
    // Nothing has been requested yet, so the failure has no one to report to.
    ads.activity.Answer("onAdFailed", "40", StableRecordParam("video"));
    EXPECT_TRUE(ads.Toasts().empty());
    ads.manager->ShowAD("video", nullptr);
    // The first failure uses up the request's toast, and the repeated one adds no second.
    ads.activity.Answer("onAdFailed", "140", StableRecordParam("video"));
    ads.activity.Answer("onAdFailed", "140", StableRecordParam("video"));
    EXPECT_EQ(ads.Toasts().size(), 1u) << "one failed request, one toast";
}

}  // namespace
}  // namespace slidefall
