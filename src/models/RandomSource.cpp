#include "models/RandomSource.h"

namespace slidefall {

namespace {

std::mt19937 SeedEngine(std::uint64_t seed, std::uint32_t stream) {
    // seed_seq's mixing is specified exactly by the standard, unlike the library's distributions.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                           stream};
    return std::mt19937(sequence);
}

// Uniform over min..max from an engine of uniform 32-bit words.
template <typename Engine>
std::int32_t BoundedDraw(Engine& engine, std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    std::uint32_t draw = static_cast<std::uint32_t>(engine());
    if (span <= 0xFFFFFFFFu) {
        // Reject the low values that would make some results one draw more likely than others.
        const auto range = static_cast<std::uint32_t>(span);
        const std::uint32_t rejectBelow = (0u - range) % range;
        while (draw < rejectBelow) draw = static_cast<std::uint32_t>(engine());
        draw %= range;
    }
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + draw);
}

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed, std::uint32_t stream)
    : _engine(SeedEngine(seed, stream)) {}

std::int32_t SeededRandom::NumFromRange(std::int32_t min, std::int32_t max) {
    return BoundedDraw(_engine, min, max);
}

std::int32_t QuickRandom::NumFromRange(std::int32_t min, std::int32_t max) {
    return BoundedDraw(*this, min, max);
}

std::uint32_t QuickRandom::operator()() {
    _state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace slidefall
