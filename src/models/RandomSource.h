#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace slidefall {

// Where random integers come from. The rules and the presentation each get one stream; tests may
// hand in a scripted source to pin down a particular draw.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform over min..max, both included. A range with max below min gives min.
    virtual std::int32_t NumFromRange(std::int32_t min, std::int32_t max) = 0;
};

// Mersenne Twister (MT19937) with our own bounded draw: the engine's output is fixed by the
// standard, the library distributions are not, so a seed gives the same numbers with every
// standard library. The words are those of std::mt19937 seeded by std::seed_seq of the seed's
// two words and the stream number.
class SeededRandom final : public RandomSource {
public:
    // Streams with the same seed and different stream numbers are independent of each other.
    explicit SeededRandom(std::uint64_t seed, std::uint32_t stream = 0);

    std::int32_t NumFromRange(std::int32_t min, std::int32_t max) override;

    // The engine's next word.
    std::uint32_t operator()();

    static constexpr std::size_t kStateWords = 624;

private:
    // The state is twisted a word at a time, as the draws reach it, rather than all at once: a
    // game draws far fewer words than the state holds, and the words come out the same.
    std::array<std::uint32_t, kStateWords> _state{};
    std::size_t _next = 0;
};

// SplitMix64 with the same bounded draw: one word of state, so a generator made afresh for every
// shuffle costs nothing to seed (seeding a Mersenne Twister dominated the time of a new row).
class QuickRandom final : public RandomSource {
public:
    explicit QuickRandom(std::uint64_t seed) : _state(seed) {}

    std::int32_t NumFromRange(std::int32_t min, std::int32_t max) override;

    std::uint32_t operator()();

private:
    std::uint64_t _state;
};

}  // namespace slidefall
