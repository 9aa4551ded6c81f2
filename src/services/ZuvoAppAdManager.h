#pragma once

// The advertisement records of the channel and the gate every request goes through: first-time
// lock, interval counting, cool-down, delay, periodic refresh, scene banners and the game pause
// while an interstitial shows. Completions come back from the bridge by request number and run
// the caller's action once. Lives on a node of its own for the whole run; its frame step runs on
// real time, its delays on game time.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "services/AdData.h"
#include "services/ZuvoShowAD.h"

namespace slidefall {

class ZuvoBridge;
class ZuvoTools;

class ZuvoAppAdManager final : public ComponentOf<ZuvoAppAdManager> {
public:
    static constexpr const char* kNodeName = "ZuvoAppAdMananger";
    static constexpr int kToastFontSize = 70;

    using Action = std::function<void()>;

    ZuvoAppAdManager(const ZuvoAppAdEditor& settings, ZuvoBridge& bridge);
    ZuvoAppAdManager(const ZuvoAppAdManager& other);
    ~ZuvoAppAdManager() override;

    ZuvoType::Channel GetChannel() const { return channel; }
    // Loads the channel's records: initialises each placement once and builds its show and close
    // records.
    void InitAdParam(const std::vector<AdData>& records);
    // Sends every placement's init call again, as it was first sent but with what the bridge
    // now passes on (the player's changed consent).
    void InitAgain();
    // The request gate. callBack runs once, on the main thread, when an interstitial of the key
    // closes or a reward video of the key completes; at once without a channel. failBack (may be
    // empty) runs instead when a reward video of the key fails, is closed before it completes, or
    // has no record; a request the gate holds back answers neither.
    void ShowAD(const std::string& key, Action callBack, Action failBack = {});
    // Marks the banner of the key as wanted (shown now and at every refresh) or not (closed).
    void SetShowBannerAble(const std::string& key, bool show);
    // The banners made wanted by the scene of this name.
    void OnSceneLoaded(const std::string& sceneName);
    // Toasts wait here until the tools canvas exists.
    void ShowToast(const std::string& msg);
    void SetTools(ZuvoTools* tools);

    bool IsPaused() const { return isPause; }
    const std::vector<ZuvoShowAD>& ShowAdList() const { return showAdList; }
    const std::map<std::string, ZuvoType::Ads, std::less<>>& AdInitPool() const {
        return adInitPool;
    }
    // A fresh copy of the first record of the key.
    std::optional<ZuvoShowAD> SearchAdParam(const std::string& key) const;

protected:
    void Update() override;

private:
    void Log(const std::string& message);
    void Subscribe();
    void InitOne(AdData data);
    void SendInit(const AdData& data);
    void ShowAdData(const std::string& key, Action callBack);
    // No record at all for the channel: the game goes on as if each advertisement had closed,
    // and a reward reports its failure.
    void WithoutRecords(const std::string& key, Action callBack, Action failBack);
    // False when the first-time lock or the interval swallows the request.
    bool PassFirstAndInterval(ZuvoShowAD& record);
    void RequestLater(ZuvoShowAD& record, Action callBack);
    void RequestAd(ZuvoShowAD& record, std::int32_t param, Action callBack);
    bool PassCoolDown(ZuvoShowAD& record);
    void Dispatch(const ZuvoShowAD& record, std::int32_t param, Action callBack);
    void RegisterClose(std::map<std::int32_t, Action>& closeDict,
                       std::map<std::int32_t, Action>& pauseDict, const ZuvoShowAD& record,
                       std::int32_t param, Action callBack);
    // A pause held until the returned action runs.
    Action BeginPause();
    void EndPause(std::uint64_t token);
    void CloseShownBanner();
    void StepCoolDowns(double delta);
    void StepRefreshes(double delta);
    void StepBanner(double delta);

    // The bridge's events.
    void RewardVideo(const std::string& param);
    void RewardFailVideo(const std::string& param);
    void RewardClosed(const std::string& param);
    void RewardIsReady(const std::string& param);
    void InterstitialClose(const std::string& param);
    void NativeInterstitialClose(const std::string& param);
    void RunClose(const char* what, const std::string& param,
                  std::map<std::int32_t, Action>& closeDict,
                  std::map<std::int32_t, Action>& pauseDict);
    std::optional<std::int32_t> RequestNumber(const char* what, const std::string& param);

    ZuvoAppAdEditor settings_;
    ZuvoBridge* zuvoBridge;
    // Only the manager made for the run answers the bridge, not a copy.
    bool subscribed_ = false;
    ZuvoTools* zuvoToolsObj = nullptr;
    ZuvoType::Channel channel;
    bool isRefresh;
    double setBannerIntervalTime;
    bool isLog;

    std::vector<AdData> adParam;
    // The places in adParam of the records whose init call was sent.
    std::vector<std::size_t> sentInits_;
    std::vector<ZuvoShowAD> showAdList;
    std::vector<ZuvoShowAD> sceneBanners;
    std::map<std::string, ZuvoShowAD, std::less<>> adParamPool;
    std::map<std::string, ZuvoType::Ads, std::less<>> adInitPool;
    std::map<std::string, std::int32_t, std::less<>> intervalPool;
    std::map<std::string, double, std::less<>> CDTimePool;
    std::map<std::string, double, std::less<>> adRefreshPool;
    std::map<std::int32_t, Action> rewardCompleteDict;
    std::map<std::int32_t, Action> rewardFailDict;
    std::map<std::int32_t, bool> rewardReadyDict;
    std::map<std::int32_t, Action> interstitialCloseDict;
    std::map<std::int32_t, Action> interstitialClosePauseDict;
    std::map<std::int32_t, Action> nativeInterstitialCloseDict;
    std::map<std::int32_t, Action> nativeInterstitialClosePauseDict;

    double timer = 0.0;
    std::optional<ZuvoShowAD> bannerParam;
    std::pair<std::string, bool> ShowBannerAble{"", false};
    bool isPause = false;
    // One token per paused advertisement still on show, and the time scale from before the first
    // of them: the game resumes when the last one closes.
    std::set<std::uint64_t> pauseTokens_;
    std::uint64_t lastPauseToken_ = 0;
    double scaleBeforePause_ = 1.0;
    std::vector<std::string> msgArr;
    std::vector<std::string> dueRefreshes_;
};

}  // namespace slidefall
