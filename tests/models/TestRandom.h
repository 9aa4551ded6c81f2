#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <utility>

#include "models/RandomSource.h"

namespace slidefall::testing {

// A seeded rules stream whose next draws a test can pin. A pinned value outside the range the
// code asks for fails the test, so a pinned script also checks the order and the bounds of the
// draws.
class TestRandom final : public RandomSource {
public:
    explicit TestRandom(std::uint64_t seed = 7) : _seeded(seed) {}

    void Pin(std::initializer_list<std::int32_t> values) {
        _pinned.insert(_pinned.end(), values.begin(), values.end());
    }
    std::size_t PinnedLeft() const { return _pinned.size(); }
    int Draws() const { return _draws; }
    // The bounds of the latest draw.
    std::pair<std::int32_t, std::int32_t> LastRange() const { return _lastRange; }

    std::int32_t NumFromRange(std::int32_t min, std::int32_t max) override {
        ++_draws;
        _lastRange = {min, max};
        if (_pinned.empty()) return _seeded.NumFromRange(min, max);
        const std::int32_t value = _pinned.front();
        _pinned.pop_front();
        EXPECT_TRUE(min <= value && value <= max)
            << "pinned draw " << value << " outside " << min << ".." << max;
        return value;
    }

private:
    SeededRandom _seeded;
    std::deque<std::int32_t> _pinned;
    int _draws = 0;
    std::pair<std::int32_t, std::int32_t> _lastRange{};
};

}  // namespace slidefall::testing
