/*
 * Turns each reward request into exactly one numbered wait: PlayRewardAd pauses the music and
 * hands the same number to the timeout and to both video callbacks, and Answer accepts the first
 * reply that still matches _pending. A newer request takes over _pending, so replies to the older
 * one are dropped.
 */
#include "manager/ManagerAd.h"

#include <utility>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "manager/ManagerAudio.h"

namespace slidefall {

void ManagerAd::Bind(RewardVideos& videos, Component& timerOwner, Result result) {
    videos_ = &videos;
    timerOwner_ = &timerOwner;
    result_ = std::move(result);
}

std::string ManagerAd::RewardKey(std::int32_t playType) {
    if (playType == kB421) return "b421";
    if (playType == kB43221) return "b43221";
    return {};
}

void ManagerAd::PlayRewardAd(std::int32_t playType) {
    audio_.PauseBgm();
    _rewardVideoPlayType = playType;
    const std::uint64_t request = ++_lastRequest;
    _pending = request;
    const std::string key = RewardKey(playType);
    if (videos_ == nullptr || key.empty()) {
        Answer(request, false);
        return;
    }
    // The number is captured by value, so a late callback still names its own request. The weak
    // pointer is tested before this is touched.
    const auto answer = [this, request, alive = std::weak_ptr<bool>(alive_)](bool success) {
        if (!alive.expired()) Answer(request, success);
    };
    // The timer first: a video that answers at once ends the request before it is due.
    timerOwner_->GetScene().Delays().After(
        *timerOwner_, kRewardTimeout, [answer] { answer(false); }, TimeKind::Unscaled);
    videos_->ShowRewardVideo(
        key, [answer] { answer(true); }, [answer] { answer(false); });
}

void ManagerAd::PlayInterstitialAd(std::int32_t /*playType*/) {
    audio_.PauseBgm();
}

void ManagerAd::Answer(std::uint64_t request, bool success) {
    if (request != _pending) return;
    // Cleared before the result action runs, so a new request made inside that action keeps its
    // own number.
    _pending = 0;
    audio_.ResumeBgm();
    if (result_) result_(_rewardVideoPlayType, success);
}

}  // namespace slidefall
