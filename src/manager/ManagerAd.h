#pragma once

#include <cstdint>

namespace slidefall {

class ManagerAudio;

// The game-side reward facade of the props: it does not reach the advertising bridge. Asking for
// a reward pauses the music and remembers which reward was asked for; nothing calls back, and
// no interstitial is ever offered.
class ManagerAd {
public:
    explicit ManagerAd(ManagerAudio& audio) : audio_(audio) {}

    // Scene set-up calls it; there is nothing to prepare.
    void InitData() {}
    bool HaveRewardAd() const { return true; }
    void PlayRewardAd(std::int32_t playType);
    bool HaveInterstitialAd(bool /*isRestart*/) const { return false; }
    void PlayInterstitialAd(std::int32_t playType);

    // The reward last asked for (0: none yet).
    std::int32_t RewardVideoPlayType() const { return _rewardVideoPlayType; }

private:
    ManagerAudio& audio_;
    std::int32_t _rewardVideoPlayType = 0;
};

}  // namespace slidefall
