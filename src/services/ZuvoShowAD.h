#pragma once

#include <cstdint>
#include <string>

#include "services/AdData.h"
#include "services/ZuvoType.h"

namespace slidefall {

// One show or close request of a key, built from its record with the record's schedule.
struct ZuvoShowAD : AdSchedule {
    ZuvoType::ShowAdType showAdType = ZuvoType::ShowAdType::showBanner;
    std::string key;
    std::int32_t param = 0;
    bool isClose = false;
};

// The show (isShow) or close record of an advertisement record: the call its kind makes and the
// record's scheduling values. A close record of a refreshing record stops that refresh.
ZuvoShowAD CreateZuvoShowAD(const AdData& data, bool isShow);

}  // namespace slidefall
