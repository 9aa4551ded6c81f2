/*
 * Checks how ad records turn into initialisation calls and into the show and close records that
 * later requests look up by key. Records go in through the fixture or through InitAdParam, and the
 * scripted activity keeps the method and arguments of each call sent. The expected ids depend on
 * the kind of ad and sometimes on the channel, so a change to a prefix shows up here first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdFixture.h"

namespace slidefall {
namespace {

using ZuvoType::InitAdType;

// One kind of ad on one channel, with the method and the two ids the activity must receive.
struct InitCase {
    InitAdType kind;
    ZuvoType::Channel channel;
    const char* method;  // empty: nothing is sent
    const char* id;
    const char* openId;
};

TEST(ZuvoAdInitTest, EachKindSendsItsInitCallWithItsIdForm) {
    // The id is built from the record's adId, "A1", by kind. Native kinds put a prefix and the
    // style before it: "NativeBanner" + "S2" + "_" + "A1" gives "NativeBannerS2_A1". The banner
    // template becomes "templet_A1" on OPPO but stays plain "A1" on P_4399. The second id is the
    // record's openId, except for waterfall kinds: the reward sends an empty one and the patch
    // sends the id from the settings.
    const InitCase cases[] = {
        {InitAdType::initBanner, ZuvoType::Channel::OPPO, "initBanner", "A1", "open"},
        {InitAdType::initInterstitialVideoAd, ZuvoType::Channel::OPPO, "initInterstitialAd",
         "video_A1", "open"},
        {InitAdType::initNativeBanner, ZuvoType::Channel::OPPO, "initNativeBanner",
         "NativeBannerS2_A1", "open"},
        {InitAdType::initNativeBannerTemplate, ZuvoType::Channel::OPPO, "initNativeBanner",
         "templet_A1", "open"},
        {InitAdType::initNativeBannerTemplate, ZuvoType::Channel::P_4399, "initNativeBanner", "A1",
         "open"},
        {InitAdType::initNativeInterstitialAd, ZuvoType::Channel::OPPO, "initNativeInterstitialAd",
         "NativeStyleS2_A1", "open"},
        {InitAdType::initNativeInterstitialTemplate, ZuvoType::Channel::P_4399,
         "initNativeInterstitialAd", "A1", "open"},
        {InitAdType::initRewardVideo, ZuvoType::Channel::OPPO, "initRewardVideo", "A1", "open"},
        {InitAdType::initFallsRewardVideo, ZuvoType::Channel::TOPON, "initWaterFallRewardAd", "A1",
         ""},
        {InitAdType::initFallsPatch, ZuvoType::Channel::TOPON, "initWaterFallPatchAd", "A1",
         "54321"},
        {InitAdType::initNativePatch, ZuvoType::Channel::OPPO, "", "", ""},
        {InitAdType::initIcon, ZuvoType::Channel::OPPO, "", "", ""},
        {InitAdType::initFullVideo, ZuvoType::Channel::OPPO, "", "", ""},
    };
    for (const InitCase& c : cases) {
        ZuvoAppAdEditor settings = AdFixture::Settings();
        settings.channel = c.channel;
        settings.waterFallPatchId = "54321";
        // The fixture starts without records, so the calls checked below come from the one record
        // passed to InitAdParam.
        AdFixture ads({}, settings);
        ads.manager->InitAdParam({MakeRecord("r", c.kind, "k", [](AdData& d) {
            d.adId = "A1";
            d.openId = "open";
            d.style = "S2";
            d.limit = 3;
        })});
        const auto& calls = ads.activity.Calls();
        // These kinds have no initialisation call, and the record must pass without sending
        // anything.
        if (std::string(c.method).empty()) {
            EXPECT_TRUE(calls.empty()) << static_cast<int>(c.kind);
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << c.method;
        EXPECT_EQ(calls[0].method, c.method);
        // The order is fixed: the id, the open id, the record's number, its limit and a final 0.
        // The number is the one later answers carry, so it has to match StableRecordParam.
        const std::vector<AdArgument> expected{std::string(c.id), std::string(c.openId),
                                               StableRecordParam("r"), 3, 0};
        EXPECT_EQ(calls[0].args, expected) << c.method;
    }
}

TEST(ZuvoAdInitTest, ThePlacementAgainSharesItsNumberAndWaterfallsAreAlwaysInitialised) {
    AdFixture ads({});
    // The four records share one placement id, which makes the second interstitial a repeat of the
    // first.
    const auto same = [](AdData& d) { d.adId = "shared"; };
    ads.manager->InitAdParam({MakeRecord("ins", InitAdType::initInterstitialAd, "ins", same),
                              MakeRecord("cp", InitAdType::initInterstitialAd, "cp", same),
                              MakeRecord("f1", InitAdType::initFallsBanner, "f1", same),
                              MakeRecord("f2", InitAdType::initFallsBanner, "f2", same)});
    // The repeated interstitial sends no second call, while both waterfall banners send theirs
    // despite the shared id.
    EXPECT_EQ(ads.activity.Methods(),
              (std::vector<std::string>{"initInterstitialAd", "initWaterFallBannerAd",
                                        "initWaterFallBannerAd"}));
    ads.activity.Clear();
    ads.manager->ShowAD("cp", nullptr);
    ASSERT_EQ(ads.Shows("showInterstitialAd"), 1u);
    // "cp" was never initialised itself, so its show must carry the number under which the
    // placement was: that of "ins".
    EXPECT_EQ(ParamOf(ads.activity.Calls()[0]), StableRecordParam("ins"));
}

TEST(ZuvoAdInitTest, ShowAndCloseRecordsComeFromTheKeysAndACloseStopsItsRefresh) {
    AdFixture ads(
        {MakeRecord("b", InitAdType::initNativeBanner, "b",
                    [](AdData& d) {
                        d.closeKey = "b_off";
                        d.isRefresh = true;
                        d.refreshTime = 10;
                    }),
         MakeRecord("noid", InitAdType::initBanner, "x", [](AdData& d) { d.adId = ""; })});
    // One record gives two entries: the show under its key, and a close under its closeKey with
    // the matching close method.
    const auto show = ads.manager->SearchAdParam("b");
    const auto close = ads.manager->SearchAdParam("b_off");
    // Both must exist before their fields are read below.
    ASSERT_TRUE(show && close);
    EXPECT_EQ(show->showAdType, ZuvoType::ShowAdType::showNativeBanner);
    EXPECT_FALSE(show->isClose);
    EXPECT_EQ(close->showAdType, ZuvoType::ShowAdType::closeNativeBanner);
    EXPECT_TRUE(close->isClose && close->isRemoveKey);
    // The close entry points back at the show key, which is how closing the banner also ends its
    // refresh.
    EXPECT_EQ(close->removeKey, "b");
    EXPECT_FALSE(ads.manager->SearchAdParam("x")) << "a record without an id is skipped";
    EXPECT_TRUE(ads.Logged("zuvo:::error adid is null"));
}

}  // namespace
}  // namespace slidefall
