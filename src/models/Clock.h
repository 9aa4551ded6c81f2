#pragma once

#include <cstdint>

namespace slidefall {

// Wall-clock time as the rules core sees it. The real clock lives in the engine; tests and the
// simulator use FixedClock, so calendar logic never depends on when a test runs.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1 January 1970, 00:00 UTC.
    virtual std::int64_t NowMs() const = 0;
    // Local time minus UTC, in seconds, at the given instant (daylight saving shifts it).
    virtual std::int32_t LocalOffsetSeconds(std::int64_t utcMs) const = 0;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(std::int64_t nowMs = 0, std::int32_t offsetSeconds = 0)
        : nowMs_(nowMs), offsetSeconds_(offsetSeconds) {}

    std::int64_t NowMs() const override { return nowMs_; }
    std::int32_t LocalOffsetSeconds(std::int64_t) const override { return offsetSeconds_; }

    void Set(std::int64_t nowMs) { nowMs_ = nowMs; }
    void Advance(std::int64_t ms) { nowMs_ += ms; }
    void SetOffset(std::int32_t offsetSeconds) { offsetSeconds_ = offsetSeconds; }

private:
    std::int64_t nowMs_;
    std::int32_t offsetSeconds_;
};

}  // namespace slidefall
