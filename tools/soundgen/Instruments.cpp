/*
 * Builds each instrument voice by handing Tone a fixed table of partials and an envelope, except
 * for Sparkle, which is filtered noise. Every call returns a new buffer that outlasts the
 * requested length by the envelope's release.
 */
#include "Instruments.h"

#include <array>

namespace slidefall::soundgen {

namespace {

constexpr std::array<Partial, 5> kBellPartials{{
    {1.0f, 1.0f, 0.0f},
    {2.0f, 0.45f, 2.5f},
    {2.76f, 0.3f, 4.0f},
    {5.4f, 0.15f, 8.0f},
    {8.93f, 0.08f, 14.0f},
}};

constexpr std::array<Partial, 3> kMalletPartials{{
    {1.0f, 1.0f, 0.0f},
    {3.93f, 0.25f, 12.0f},
    {2.0f, 0.2f, 4.0f},
}};

constexpr std::array<Partial, 4> kPadPartials{{
    {1.0f, 1.0f, 0.0f},
    {2.0f, 0.35f, 0.0f},
    {3.0f, 0.15f, 0.0f},
    {4.0f, 0.06f, 0.0f},
}};

constexpr std::array<Partial, 7> kHornPartials{{
    {1.0f, 1.0f, 0.0f},
    {2.0f, 0.6f, 0.5f},
    {3.0f, 0.42f, 1.0f},
    {4.0f, 0.3f, 1.5f},
    {5.0f, 0.2f, 2.0f},
    {6.0f, 0.12f, 3.0f},
    {7.0f, 0.07f, 4.0f},
}};

constexpr std::array<Partial, 2> kBassPartials{{
    {1.0f, 1.0f, 0.0f},
    {2.0f, 0.25f, 1.5f},
}};

}  // namespace

Buffer Bell(float freq, float ring) {
    // With decay equal to ring, the level is down to about 1% when the note ends, so the short
    // release finishes it without a click.
    return Tone(freq, ring, kBellPartials, {0.002f, ring, 0.0f, 0.05f});
}

Buffer Mallet(float freq, float ring) {
    return Tone(freq, ring, kMalletPartials, {0.003f, ring, 0.0f, 0.05f});
}

Buffer Pad(float freq, float length) {
    const Envelope swell{0.9f, 1.0f, 0.8f, 1.4f};
    Buffer voice = Tone(freq * 1.003f, length, kPadPartials, swell);
    // The copies lie 0.6% apart, so a 440 Hz note beats about 2.6 times a second.
    Mix(voice, Tone(freq * 0.997f, length, kPadPartials, swell), 0.0f);
    LowPass(voice, 1500.0f);
    return voice;
}

Buffer Horn(float freq, float length, float glide) {
    // The sustain of 0.7 lets a long horn note hold, unlike the bell, mallet and bass, which fade
    // towards zero.
    return Tone(freq, length, kHornPartials, {0.025f, 0.4f, 0.7f, 0.12f}, glide);
}

Buffer Bass(float freq, float length) {
    return Tone(freq, length, kBassPartials, {0.02f, length, 0.0f, 0.3f});
}

Buffer Sparkle(float length, std::uint32_t seed) {
    Buffer glitter = NoiseBurst(length, {0.004f, length, 0.0f, 0.02f}, seed);
    HighPass(glitter, 5000.0f);
    HighPass(glitter, 5000.0f);
    return glitter;
}

}  // namespace slidefall::soundgen
