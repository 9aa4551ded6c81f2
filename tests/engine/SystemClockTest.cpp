/*
 * Checks the clock's time against the C++ system clock, and its local offset from UTC under a time
 * zone set for the test. The zone lives in the process's TZ variable, so a scoped object puts the
 * old value back at the end.
 */
#include "engine/SystemClock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace slidefall {
namespace {

// Switches the process's time zone for one test.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // Copied to a string before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read the changed TZ.
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST(SystemClockTest, NowIsTheWallClockInMilliseconds) {
    const SystemClock clock;
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const std::int64_t now = clock.NowMs();
    EXPECT_GE(now, before);
    // A minute of slack, so a slow machine still passes.
    EXPECT_LT(now - before, 60'000);
}

TEST(SystemClockTest, OffsetFollowsTheTimeZoneAndItsSummerTime) {
    // Central European rules written out, so no time-zone database is needed.
    const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const SystemClock clock;
    constexpr std::int64_t kJanuary2026 = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
    constexpr std::int64_t kJuly2026 = 1'782'864'000'000;     // 2026-07-01 00:00 UTC
    EXPECT_EQ(clock.LocalOffsetSeconds(kJanuary2026), 3600);
    EXPECT_EQ(clock.LocalOffsetSeconds(kJuly2026), 7200);
    // By the rule above, January 1970 is winter: 3600.
    EXPECT_EQ(clock.LocalOffsetSeconds(0), 3600);
}

}  // namespace
}  // namespace slidefall
