#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "models/Clock.h"
#include "models/RandomSource.h"

namespace slidefall {

// Random draws, rounding, number formats and the same-day test shared by the rules and the screens.
// Two streams: Ran for every decision that changes the board or the score, CosmeticRan for what
// only shows or sounds, so animation never shifts the rows a seed produces.
class Tools {
public:
    // The stream numbers of a game seed's two streams (see SeededRandom).
    static constexpr std::uint32_t kRulesStream = 0;
    static constexpr std::uint32_t kCosmeticStream = 1;

    // Both streams derived from one game seed.
    Tools(std::uint64_t seed, const Clock& clock);
    // Streams supplied by the caller (replays, scripted tests). They must outlive this object.
    Tools(RandomSource& ran, RandomSource& cosmeticRan, const Clock& clock);
    Tools(const Tools&) = delete;
    Tools& operator=(const Tools&) = delete;

    RandomSource& Ran() { return _ran; }
    RandomSource& CosmeticRan() { return _cosmeticRan; }

    // Uniform over min..max, both included, from the rules stream.
    std::int32_t GetNumFromRange(std::int32_t min, std::int32_t max) {
        return _ran.NumFromRange(min, max);
    }
    std::int32_t GetCosmeticNumFromRange(std::int32_t min, std::int32_t max) {
        return _cosmeticRan.NumFromRange(min, max);
    }

    // Widens to double before rounding half away from zero, so 6/11*100 in single precision gives
    // 55 as the percentage tables expect. NaN gives 0; values beyond the int range saturate.
    static std::int32_t ChinaRound(float d);

    // Digits grouped by three with commas, whatever the locale: labels are parsed back by
    // stripping the commas.
    static std::string NumToStandard(std::int64_t num);

    // Whether a UTC millisecond stamp falls on the clock's current local date.
    bool IsToday(std::int64_t timeStamp) const;

    // A new list with the elements in random order; every order is equally likely. The shuffle has
    // its own generator, seeded from the rules stream so a game seed reproduces it.
    template <class T>
    std::vector<T> RandomSortList(const std::vector<T>& listT) {
        std::vector<T> result;
        RandomSortList(listT, result);
        return result;
    }
    // As RandomSortList, into result, whose room is kept for a caller that shuffles again and
    // again. The same draws, so both forms give the same order.
    template <class T>
    void RandomSortList(const std::vector<T>& listT, std::vector<T>& result) {
        QuickRandom order(static_cast<std::uint32_t>(_ran.NumFromRange(INT32_MIN, INT32_MAX)));
        result.clear();
        result.reserve(listT.size());
        for (const T& element : listT) {
            const auto at = order.NumFromRange(0, static_cast<std::int32_t>(result.size()));
            result.insert(result.begin() + at, element);
        }
    }

    // The vibration hook. The platform's vibrator is deliberately not driven from the rules core,
    // so this has no effect; callers check VibratorSwitch before calling.
    void DoVibrator(std::int32_t time, std::int32_t amplitude) const;

private:
    std::unique_ptr<SeededRandom> _ownedRan;
    std::unique_ptr<SeededRandom> _ownedCosmeticRan;
    RandomSource& _ran;
    RandomSource& _cosmeticRan;
    const Clock& _clock;
};

}  // namespace slidefall
