/*
 * Turns the channel's records into init calls and show and close records, and answers the bridge's
 * events. InitAdParam fills showAdList, which the request gate searches by key, and gives each
 * request the number its init call was sent with. The gate leaves the callers' actions in maps
 * under that number; an event arrives with the number as text, which is parsed, looked up, and its
 * action removed and then run. The bridge is held by pointer and must outlive the manager.
 */
#include "services/ZuvoAppAdManager.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/ZuvoBridge.h"
#include "services/ZuvoTools.h"

namespace slidefall {

using ZuvoType::InitAdType;

// Subscribing replaces whatever handlers the bridge had, so two managers built this way on one
// bridge would leave only the later one hearing events.
ZuvoAppAdManager::ZuvoAppAdManager(const ZuvoAppAdEditor& settings, ZuvoBridge& bridge)
    : settings_(settings),
      zuvoBridge(&bridge),
      channel(settings.channel),
      isRefresh(settings.isRefresh),
      setBannerIntervalTime(settings.setBannerIntervalTime),
      isLog(settings.isLog) {
    Subscribe();
}

// Copies the settings and the bridge pointer only. Records, pools, waiting actions and pauses
// start empty, and subscribed_ stays false, so a copy needs its own InitAdParam before it has
// anything to show.
ZuvoAppAdManager::ZuvoAppAdManager(const ZuvoAppAdManager& other)
    : ComponentOf(other),
      settings_(other.settings_),
      zuvoBridge(other.zuvoBridge),
      channel(other.channel),
      isRefresh(other.isRefresh),
      setBannerIntervalTime(other.setBannerIntervalTime),
      isLog(other.isLog) {}

ZuvoAppAdManager::~ZuvoAppAdManager() {
    // A copy leaves the handlers alone, since they belong to the manager that subscribed.
    if (!subscribed_) return;
    ZuvoBridge& bridge = *zuvoBridge;
    // The handlers capture this, so they are emptied before the object goes; otherwise a later
    // event would call into a destroyed manager.
    bridge.RewardCompleteCallBack = {};
    bridge.RewardFailCallBack = {};
    bridge.RewardCloseCallBack = {};
    bridge.IsRewardAdAvaliable = {};
    bridge.NativeBannerCloseCallBack = {};
    bridge.NativeInterstitialCloseCallBack = {};
    bridge.NativePatchCloseCallBack = {};
    bridge.InterstitialCloseCallBack = {};
    bridge.ShowToast = {};
}

void ZuvoAppAdManager::Subscribe() {
    ZuvoBridge& bridge = *zuvoBridge;
    bridge.ShowToast = [this](const std::string& msg) { ShowToast(msg); };
    bridge.RewardCompleteCallBack = [this](const std::string& param) { RewardVideo(param); };
    bridge.RewardFailCallBack = [this](const std::string& param) { RewardFailVideo(param); };
    bridge.RewardCloseCallBack = [this](const std::string& param) { RewardClosed(param); };
    bridge.IsRewardAdAvaliable = [this](const std::string& param) { RewardIsReady(param); };
    bridge.InterstitialCloseCallBack = [this](const std::string& param) {
        InterstitialClose(param);
    };
    bridge.NativeInterstitialCloseCallBack = [this](const std::string& param) {
        NativeInterstitialClose(param);
    };
    // A native banner or patch closing asks nothing of the game.
    bridge.NativeBannerCloseCallBack = [](const std::string&) {};
    bridge.NativePatchCloseCallBack = [](const std::string&) {};
    subscribed_ = true;
}

void ZuvoAppAdManager::Log(const std::string& message) {
    // isLog silences these messages only; warnings go to the scene's log directly.
    if (isLog) GetScene().Log().Info("zuvo:::" + message);
}

// Until SetTools gives a canvas, messages collect in msgArr; SetTools then shows them in the order
// they came.
void ZuvoAppAdManager::ShowToast(const std::string& msg) {
    if (zuvoToolsObj == nullptr) {
        msgArr.push_back(msg);
        return;
    }
    zuvoToolsObj->ShowToast(msg, kToastFontSize);
}

void ZuvoAppAdManager::SetTools(ZuvoTools* tools) {
    zuvoToolsObj = tools;
    // A null pointer detaches the canvas, and later toasts wait again.
    if (tools == nullptr) return;
    for (const std::string& msg : msgArr) tools->ShowToast(msg, kToastFontSize);
    msgArr.clear();
}

void ZuvoAppAdManager::InitAdParam(const std::vector<AdData>& records) {
    Log("current channel:" + std::string(ChannelName(channel)));
    for (const AdData& data : records) {
        if (data.adId.empty()) {
            Log("error adid is null");
            GetScene().Log().Warning("advertisement record " + data.name + " has no adId; skipped");
            continue;
        }
        InitOne(data);
    }
}

// Takes the record by value because its request number may be changed before it is stored.
void ZuvoAppAdManager::InitOne(AdData data) {
    // These three kinds are initialised for every record, even a repeated one, and each record
    // keeps its own number.
    const bool waterfall = data.adType == InitAdType::initFallsBanner ||
                           data.adType == InitAdType::initFallsInterstitial ||
                           data.adType == InitAdType::initFallsRewardVideo;
    const auto known = adInitPool.find(data.adId);
    // For example, a record with number 3 followed by one with the same adId, type and openId but
    // number 5: the second takes number 3 and sends no init call. If the type or the openId
    // differs, the second is initialised as well and replaces the pool's entry for that adId.
    if (!waterfall && known != adInitPool.end() && known->second.adType == data.adType &&
        known->second.openId == data.openId) {
        // The same placement again: its requests share the first record's number.
        data.param = known->second.param;
    } else {
        adInitPool[data.adId] = ZuvoType::Ads{data.param, data.adType, data.openId};
        SendInit(data);
        // The size before the push at the end of this method is the place this record will take in
        // adParam.
        sentInits_.push_back(adParam.size());
    }
    // Built only after the number is settled above, because the show and close records copy it and
    // the bridge's events answer by it.
    if (!data.closeKey.empty()) showAdList.push_back(CreateZuvoShowAD(data, false));
    if (!data.showKey.empty()) {
        showAdList.push_back(CreateZuvoShowAD(data, true));
        if (data.isBannerRefreshForScene) sceneBanners.push_back(showAdList.back());
    }
    adParam.push_back(std::move(data));
}

// Follows sentInits_ rather than adParam, so records that share an earlier placement's number are
// not initialised a second time.
void ZuvoAppAdManager::InitAgain() {
    for (const std::size_t index : sentInits_) SendInit(adParam[index]);
}

// Some kinds share one method and are told apart by the id. For adId "12" and style "3", an
// interstitial video sends "video_12", a native banner "NativeBanner3_12", a native interstitial
// "NativeStyle3_12", and a template "templet_12", or plain "12" on channel P_4399.
void ZuvoAppAdManager::SendInit(const AdData& data) {
    ZuvoBridge& bridge = *zuvoBridge;
    const bool plainTemplateIds = channel == ZuvoType::Channel::P_4399;
    const std::string templateId = plainTemplateIds ? data.adId : "templet_" + data.adId;
    const auto init = [&](std::string_view method, const std::string& id,
                          const std::string& openId) {
        bridge.Init(method, id, openId, data.param, data.limit);
    };
    switch (data.adType) {
        case InitAdType::initBanner:
            init("initBanner", data.adId, data.openId);
            break;
        case InitAdType::initInterstitialAd:
            init("initInterstitialAd", data.adId, data.openId);
            break;
        case InitAdType::initInterstitialVideoAd:
            init("initInterstitialAd", "video_" + data.adId, data.openId);
            break;
        case InitAdType::initNativeBanner:
            init("initNativeBanner", "NativeBanner" + data.style + "_" + data.adId, data.openId);
            break;
        case InitAdType::initNativeBannerTemplate:
            init("initNativeBanner", templateId, data.openId);
            break;
        case InitAdType::initNativeInterstitialAd:
            init("initNativeInterstitialAd", "NativeStyle" + data.style + "_" + data.adId,
                 data.openId);
            break;
        case InitAdType::initNativeInterstitialTemplate:
            init("initNativeInterstitialAd", templateId, data.openId);
            break;
        case InitAdType::initRewardVideo:
            init("initRewardVideo", data.adId, data.openId);
            break;
        case InitAdType::initFallsBanner:
            init("initWaterFallBannerAd", data.adId, "");
            break;
        case InitAdType::initFallsInterstitial:
            init("initWaterFallInterstitialAd", data.adId, "");
            break;
        case InitAdType::initFallsRewardVideo:
            init("initWaterFallRewardAd", data.adId, "");
            break;
        case InitAdType::initFallsFloat:
            init("initWaterFallFloatIconAd", data.adId, "");
            break;
        case InitAdType::initFallsPatch:
            init("initWaterFallPatchAd", data.adId, settings_.waterFallPatchId);
            break;
        // Nothing is sent for these kinds, though InitOne still builds their show and close
        // records.
        case InitAdType::initNativePatch:
        case InitAdType::initIcon:
        case InitAdType::initFullVideo:
            break;
    }
}

std::optional<ZuvoShowAD> ZuvoAppAdManager::SearchAdParam(const std::string& key) const {
    for (const ZuvoShowAD& record : showAdList) {
        if (record.key == key) return record;
    }
    return std::nullopt;
}

std::optional<std::int32_t> ZuvoAppAdManager::RequestNumber(const char* what,
                                                            const std::string& param) {
    std::int32_t number = 0;
    const char* end = param.data() + param.size();
    const auto [rest, error] = std::from_chars(param.data(), end, number);
    // The whole text must be a number that fits 32 bits: "12" gives 12, while "12a" stops early
    // and is refused, as are an empty text, a leading space or a plus sign.
    if (error != std::errc() || rest != end || param.empty()) {
        GetScene().Log().Warning(std::string(what) + ": request number \"" + param +
                                 "\" is not a number; ignored");
        return std::nullopt;
    }
    return number;
}

void ZuvoAppAdManager::RewardVideo(const std::string& param) {
    const auto number = RequestNumber("reward completed", param);
    if (!number) return;
    const auto found = rewardCompleteDict.find(*number);
    if (found == rewardCompleteDict.end()) {
        GetScene().Log().Warning("reward completed for request " + param +
                                 ", which waits for none; ignored");
        return;
    }
    // Removed before it runs: a second completion of the same request finds nothing.
    const Action action = std::move(found->second);
    rewardCompleteDict.erase(found);
    // The failure action goes too, so a failure or close reported after the completion does
    // nothing. Both entries are gone before the action runs, so an action that requests the same
    // video again can register under the same number without losing it.
    rewardFailDict.erase(*number);
    if (action) action();
}

// Runs the failure action at most once per registration; a failure nobody waits for is passed over
// without a warning.
void ZuvoAppAdManager::RewardFailVideo(const std::string& param) {
    const auto number = RequestNumber("reward failed", param);
    if (!number) return;
    // The completion stays registered: a late completion of this request still rewards.
    const auto found = rewardFailDict.find(*number);
    if (found == rewardFailDict.end()) return;
    const Action action = std::move(found->second);
    rewardFailDict.erase(found);
    rewardReadyDict[*number] = false;
    if (action) action();
}

// If request 7 completed first, its failure action is already gone and the close does nothing. If
// the close comes first, both entries are dropped, failBack runs, and a later completion of 7 is
// only logged.
void ZuvoAppAdManager::RewardClosed(const std::string& param) {
    const auto number = RequestNumber("reward closed", param);
    if (!number) return;
    // Only a request that waits for failures hears of an early close; for the others the
    // completion stays registered.
    const auto fail = rewardFailDict.find(*number);
    if (fail == rewardFailDict.end() || !rewardCompleteDict.contains(*number)) return;
    const Action action = std::move(fail->second);
    rewardFailDict.erase(fail);
    rewardCompleteDict.erase(*number);
    if (action) action();
}

void ZuvoAppAdManager::RewardIsReady(const std::string& param) {
    if (const auto number = RequestNumber("reward ready", param)) rewardReadyDict[*number] = true;
}

// Plain and native interstitials keep separate maps, so a close of one kind does not answer a
// request of the other under the same number.
void ZuvoAppAdManager::InterstitialClose(const std::string& param) {
    RunClose("interstitial closed", param, interstitialCloseDict, interstitialClosePauseDict);
}

void ZuvoAppAdManager::NativeInterstitialClose(const std::string& param) {
    RunClose("native interstitial closed", param, nativeInterstitialCloseDict,
             nativeInterstitialClosePauseDict);
}

void ZuvoAppAdManager::RunClose(const char* what, const std::string& param,
                                std::map<std::int32_t, Action>& closeDict,
                                std::map<std::int32_t, Action>& pauseDict) {
    const auto number = RequestNumber(what, param);
    if (!number) return;
    const auto close = closeDict.find(*number);
    const auto resume = pauseDict.find(*number);
    // A missing pause alone is normal, since only records with isPause set have one; the warning
    // is for a number with neither entry.
    if (close == closeDict.end() && resume == pauseDict.end()) {
        GetScene().Log().Warning(std::string(what) + " for request " + param +
                                 ", which waits for none; ignored");
        return;
    }
    Action closeAction;
    if (close != closeDict.end()) {
        closeAction = std::move(close->second);
        // Both entries are taken out before either action runs, so a new request made by the close
        // action under the same number keeps what it registers.
        closeDict.erase(close);
    }
    Action resumeAction;
    if (resume != pauseDict.end()) {
        resumeAction = std::move(resume->second);
        pauseDict.erase(resume);
    }
    // The close action runs while the game is still paused. If it shows another pausing
    // advertisement, that one's token is in the set before this pause is released, so the game
    // does not resume between the two.
    if (closeAction) closeAction();
    if (resumeAction) resumeAction();
}

}  // namespace slidefall
