/*
 * Sends ad requests by key through the manager and checks which of them reach a scripted activity,
 * and when. Each record can hold a request back by count, cool-down or delay, repeat it, or pause
 * the game while the ad is on show. The activity's answers then find their request through the
 * number that StableRecordParam gives for the record's name. The tests answer interstitials with
 * type "30" and reward videos with type "40". Time passes only through the fixture's steps, so
 * waits are exact and need no real waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdFixture.h"

namespace slidefall {
namespace {

using ZuvoType::InitAdType;

// One letter a request: S shown, x swallowed.
std::string Pattern(AdFixture& ads, const std::string& key, int requests,
                    const std::string& method) {
    std::string pattern;
    for (int i = 0; i < requests; ++i) {
        // Whether a request got through is read from the activity: the number of calls to this
        // method grows only if it was shown.
        const std::size_t before = ads.Shows(method);
        ads.manager->ShowAD(key, nullptr);
        pattern += ads.Shows(method) > before ? 'S' : 'x';
    }
    return pattern;
}

// One row of settings with the outcome it must give. The length of the expected text also sets how
// many requests are sent.
struct IntervalCase {
    bool isFirst;
    int interval;
    bool stopInterval;
    const char* expected;
};

TEST(ZuvoAdGateTest, FirstTimeLockAndIntervalsGiveTheDocumentedSequences) {
    // An interval of 2 swallows two requests between two shows. Without isFirst the very first
    // request is swallowed as well, and it counts towards the first interval: "xxS", not "xxxS".
    // With interval 0 that lock costs one request, "xSSS". With stopInterval the interval is
    // served once and every later request is shown, as in "SxxSSSS".
    const IntervalCase cases[] = {
        {true, 2, false, "SxxSxxS"}, {false, 2, false, "xxSxxSx"}, {true, 0, false, "SSSS"},
        {true, 2, true, "SxxSSSS"},  {false, 2, true, "xxSSSSS"},  {false, 0, false, "xSSS"},
    };
    for (const IntervalCase& c : cases) {
        AdFixture ads({MakeRecord("ins", InitAdType::initInterstitialAd, "ins", [&](AdData& d) {
            d.isFirst = c.isFirst;
            d.isInterval = true;
            d.interval = c.interval;
            d.stopInterval = c.stopInterval;
        })});
        const int requests = static_cast<int>(std::string(c.expected).size());
        EXPECT_EQ(Pattern(ads, "ins", requests, "showInterstitialAd"), c.expected)
            << "isFirst " << c.isFirst << ", interval " << c.interval << ", stop "
            << c.stopInterval;
        // The lock is logged just for the records that start locked.
        EXPECT_EQ(ads.Logged("zuvo:::lock for first"), !c.isFirst);
    }
}

TEST(ZuvoAdGateTest, ACoolDownRefusesRequestsUntilItRunsOutAndItsStopEndsIt) {
    AdFixture ads({MakeRecord("ins", InitAdType::initInterstitialAd, "ins",
                              [](AdData& d) {
                                  d.isCD = true;
                                  d.CDTime = 30;
                              }),
                   MakeRecord("cp", InitAdType::initInterstitialAd, "cp", [](AdData& d) {
                       d.isCD = true;
                       d.CDTime = 30;
                       d.stopCDTime = true;
                   })});
    ads.manager->ShowAD("ins", nullptr);
    ads.StepSeconds(10.0);
    ads.manager->ShowAD("ins", nullptr);
    EXPECT_EQ(ads.Shows("showInterstitialAd"), 1u);
    // Ten of the 30 seconds have passed, so the logged remainder is 20.
    EXPECT_TRUE(ads.Logged("zuvo:::存在间隔剩余间隔20秒"));
    // The cool-down runs on real time: a paused game does not hold it.
    ads.scene.Clock().SetTimeScale(0.0);
    // With the 10 seconds from before, 30.5 seconds have passed since the show, just over the
    // cool-down.
    ads.StepSeconds(20.5);
    ads.manager->ShowAD("ins", nullptr);
    EXPECT_EQ(ads.Shows("showInterstitialAd"), 2u);

    // Clearing the recorded calls makes the count below cover the two "cp" requests alone.
    ads.activity.Clear();
    ads.manager->ShowAD("cp", nullptr);
    ads.manager->ShowAD("cp", nullptr);
    EXPECT_EQ(ads.Shows("showInterstitialAd"), 2u) << "the stopped cool-down holds nothing back";
}

TEST(ZuvoAdGateTest, ADelayWaitsInGameTimeBeforeRequesting) {
    AdFixture ads({MakeRecord("sf", InitAdType::initNativeInterstitialAd, "sf", [](AdData& d) {
        d.isDealyTime = true;
        d.delayTime = 2;
    })});
    ads.manager->ShowAD("sf", nullptr);
    ads.StepSeconds(1.9);
    EXPECT_EQ(ads.Shows("showNativeInterstitialAd"), 0u);
    ads.scene.Clock().SetTimeScale(0.0);
    ads.StepSeconds(5.0);
    EXPECT_EQ(ads.Shows("showNativeInterstitialAd"), 0u) << "a paused game holds the delay";
    ads.scene.Clock().SetTimeScale(1.0);
    // Game time now stands at 1.9 + 0.2 = 2.1 seconds, past the delay of 2. The 5 seconds spent
    // paused add nothing.
    ads.StepSeconds(0.2);
    EXPECT_EQ(ads.Shows("showNativeInterstitialAd"), 1u);
}

TEST(ZuvoAdGateTest, ARefreshRepeatsTheKeyUntilARemoveKeyStopsIt) {
    AdFixture ads({MakeRecord("b", InitAdType::initNativeBanner, "b",
                              [](AdData& d) {
                                  d.isRefresh = true;
                                  d.refreshTime = 5;
                                  d.closeKey = "b_close";
                              }),
                   MakeRecord("menu", InitAdType::initNativeBanner, "menu", [](AdData& d) {
                       d.isRemoveKey = true;
                       d.removeKey = "b";
                   })});
    ads.manager->ShowAD("b", nullptr);
    ads.StepSeconds(10.1);
    // One show comes at once and two more from the refreshes at 5 and 10 seconds.
    EXPECT_EQ(ads.Shows("showNativeBanner"), 3u);
    // The "menu" record names "b" as its removeKey, so showing it also ends the refresh of "b".
    // Otherwise the next 20 seconds would bring four more shows.
    ads.manager->ShowAD("menu", nullptr);
    ads.StepSeconds(20.0);
    EXPECT_EQ(ads.Shows("showNativeBanner"), 4u) << "only the menu's own show";

    // The close record of a refreshing record stops that refresh too.
    ads.manager->ShowAD("b", nullptr);
    // The fixture has no record of its own for this key: it comes from the closeKey of "b", and
    // requesting it both closes the banner and ends the refresh.
    ads.manager->ShowAD("b_close", nullptr);
    ads.StepSeconds(20.0);
    EXPECT_EQ(ads.Shows("showNativeBanner"), 5u);
    EXPECT_EQ(ads.Shows("closeNativeBanner"), 1u);
}

TEST(ZuvoAdGateTest, APausedInterstitialStopsGameTimeAndItsCloseRestoresTheScale) {
    AdFixture ads({MakeRecord("ins", InitAdType::initInterstitialAd, "ins",
                              [](AdData& d) { d.isPause = true; })});
    // A scale other than 1 shows that closing brings back the earlier value and not simply full
    // speed.
    ads.scene.Clock().SetTimeScale(0.5);
    int closed = 0;
    ads.manager->ShowAD("ins", [&] { ++closed; });
    ads.StepSeconds(1.0);
    EXPECT_EQ(ads.scene.Clock().TimeScale(), 0.0);
    EXPECT_TRUE(ads.manager->IsPaused());
    ads.activity.Answer("onAdClose", "30", StableRecordParam("ins"));
    // The repeated answer finds no waiting request, so the callback does not run a second time.
    ads.activity.Answer("onAdClose", "30", StableRecordParam("ins"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads.scene.Clock().TimeScale(), 0.5);
    EXPECT_TRUE(ads.Logged("zuvo:::game resum : timeScale = 0.5"));
}

// The pause may only begin once the cool-down has let the request through. A refused request gets
// no close answer, so nothing would ever start the game again.
TEST(ZuvoAdGateTest, PausedRecordRefusedByItsCoolDownLeavesTheGameRunning) {
    AdFixture ads({MakeRecord("ins", InitAdType::initInterstitialAd, "ins", [](AdData& d) {
        d.isPause = true;
        d.isCD = true;
        d.CDTime = 30;
    })});
    ads.manager->ShowAD("ins", nullptr);
    ads.activity.Answer("onAdClose", "30", StableRecordParam("ins"));
    ads.manager->ShowAD("ins", nullptr);  // refused by the cool-down
    ads.StepSeconds(1.0);
    EXPECT_FALSE(ads.manager->IsPaused());
    EXPECT_EQ(ads.scene.Clock().TimeScale(), 1.0);
}

// Both requests use the same record and so the same number, and a single close has to settle them.
// The scale to restore must stay the one from before the first pause: if the second request saved
// the current 0, the close would leave the game stopped.
TEST(ZuvoAdGateTest, SecondPausedRequestUnderOneNumberStillResumesTheGame) {
    AdFixture ads({MakeRecord("ins", InitAdType::initInterstitialAd, "ins",
                              [](AdData& d) { d.isPause = true; })});
    int first = 0;
    int second = 0;
    ads.manager->ShowAD("ins", [&] { ++first; });
    ads.StepSeconds(0.5);
    ads.manager->ShowAD("ins", [&] { ++second; });
    ads.activity.Answer("onAdClose", "30", StableRecordParam("ins"));
    ads.StepSeconds(0.5);
    EXPECT_EQ(first, 0) << "the second request replaced the first";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ads.scene.Clock().TimeScale(), 1.0);
}

// The second ad is requested from inside the close callback of the first, while the game is still
// being resumed. The pause has to pass over to "sp", and the scale to restore is still 1, not the
// 0 in force between the two ads.
TEST(ZuvoAdGateTest, PausedRequestFromAPausedCloseResumesWhenTheLastOneCloses) {
    AdFixture ads({MakeRecord("ins", InitAdType::initInterstitialAd, "ins",
                              [](AdData& d) { d.isPause = true; }),
                   MakeRecord("sp", InitAdType::initInterstitialAd, "sp",
                              [](AdData& d) { d.isPause = true; })});
    ads.manager->ShowAD("ins", [&] { ads.manager->ShowAD("sp", nullptr); });
    ads.activity.Answer("onAdClose", "30", StableRecordParam("ins"));
    ads.StepSeconds(0.5);
    EXPECT_EQ(ads.scene.Clock().TimeScale(), 0.0) << "sp is still on show";
    ads.activity.Answer("onAdClose", "30", StableRecordParam("sp"));
    ads.StepSeconds(0.5);
    EXPECT_EQ(ads.scene.Clock().TimeScale(), 1.0);
    EXPECT_FALSE(ads.manager->IsPaused());
}

TEST(ZuvoAdGateTest, AFailedRewardShowsTheToastAndALaterCompletionStillRewardsOnce) {
    AdFixture ads({MakeRecord("video", InitAdType::initRewardVideo, "video")});
    const std::int32_t param = StableRecordParam("video");
    int rewarded = 0;
    ads.manager->ShowAD("video", [&] { ++rewarded; });
    ASSERT_EQ(ads.Shows("showRewardVideo"), 1u);
    // The failure shows the toast but keeps the reward callback waiting, because no failure
    // callback was given. The first completion after it uses the callback up, so the second one
    // rewards nothing.
    ads.activity.Answer("onAdFailed", "40", param);
    EXPECT_EQ(ads.Toasts(), (std::vector<std::string>{"Advertisement request failed"}));
    EXPECT_EQ(rewarded, 0);
    ads.activity.Answer("onAdComplete", "40", param);
    ads.activity.Answer("onAdComplete", "40", param);
    EXPECT_EQ(rewarded, 1);
    // The small extra time puts the check safely past the toast's lifetime.
    ads.StepSeconds(ZuvoTools::kToastSeconds + 0.1);
    EXPECT_TRUE(ads.Toasts().empty()) << "the toast removes itself";
}

TEST(ZuvoAdGateTest, ABannerReplacesTheOneOnShowAndClosingNoneDoesNothing) {
    AdFixture ads({MakeRecord("b", InitAdType::initNativeBanner, "b"),
                   MakeRecord("b2", InitAdType::initFallsBanner, "b2")});
    // No banner is on show yet, so there is nothing to close and no call goes out.
    ads.manager->SetShowBannerAble("b", false);
    EXPECT_TRUE(ads.activity.Calls().empty());
    ads.manager->SetShowBannerAble("b", true);
    // One banner is on show at a time: "b" is closed before "b2" is requested, each through the
    // method of its own kind.
    ads.manager->SetShowBannerAble("b2", true);
    EXPECT_EQ(ads.activity.Methods(),
              (std::vector<std::string>{"showNativeBanner", "closeNativeBanner",
                                        "showWaterFallBannerAd"}));
    ads.activity.Clear();
    // The two steps lie on either side of the 30-second banner interval, at 29.9 and 30.1 seconds.
    // Only "b2" is asked for again, as "b" stopped being wanted when it was replaced.
    ads.StepSeconds(29.9);
    EXPECT_TRUE(ads.activity.Calls().empty());
    ads.StepSeconds(0.2);
    EXPECT_EQ(ads.activity.Methods(), (std::vector<std::string>{"showWaterFallBannerAd"}))
        << "the wanted banner is asked for again after the banner interval";
    ads.manager->SetShowBannerAble("b2", false);
    EXPECT_EQ(ads.Shows("closeWaterFallBannerAd"), 1u);
}

// The record names its scene, so loading another one requests nothing. No ShowAD call is needed:
// the scene load alone brings the banner.
TEST(ZuvoAdGateTest, SceneBannersAreWantedWhenTheirSceneLoads) {
    AdFixture ads({MakeRecord("b", InitAdType::initBanner, "b", [](AdData& d) {
        d.isBannerRefreshForScene = true;
        d.sceneName = "GameScene";
    })});
    ads.manager->OnSceneLoaded("SplashScene");
    EXPECT_EQ(ads.Shows("showBanner"), 0u);
    ads.manager->OnSceneLoaded("GameScene");
    EXPECT_EQ(ads.Shows("showBanner"), 1u);
}

TEST(ZuvoAdGateTest, WithoutAChannelEveryCallbackRunsAtOnceAndNothingReachesTheActivity) {
    ZuvoAppAdEditor settings = AdFixture::Settings();
    settings.channel = ZuvoType::Channel::NONE;
    AdFixture ads({MakeRecord("video", InitAdType::initRewardVideo, "video")}, settings);
    // Dropping the calls recorded so far leaves only what the request itself causes.
    ads.activity.Clear();
    int ran = 0;
    // Without a channel even a reward video counts as watched, so the game can be played through
    // with no ads at all.
    ads.manager->ShowAD("video", [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(ads.activity.Calls().empty());
}

// With no records at all, an interstitial request runs its callback at once so that the game is
// not held up. A reward must not be given without a video, so that request ends in the failure
// toast instead.
TEST(ZuvoAdGateTest, WithoutRecordsTheGameGoesOnAndARewardReportsItsFailure) {
    AdFixture ads({});
    int closed = 0;
    int rewarded = 0;
    ads.manager->ShowAD("ins", [&] { ++closed; });
    ads.manager->ShowAD("video", [&] { ++rewarded; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(ads.Toasts(), (std::vector<std::string>{"Advertisement request failed"}));
    EXPECT_TRUE(ads.activity.Calls().empty());
}

// This differs from having no records: as soon as one record exists, an unknown key is treated as
// a mistake and its callback is dropped, not run.
TEST(ZuvoAdGateTest, AKeyWithoutARecordIsLoggedAndDropped) {
    AdFixture ads({MakeRecord("ins", InitAdType::initInterstitialAd, "ins")});
    int ran = 0;
    ads.manager->ShowAD("nothing", [&] { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(ads.Logged("zuvo:::error!!!!! the key is null"));
}

TEST(ZuvoAdGateTest, ABannerCloseRightAfterARewardOnlyClearsTheCompletion) {
    AdFixture ads({MakeRecord("video", InitAdType::initRewardVideo, "video")});
    ads.manager->ShowAD("video", nullptr);
    ads.activity.Answer("onAdComplete", "40", StableRecordParam("video"));
    EXPECT_TRUE(ads.bridge.IsComplete());
    // No record stands behind this number, so no request is settled. The answer only resets the
    // completion flag that the reward left set.
    ads.activity.Answer("onAdClose", "60", 1);
    EXPECT_FALSE(ads.bridge.IsComplete());
}

}  // namespace
}  // namespace slidefall

namespace slidefall {
namespace {

// A prop's reward asks for failures too: exactly one of the two answers comes for each way a
// video can end, and the plain second chance's "video" keeps its late completion.
TEST(ZuvoAdGateTest, ARewardThatWaitsForFailuresHearsExactlyOneAnswer) {
    // One way for a video to end, with the number of calls each of the two callbacks must get.
    struct Case {
        const char* name;
        std::vector<const char*> callbacks;  // the activity's answers, in order
        int completed;
        int failed;
    };
    // The first answer that settles the request decides it. In "closed early" the close comes
    // first and counts as a failure, so the completion after it changes nothing. In "watched
    // through" the reward has been given and the close that follows is no failure.
    const Case cases[] = {
        {"watched through", {"onAdComplete", "onAdClose"}, 1, 0},
        {"closed early", {"onAdClose", "onAdComplete"}, 0, 1},
        {"failed", {"onAdFailed"}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdFixture ads({MakeRecord("b421", InitAdType::initRewardVideo, "b421")});
        const std::int32_t param = StableRecordParam("b421");
        int completed = 0;
        int failed = 0;
        // The third argument is what makes the request settle on a close or a failure. Without it
        // those answers leave the reward waiting.
        ads.manager->ShowAD(
            "b421", [&] { ++completed; }, [&] { ++failed; });
        ASSERT_EQ(ads.Shows("showRewardVideo"), 1u);
        for (const char* callback : c.callbacks) ads.activity.Answer(callback, "40", param);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(failed, c.failed);
    }
}

TEST(ZuvoAdGateTest, ARewardWithoutItsRecordFailsAtOnce) {
    // Both ways of lacking the record are covered: no records at all, and records that do not
    // include this key. The caller waits for one of two answers, so neither case may end in
    // silence.
    for (const bool anyRecords : {false, true}) {
        AdFixture ads(anyRecords ? std::vector<AdData>{MakeRecord(
                                       "ins", InitAdType::initInterstitialAd, "ins")}
                                 : std::vector<AdData>{});
        int failed = 0;
        ads.manager->ShowAD(
            "b43221", [] { FAIL() << "no video, no reward"; }, [&] { ++failed; });
        EXPECT_EQ(failed, 1) << "records: " << anyRecords;
    }
}

TEST(ZuvoAdGateTest, ClosingTheSecondChancesVideoEarlyStillLetsALateCompletionReward) {
    AdFixture ads({MakeRecord("video", InitAdType::initRewardVideo, "video")});
    const std::int32_t param = StableRecordParam("video");
    int rewarded = 0;
    ads.manager->ShowAD("video", [&] { ++rewarded; });
    // No failure callback was given, so the close does not use up the request and the completion
    // after it still finds the reward callback.
    ads.activity.Answer("onAdClose", "40", param);
    ads.activity.Answer("onAdComplete", "40", param);
    EXPECT_EQ(rewarded, 1);
}

}  // namespace
}  // namespace slidefall
