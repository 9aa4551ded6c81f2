#include "engine/SystemClock.h"

#include <chrono>
#include <ctime>

namespace slidefall {

std::int64_t SystemClock::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int32_t SystemClock::LocalOffsetSeconds(std::int64_t utcMs) const {
    // Whole seconds, rounded down, so an instant just before the epoch keeps its own offset.
    const std::int64_t seconds = utcMs >= 0 ? utcMs / 1000 : -((-utcMs + 999) / 1000);
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return 0;
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

}  // namespace slidefall
