#include "models/Tools.h"

#include <cmath>

namespace slidefall {

namespace {

constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

Tools::Tools(std::uint64_t seed, const Clock& clock)
    : _ownedRan(std::make_unique<SeededRandom>(seed, kRulesStream)),
      _ownedCosmeticRan(std::make_unique<SeededRandom>(seed, kCosmeticStream)),
      _ran(*_ownedRan),
      _cosmeticRan(*_ownedCosmeticRan),
      _clock(clock) {}

Tools::Tools(RandomSource& ran, RandomSource& cosmeticRan, const Clock& clock)
    : _ran(ran), _cosmeticRan(cosmeticRan), _clock(clock) {}

std::int32_t Tools::ChinaRound(float d) {
    const double rounded = std::round(static_cast<double>(d));
    if (std::isnan(rounded)) return 0;
    if (rounded >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (rounded <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<std::int32_t>(rounded);
}

std::string Tools::NumToStandard(std::int64_t num) {
    // Work on the magnitude as unsigned so the most negative value has one too.
    std::uint64_t magnitude =
        num < 0 ? 0 - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
    std::string reversed;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) reversed.push_back(',');
        reversed.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (num < 0) reversed.push_back('-');
    return std::string(reversed.rbegin(), reversed.rend());
}

bool Tools::IsToday(std::int64_t timeStamp) const {
    // A stamp this far out is corrupt data and never today; it would overflow the shift below.
    constexpr std::int64_t kFarOut = INT64_MAX / 4;
    if (timeStamp > kFarOut || timeStamp < -kFarOut) return false;
    // Each instant is shifted by its own local offset, so a stamp taken just after midnight in
    // summer time still counts for that day.
    const auto localDay = [this](std::int64_t utcMs) {
        const std::int64_t localMs = utcMs + std::int64_t{_clock.LocalOffsetSeconds(utcMs)} * 1000;
        return FloorDiv(localMs, kMsPerDay);
    };
    return localDay(_clock.NowMs()) == localDay(timeStamp);
}

void Tools::DoVibrator(std::int32_t /*time*/, std::int32_t /*amplitude*/) const {}

}  // namespace slidefall
