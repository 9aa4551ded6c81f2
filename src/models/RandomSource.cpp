#include "models/RandomSource.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace slidefall {

namespace {

// std::seed_seq of three words, mixed by the standard's own steps, which fix its output exactly
// (unlike the library's distributions). The library's version works out every index with a
// division; a new game seeds its rules stream, so here the indexes run in stretches instead, and
// the word before a step's is the one the step before wrote last.
class ThreeWordSeedSequence {
public:
    using result_type = std::uint32_t;

    ThreeWordSeedSequence(std::uint32_t a, std::uint32_t b, std::uint32_t c) : _words{a, b, c} {}

    template <typename Iterator>
    void generate(Iterator begin, Iterator end) const {
        const auto n = static_cast<std::size_t>(end - begin);
        if (n == 0) return;
        constexpr std::size_t s = 3;
        std::fill(begin, end, 0x8b8b8b8bu);
        const std::size_t t = n >= 623 ? 11 : n >= 68 ? 7 : n >= 39 ? 5 : n >= 7 ? 3 : (n - 1) / 2;
        const std::size_t p = (n - t) / 2;
        const std::size_t q = p + t;
        const std::size_t m = std::max(s + 1, n);
        // The first steps add in the count of words, then the words themselves.
        std::uint32_t last = begin[n - 1];
        for (std::size_t step = 0; step <= s; ++step) {
            const std::size_t k = step % n;
            auto& atK = begin[k];
            auto& atP = begin[(k + p) % n];
            auto& atQ = begin[(k + q) % n];
            const std::uint32_t r1 = 1664525u * Mix(atK ^ atP ^ last);
            const std::uint32_t r2 = r1 + static_cast<std::uint32_t>(step == 0 ? s : k) +
                                     (step == 0 ? 0 : _words[step - 1]);
            atP += r1;
            atQ += r2;
            atK = r2;
            last = r2;
        }
        last = Steps(begin, n, p, q, s + 1, m, last,
                     [](std::size_t k, auto& atK, auto& atP, auto& atQ, std::uint32_t before) {
                         const std::uint32_t r1 = 1664525u * Mix(atK ^ atP ^ before);
                         const std::uint32_t r2 = r1 + static_cast<std::uint32_t>(k);
                         atP += r1;
                         atQ += r2;
                         atK = r2;
                         return r2;
                     });
        Steps(begin, n, p, q, m, m + n, last,
              [](std::size_t k, auto& atK, auto& atP, auto& atQ, std::uint32_t before) {
                  const std::uint32_t r3 = 1566083941u * Mix(atK + atP + before);
                  const std::uint32_t r4 = r3 - static_cast<std::uint32_t>(k);
                  atP ^= r3;
                  atQ ^= r4;
                  atK = r4;
                  return r4;
              });
    }

private:
    static std::uint32_t Mix(std::uint32_t x) { return x ^ (x >> 27); }

    // Runs before = body(k, [k], [k + p], [k + q], before) for the steps from..to, k = step
    // modulo n, in stretches over which no index wraps; returns the last word written.
    template <typename Iterator, typename Body>
    static std::uint32_t Steps(Iterator begin, std::size_t n, std::size_t p, std::size_t q,
                               std::size_t from, std::size_t to, std::uint32_t before, Body body) {
        for (std::size_t step = from; step < to;) {
            const std::size_t k = step % n;
            const std::size_t kp = (k + p) % n;
            const std::size_t kq = (k + q) % n;
            const std::size_t stretch = std::min({to - step, n - k, n - kp, n - kq});
            for (std::size_t i = 0; i < stretch; ++i) {
                before = body(k + i, begin[k + i], begin[kp + i], begin[kq + i], before);
            }
            step += stretch;
        }
        return before;
    }

    std::array<std::uint32_t, 3> _words;
};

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

SeededRandom::SeededRandom(std::uint64_t seed, std::uint32_t stream) {
    const ThreeWordSeedSequence sequence(static_cast<std::uint32_t>(seed),
                                         static_cast<std::uint32_t>(seed >> 32), stream);
    sequence.generate(_state.begin(), _state.end());
    // A state of zeros but the first word's top bit would give nothing but zeros.
    if ((_state[0] & 0x80000000u) == 0 &&
        std::all_of(_state.begin() + 1, _state.end(),
                    [](std::uint32_t word) { return word == 0; })) {
        _state[0] = 0x80000000u;
    }
}

std::int32_t SeededRandom::NumFromRange(std::int32_t min, std::int32_t max) {
    return BoundedDraw(*this, min, max);
}

std::uint32_t SeededRandom::operator()() {
    // The standard's twist of word i: its top bit and the next word's other bits, mixed into the
    // word 397 on. The next word is still the last round's, the one 397 on is already this
    // round's past the wrap, exactly as when the whole state is twisted in one pass.
    constexpr std::size_t kShift = 397;
    const std::size_t i = _next;
    _next = i + 1 == kStateWords ? 0 : i + 1;
    const std::size_t far = i + kShift < kStateWords ? i + kShift : i + kShift - kStateWords;
    const std::uint32_t joined = (_state[i] & 0x80000000u) | (_state[_next] & 0x7FFFFFFFu);
    std::uint32_t word = _state[far] ^ (joined >> 1) ^ ((joined & 1u) != 0 ? 0x9908B0DFu : 0u);
    _state[i] = word;
    // The standard's tempering.
    word ^= word >> 11;
    word ^= (word << 7) & 0x9D2C5680u;
    word ^= (word << 15) & 0xEFC60000u;
    word ^= word >> 18;
    return word;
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
