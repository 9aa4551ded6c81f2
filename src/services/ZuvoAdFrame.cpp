// The advertising manager's frame step and banner control, on real time.

#include "engine/Scene.h"
#include "services/ZuvoAppAdManager.h"
#include "services/ZuvoBridge.h"

namespace slidefall {

using ZuvoType::ShowAdType;

// Cool-downs step before refreshes and the banner, so a request made in this frame is judged by
// the time left after it.
void ZuvoAppAdManager::Update() {
    const double delta = GetScene().Clock().UnscaledDeltaTime();
    StepCoolDowns(delta);
    // Set again in each paused frame, so a time scale written by other code meanwhile does not
    // restart the game.
    if (isPause) GetScene().Clock().SetTimeScale(0.0);
    StepRefreshes(delta);
    StepBanner(delta);
}

void ZuvoAppAdManager::StepCoolDowns(double delta) {
    // Clamped at zero, which PassCoolDown takes as over: 0.3 left and a step of 0.5 give 0, not
    // -0.2.
    for (auto& [key, left] : CDTimePool) left = left > delta ? left - delta : 0.0;
}

void ZuvoAppAdManager::StepRefreshes(double delta) {
    dueRefreshes_.clear();
    for (auto& [key, left] : adRefreshPool) {
        left -= delta;
        if (left > 0.0) continue;
        const auto pooled = adParamPool.find(key);
        left = pooled != adParamPool.end() ? pooled->second.refreshTime : 0.0;
        dueRefreshes_.push_back(key);
    }
    if (channel == ZuvoType::Channel::NONE) return;
    // A request may stop refreshes (removeKey), so they are made once the walk is over.
    for (const std::string& key : dueRefreshes_) ShowAD(key, nullptr);
}

// The repeat goes straight to RequestAd, past the first-time lock, the interval and the delay;
// only the cool-down can still hold it back.
void ZuvoAppAdManager::StepBanner(double delta) {
    timer += delta;
    if (!isRefresh || timer < setBannerIntervalTime) return;
    timer = 0.0;
    if (ShowBannerAble.second && bannerParam) RequestAd(*bannerParam, bannerParam->param, nullptr);
}

void ZuvoAppAdManager::SetShowBannerAble(const std::string& key, bool show) {
    ShowBannerAble = {key, show};
    if (!isRefresh) return;
    std::optional<ZuvoShowAD> record = SearchAdParam(key);
    if (!record) return;
    if (!show) {
        CloseShownBanner();
        return;
    }
    timer = 0.0;
    // The old banner must be closed before bannerParam is replaced, because its kind and request
    // number are read from there.
    CloseShownBanner();
    bannerParam = std::move(record);
    RequestAd(*bannerParam, bannerParam->param, nullptr);
}

// Clearing bannerParam makes a second close do nothing and stops StepBanner from requesting the
// banner again.
void ZuvoAppAdManager::CloseShownBanner() {
    if (!bannerParam) return;
    const ShowAdType kind = bannerParam->showAdType;
    const bool native =
        kind == ShowAdType::showNativeBanner || kind == ShowAdType::showNativeBannerTemplate;
    const char* method = native                                ? "closeNativeBanner"
                         : kind == ShowAdType::showFallsBanner ? "closeWaterFallBannerAd"
                                                               : "closeBanner";
    zuvoBridge->Show(method, bannerParam->param);
    bannerParam.reset();
}

void ZuvoAppAdManager::OnSceneLoaded(const std::string& sceneName) {
    if (!isRefresh) return;
    for (const ZuvoShowAD& banner : sceneBanners) {
        if (banner.sceneName == sceneName) SetShowBannerAble(banner.key, true);
    }
}

}  // namespace slidefall
