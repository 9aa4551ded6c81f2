#pragma once

#include <cstdint>

#include "models/Clock.h"

namespace slidefall {

// The device's wall clock and time zone, for the login days of the player profile.
class SystemClock final : public Clock {
public:
    std::int64_t NowMs() const override;
    std::int32_t LocalOffsetSeconds(std::int64_t utcMs) const override;
};

}  // namespace slidefall
