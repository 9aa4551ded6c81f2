#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace slidefall {

class Component;
class ManagerAudio;

// Rewarded videos by key, as the advertising bridge shows them: completed runs when the video
// was watched through, failed when it failed, was closed early or has no record. Either may
// never come.
class RewardVideos {
public:
    virtual ~RewardVideos() = default;
    virtual void ShowRewardVideo(const std::string& key, std::function<void()> completed,
                                 std::function<void()> failed) = 0;
};

// The game-side reward facade of the props. Asking for a reward pauses the music, remembers which
// reward was asked for and asks the bridge for the video under that reward's key; the answer
// (or, after kRewardTimeout seconds of real time without one, a failure) is handed to the result
// action once, and the music plays on. No interstitial is ever offered through it.
class ManagerAd {
public:
    // The rewards of the two props.
    static constexpr std::int32_t kB421 = 2;
    static constexpr std::int32_t kB43221 = 3;
    static constexpr double kRewardTimeout = 30.0;

    using Result = std::function<void(std::int32_t playType, bool success)>;

    explicit ManagerAd(ManagerAudio& audio) : audio_(audio) {}

    // Scene set-up calls it; there is nothing to prepare.
    void InitData() {}
    // The videos come from `videos`; the timeout is a real-time delay owned by `timerOwner`; every
    // answer goes to `result`. Until this is called every reward fails at once.
    void Bind(RewardVideos& videos, Component& timerOwner, Result result);
    bool HaveRewardAd() const { return true; }
    void PlayRewardAd(std::int32_t playType);
    bool HaveInterstitialAd(bool /*isRestart*/) const { return false; }
    void PlayInterstitialAd(std::int32_t playType);

    // The reward last asked for (0: none yet).
    std::int32_t RewardVideoPlayType() const { return _rewardVideoPlayType; }
    // Whether a reward was asked for and has not been answered yet.
    bool RewardPending() const { return _pending != 0; }
    // The bridge's key of a reward ("b421", "b43221"); empty for any other.
    static std::string RewardKey(std::int32_t playType);

private:
    void Answer(std::uint64_t request, bool success);

    ManagerAudio& audio_;
    RewardVideos* videos_ = nullptr;
    Component* timerOwner_ = nullptr;
    Result result_;
    std::int32_t _rewardVideoPlayType = 0;
    // The request waiting for its answer (0: none); answers to any other are stale.
    std::uint64_t _pending = 0;
    std::uint64_t _lastRequest = 0;
    // Lives as long as this facade: an answer arriving after it has gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace slidefall
