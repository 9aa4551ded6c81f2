#pragma once

// The advertising vocabulary: distribution channels, the kinds of placement a record initialises,
// the show and close calls a request makes, and their names as the records' JSON spells them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace slidefall {

namespace ZuvoType {

enum class Channel : std::int32_t {
    NONE = 0,
    OPPO = 1,
    VIVO = 2,
    XIAOMI = 3,
    HUAWEI = 4,
    TOPON = 5,
    P_233 = 6,
    P_4399 = 7
};

enum class InitAdType : std::int32_t {
    initBanner = 0,
    initInterstitialAd = 1,
    initNativeBanner = 2,
    initNativeInterstitialAd = 3,
    initRewardVideo = 4,
    initNativePatch = 5,
    initNativeInterstitialTemplate = 6,
    initNativeBannerTemplate = 7,
    initIcon = 8,
    initFullVideo = 9,
    initInterstitialVideoAd = 10,
    initFallsBanner = 11,
    initFallsInterstitial = 12,
    initFallsRewardVideo = 13,
    initFallsFloat = 14,
    initFallsPatch = 15
};

enum class ShowAdType : std::int32_t {
    showBanner = 0,
    closeBanner = 1,
    showNativeBanner = 2,
    showNativeBannerTemplate = 3,
    closeNativeBanner = 4,
    closeNativeBannerTemplate = 5,
    showInterstitialAd = 6,
    showRewardVideo = 7,
    showNativeInterstitialAd = 8,
    showInterstitialVideoAd = 9,
    showSplashAd = 10,
    showNativePatch = 11,
    closeNativePatch = 12,
    showNativeInterstitialTemplate = 13,
    showIcon = 14,
    showFullVideo = 15,
    showFallsBanner = 16,
    closeFallsBanner = 17,
    showFallsInterstitial = 18,
    showFallsRewardVideo = 19,
    closeIcon = 20,
    showFallsFloat = 21,
    closeFallsFloat = 22,
    showFallsPatch = 23,
    closeFallsPatch = 24
};

enum class AlignAdType : std::int32_t {
    TOP_LEFT = 0,
    TOP_RIGHT = 1,
    TOP_CENTER = 2,
    BOTTOM_LEFT = 3,
    BOTTOM_RIGHT = 4,
    BOTTOM_CENTER = 5
};

// What was initialised for one advertisement id.
struct Ads {
    std::int32_t param = 0;
    InitAdType adType = InitAdType::initNativeBanner;
    std::string openId;
};

}  // namespace ZuvoType

// Names as written in the settings and records ("OPPO", "initRewardVideo", "BOTTOM_CENTER").
std::string_view ChannelName(ZuvoType::Channel channel);
std::optional<ZuvoType::Channel> ParseChannel(std::string_view name);
std::optional<ZuvoType::InitAdType> ParseInitAdType(std::string_view name);
std::optional<ZuvoType::AlignAdType> ParseAlignAdType(std::string_view name);
// Every channel name, for messages: "NONE, OPPO, ...".
std::string ChannelNames();

}  // namespace slidefall
