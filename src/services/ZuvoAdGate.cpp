// The request gate of the advertising manager: from a key to a call of the activity, or nothing.

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/ZuvoAppAdManager.h"
#include "services/ZuvoBridge.h"

namespace slidefall {

using ZuvoType::ShowAdType;

// A request passes from here to ShowAdData, then PassFirstAndInterval, RequestLater, RequestAd
// with its cool-down, and Dispatch, which calls the bridge. Periodic refreshes enter here as well,
// so they meet the same locks as a request from the game.
void ZuvoAppAdManager::ShowAD(const std::string& key, Action callBack, Action failBack) {
    if (channel == ZuvoType::Channel::NONE) {
        if (callBack) callBack();
        return;
    }
    if (showAdList.empty()) {
        WithoutRecords(key, std::move(callBack), std::move(failBack));
        return;
    }
    if (failBack) {
        // Registered under the request number the key's record will use, before the request:
        // a failure that answers at once finds it.
        const auto pooled = adParamPool.find(key);
        // ShowAdData works on the pooled record once there is one, so the number is taken from the
        // same place; before that, both read the first record of the key in showAdList.
        const std::optional<ZuvoShowAD> found =
            pooled != adParamPool.end() ? std::optional(pooled->second) : SearchAdParam(key);
        if (!found) {
            Log("error!!!!! the key is null");
            failBack();
            return;
        }
        // An action still waiting under this number is replaced.
        rewardFailDict[found->param] = std::move(failBack);
    }
    ShowAdData(key, std::move(callBack));
}

void ZuvoAppAdManager::WithoutRecords(const std::string& key, Action callBack, Action failBack) {
    GetScene().Log().Warning("no advertisement records for channel " +
                             std::string(ChannelName(channel)) + ": \"" + key + "\" not shown");
    // With no records to tell the kind of advertisement, the settings' list of reward keys
    // decides: a key on it shows the toast and fails, and any other key runs callBack.
    const auto& rewards = settings_.rewardKeys;
    if (std::find(rewards.begin(), rewards.end(), key) != rewards.end()) {
        ShowToast(zuvoBridge->FailedToastText());
        if (failBack) failBack();
        return;
    }
    if (callBack) callBack();
}

// The first request of a key copies its record into adParamPool. That copy carries the key's state
// from then on: isFirst, isInterval and isCD are changed there, while showAdList keeps the values
// it was built with.
void ZuvoAppAdManager::ShowAdData(const std::string& key, Action callBack) {
    auto pooled = adParamPool.find(key);
    if (pooled == adParamPool.end()) {
        std::optional<ZuvoShowAD> found = SearchAdParam(key);
        if (!found) {
            Log("error!!!!! the key is null");
            return;
        }
        pooled = adParamPool.emplace(key, std::move(*found)).first;
    }
    ZuvoShowAD& record = pooled->second;
    // A close request skips the locks, the delay and the cool-down, and starts no refresh.
    if (record.isClose) {
        RequestAd(record, record.param, std::move(callBack));
        return;
    }
    // The countdown starts with the first request, even one the lock below swallows. A key already
    // counting is left alone, so requests in between do not put its refresh off.
    if (record.isRefresh && !adRefreshPool.contains(key)) adRefreshPool[key] = record.refreshTime;
    if (!PassFirstAndInterval(record)) return;
    RequestLater(record, std::move(callBack));
    // The count starts again after each request that passed the interval, even if the cool-down
    // then refuses it or a delay still holds it.
    if (record.isInterval || intervalPool.contains(key)) intervalPool[key] = record.interval;
}

// With interval 3 and isFirst false at the start, request 1 meets the lock and leaves a count of
// 2, requests 2 and 3 bring it to 0, and request 4 passes. ShowAdData then sets the count to 3, so
// requests 5 to 7 are held and request 8 passes.
bool ZuvoAppAdManager::PassFirstAndInterval(ZuvoShowAD& record) {
    const std::string& key = record.key;
    // isFirst false means that the first request is still to be swallowed; setting it here makes
    // the lock hold only once.
    if (!record.isFirst) {
        Log("lock for first");
        record.isFirst = true;
        if (record.isInterval) {
            Log("lock!!! , number of intervals - 1.");
            if (!intervalPool.contains(key)) intervalPool[key] = record.interval - 1;
        }
        if (record.isCD) {
            Log("lock!!!，open timekeeper");
            // The swallowed request starts the cool-down too: with a CDTime of 60, a request 20
            // seconds later finds 40 left and is refused by PassCoolDown.
            CDTimePool[key] = record.CDTime;
        }
        return false;
    }
    if (!record.isInterval) return true;
    const auto count = intervalPool.find(key);
    // No count exists before the first request of a record that starts with isFirst set, so that
    // request passes at once.
    if (count == intervalPool.end()) return true;
    if (count->second > 0) {
        Log("lock!!! , number of intervals - 1.");
        --count->second;
        return false;
    }
    Log("unlock!!! , show advertisement.");
    // The count of an interval that stopped stays, so the request below still resets it.
    if (record.stopInterval) record.isInterval = false;
    return true;
}

// The cool-down is checked in RequestAd, so for a delayed request it is judged when the delay
// ends, not when the request was made.
void ZuvoAppAdManager::RequestLater(ZuvoShowAD& record, Action callBack) {
    if (!record.isDealyTime || record.delayTime <= 0) {
        RequestAd(record, record.param, std::move(callBack));
        return;
    }
    // The request takes the key's record as it stands when the delay is over.
    GetScene().Delays().After(
        *this, record.delayTime,
        [this, key = record.key, callBack = std::move(callBack)]() mutable {
            const auto pooled = adParamPool.find(key);
            if (pooled != adParamPool.end()) {
                RequestAd(pooled->second, pooled->second.param, std::move(callBack));
            }
        },
        TimeKind::Game);
}

void ZuvoAppAdManager::RequestAd(ZuvoShowAD& record, std::int32_t param, Action callBack) {
    if (!record.isClose && !PassCoolDown(record)) return;
    // Reached only by a close request or one the cool-down let through; a refused request leaves
    // the refresh of removeKey running.
    if (record.isRemoveKey) adRefreshPool.erase(record.removeKey);
    Dispatch(record, param, std::move(callBack));
}

// Letting a request through also starts the next cool-down. The time is kept by key, so the
// banner's own copy of a record shares it with the pooled record.
bool ZuvoAppAdManager::PassCoolDown(ZuvoShowAD& record) {
    if (!record.isCD) return true;
    const auto left = CDTimePool.find(record.key);
    if (left != CDTimePool.end() && left->second > 0.0) {
        Log("存在间隔剩余间隔" + std::to_string(std::lround(left->second)) + "秒");
        return false;
    }
    Log("无间隔 ，弹出 ，开始计时");
    CDTimePool[record.key] = record.CDTime;
    // With stopCDTime the cool-down ends for good at the first request let through: the time just
    // stored is no longer looked at, because isCD is tested first.
    if (record.stopCDTime) record.isCD = false;
    return true;
}

// Picks the activity's method from the kind of record. Only interstitials and reward videos keep
// callBack, under the request number, for the bridge's event to find; for the other kinds it is
// dropped without running.
void ZuvoAppAdManager::Dispatch(const ZuvoShowAD& record, std::int32_t param, Action callBack) {
    ZuvoBridge& bridge = *zuvoBridge;
    const bool show = !record.isClose;
    switch (record.showAdType) {
        case ShowAdType::showBanner:
            bridge.Show("showBanner", param);
            break;
        case ShowAdType::closeBanner:
            bridge.Show("closeBanner", param);
            break;
        case ShowAdType::showNativeBanner:
        case ShowAdType::showNativeBannerTemplate:
            bridge.Show("showNativeBanner", param);
            break;
        case ShowAdType::closeNativeBanner:
        case ShowAdType::closeNativeBannerTemplate:
            bridge.Show("closeNativeBanner", param);
            break;
        case ShowAdType::showInterstitialAd:
        case ShowAdType::showInterstitialVideoAd:
            if (!show) break;
            // Must come before the call below, so that a close arriving during it finds both the
            // action and the pause.
            RegisterClose(interstitialCloseDict, interstitialClosePauseDict, record, param,
                          std::move(callBack));
            bridge.Show("showInterstitialAd", param);
            break;
        case ShowAdType::showRewardVideo:
        case ShowAdType::showFallsRewardVideo: {
            const bool waterfall = record.showAdType == ShowAdType::showFallsRewardVideo;
            if (!show && !waterfall) break;
            // Registered first, so an answer that arrives at once finds it.
            rewardCompleteDict[param] = std::move(callBack);
            bridge.Show(waterfall ? "showWaterFallRewardAd" : "showRewardVideo", param);
            break;
        }
        case ShowAdType::showNativeInterstitialAd:
        case ShowAdType::showNativeInterstitialTemplate:
        case ShowAdType::showFallsInterstitial: {
            const bool waterfall = record.showAdType == ShowAdType::showFallsInterstitial;
            if (!show && !waterfall) break;
            RegisterClose(nativeInterstitialCloseDict, nativeInterstitialClosePauseDict, record,
                          param, std::move(callBack));
            bridge.Show(waterfall ? "showWaterFallInterstitialAd" : "showNativeInterstitialAd",
                        param);
            break;
        }
        case ShowAdType::showFullVideo:
            if (show) bridge.Show("showFullVideo", param);
            break;
        case ShowAdType::showFallsBanner:
            bridge.Show("showWaterFallBannerAd", param);
            break;
        case ShowAdType::closeFallsBanner:
            bridge.Show("closeWaterFallBannerAd", param);
            break;
        case ShowAdType::showFallsFloat:
            bridge.Show("showWaterFallFloatIconAd", param);
            break;
        case ShowAdType::closeFallsFloat:
            bridge.Show("closeWaterFallFloatIconAd", param);
            break;
        case ShowAdType::showFallsPatch:
            bridge.Show("showWaterFallPatchAd", param);
            break;
        case ShowAdType::closeFallsPatch:
            bridge.Show("closeWaterFallPatchAd", param);
            break;
        default:
            break;
    }
}

// Stores what the close of this request number has to run: the caller's action in closeDict,
// replacing one still waiting, and the release of the pause in pauseDict.
void ZuvoAppAdManager::RegisterClose(std::map<std::int32_t, Action>& closeDict,
                                     std::map<std::int32_t, Action>& pauseDict,
                                     const ZuvoShowAD& record, std::int32_t param,
                                     Action callBack) {
    closeDict[param] = std::move(callBack);
    // The game pauses only now that an advertisement is really shown.
    Action resume = record.isPause ? BeginPause() : Action();
    Action earlier;
    if (const auto found = pauseDict.find(param); found != pauseDict.end()) {
        earlier = std::move(found->second);
        pauseDict.erase(found);
    }
    // One close answers both requests: the new pause takes over from the earlier one, or the
    // earlier one is kept for that close.
    if (resume) {
        pauseDict[param] = std::move(resume);
        // Released only after the new pause has begun, so pauseTokens_ is not empty in between and
        // the game does not run for a moment. With token 1 waiting and token 2 new, this removes 1
        // and the game stays paused until 2 goes.
        if (earlier) earlier();
    } else if (earlier) {
        pauseDict[param] = std::move(earlier);
    }
}

ZuvoAppAdManager::Action ZuvoAppAdManager::BeginPause() {
    GameClock& clock = GetScene().Clock();
    // Saved only for the first pause; during a later one the clock already stands at 0, and saving
    // that would leave the game stopped after the last close.
    if (pauseTokens_.empty()) scaleBeforePause_ = clock.TimeScale();
    const std::uint64_t token = ++lastPauseToken_;
    pauseTokens_.insert(token);
    isPause = true;
    clock.SetTimeScale(0.0);
    Log("game pause");
    // The action captures this, so it must not run after the manager is gone. Running it twice
    // does no harm: the second time its token is no longer in the set.
    return [this, token] { EndPause(token); };
}

void ZuvoAppAdManager::EndPause(std::uint64_t token) {
    // Of tokens 1 and 2, ending 1 changes nothing since 2 remains; ending 2 empties the set and
    // the game resumes.
    if (pauseTokens_.erase(token) == 0 || !pauseTokens_.empty()) return;
    // Must be cleared along with restoring the scale, or the next Update would set it to 0 again.
    isPause = false;
    GetScene().Clock().SetTimeScale(scaleBeforePause_);
    Log("game resum : timeScale = " + std::to_string(scaleBeforePause_));
}

}  // namespace slidefall
