#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>

namespace slidefall {

// A stored counter that stops at the 32-bit limits instead of overflowing: one read back from an
// old or damaged save may already sit at the limit. Reads as a plain int32.
class Count {
public:
    constexpr Count(std::int32_t value = 0) : value_(value) {}
    constexpr operator std::int32_t() const { return value_; }

    constexpr Count& operator+=(std::int64_t amount) {
        value_ = static_cast<std::int32_t>(std::clamp(value_ + Bounded(amount), kMin, kMax));
        return *this;
    }
    constexpr Count& operator++() { return *this += 1; }
    constexpr Count& operator--() { return *this += -1; }

private:
    static constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Any step beyond twice the range saturates the same way, and the sum stays within 64 bits.
    static constexpr std::int64_t Bounded(std::int64_t amount) {
        return std::clamp(amount, 2 * kMin, 2 * kMax);
    }

    std::int32_t value_;
};

void to_json(nlohmann::json& json, Count count);

}  // namespace slidefall
