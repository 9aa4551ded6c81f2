#pragma once

#include <cstdint>
#include <string>

#include "services/AdData.h"
#include "services/ZuvoType.h"

namespace slidefall {

// One show or close request of a key, built from its record; the gate keeps one copy per key and
// changes it (isFirst, isInterval, isCD) as requests go by.
struct ZuvoShowAD {
    ZuvoType::ShowAdType showAdType = ZuvoType::ShowAdType::showBanner;
    std::string key;
    bool isFirst = true;
    bool isInterval = false;
    std::int32_t interval = 0;
    bool stopInterval = false;
    std::int32_t param = 0;
    bool isPause = false;
    bool isCD = false;
    std::int32_t CDTime = 0;
    bool stopCDTime = false;
    bool isDealyTime = false;
    std::int32_t delayTime = 0;
    bool isRefresh = false;
    std::int32_t refreshTime = 0;
    bool isRemoveKey = false;
    std::string removeKey;
    bool isBannerRefreshForScene = false;
    std::string sceneName;
    bool isClose = false;
};

// The show (isShow) or close record of an advertisement record: the call its kind makes and the
// record's scheduling values. A close record of a refreshing record stops that refresh.
ZuvoShowAD CreateZuvoShowAD(const AdData& data, bool isShow);

}  // namespace slidefall
