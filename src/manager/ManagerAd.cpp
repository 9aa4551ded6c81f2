#include "manager/ManagerAd.h"

#include "manager/ManagerAudio.h"

namespace slidefall {

void ManagerAd::PlayRewardAd(std::int32_t playType) {
    audio_.PauseBgm();
    _rewardVideoPlayType = playType;
}

void ManagerAd::PlayInterstitialAd(std::int32_t /*playType*/) {
    audio_.PauseBgm();
}

}  // namespace slidefall
