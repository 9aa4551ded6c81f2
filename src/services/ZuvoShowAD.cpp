/*
 * Builds one show or close request from an advertisement record. The record's kind selects a pair
 * of calls from a constant table and isShow selects the side of the pair. The schedule is copied
 * over whole, then adjusted for closes that must also end a refresh.
 */
#include "services/ZuvoShowAD.h"

#include <array>
#include <utility>

namespace slidefall {

namespace {

using ZuvoType::ShowAdType;

// The show and close call of each kind, in the order of InitAdType.
constexpr std::array<std::pair<ShowAdType, ShowAdType>, 16> kShowAndClose{{
    {ShowAdType::showBanner, ShowAdType::closeBanner},
    {ShowAdType::showInterstitialAd, ShowAdType::showInterstitialAd},
    {ShowAdType::showNativeBanner, ShowAdType::closeNativeBanner},
    {ShowAdType::showNativeInterstitialAd, ShowAdType::showNativeInterstitialAd},
    {ShowAdType::showRewardVideo, ShowAdType::showRewardVideo},
    {ShowAdType::showNativePatch, ShowAdType::closeNativePatch},
    {ShowAdType::showNativeInterstitialTemplate, ShowAdType::showNativeInterstitialTemplate},
    {ShowAdType::showNativeBannerTemplate, ShowAdType::closeNativeBannerTemplate},
    {ShowAdType::showIcon, ShowAdType::closeIcon},
    {ShowAdType::showFullVideo, ShowAdType::showFullVideo},
    {ShowAdType::showInterstitialVideoAd, ShowAdType::showInterstitialVideoAd},
    {ShowAdType::showFallsBanner, ShowAdType::closeFallsBanner},
    {ShowAdType::showFallsInterstitial, ShowAdType::showFallsInterstitial},
    {ShowAdType::showFallsRewardVideo, ShowAdType::showFallsRewardVideo},
    {ShowAdType::showFallsFloat, ShowAdType::closeFallsFloat},
    {ShowAdType::showFallsPatch, ShowAdType::closeFallsPatch},
}};

}  // namespace

ZuvoShowAD CreateZuvoShowAD(const AdData& data, bool isShow) {
    ZuvoShowAD record;
    // The kind's number is the row, so the rows must keep InitAdType's order: initIcon is 8, and
    // row 8 holds showIcon and closeIcon. A row that repeats its show call gives a close record
    // with that same call, told apart by isClose.
    const auto& calls = kShowAndClose[static_cast<std::size_t>(data.adType)];
    record.showAdType = isShow ? calls.first : calls.second;
    record.key = isShow ? data.showKey : data.closeKey;
    record.isClose = !isShow;
    // Assigns only the AdSchedule part. That part holds isRemoveKey and removeKey, so the copy
    // must come before they are set below or it would overwrite them.
    static_cast<AdSchedule&>(record) = data;
    record.param = data.param;
    if (!isShow && data.isRefresh) {
        record.isRemoveKey = true;
        // The refresh runs under the show key, not under this record's own closeKey.
        record.removeKey = data.showKey;
    }
    return record;
}

}  // namespace slidefall
