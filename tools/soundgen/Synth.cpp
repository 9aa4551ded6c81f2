/*
 * Provides the synthesis steps the sounds are built from: tone and noise sources, filters, mixing,
 * echo and level control. Sources return new buffers, while the other steps change a buffer in
 * place, so their order matters. Times in seconds become sample counts through SamplesFor. Filter
 * and echo memory lives only within a call, so each call starts from silence.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace slidefall::soundgen {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// 9922.5 Hz, a little below half the sample rate, where frequencies would fold back as false
// tones.
constexpr float kNyquistGuard = 0.45f * static_cast<float>(kSampleRate);

float SampleTime(std::size_t i) {
    return static_cast<float>(i) / static_cast<float>(kSampleRate);
}

}  // namespace

std::size_t SamplesFor(float seconds) {
    // Rounds to the nearest sample, so 0.1 s gives 2205; negative times count as zero.
    return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * kSampleRate));
}

float Noise::Next() {
    // A zero state would stay zero forever, which is why the constructor replaces a zero seed.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 up to just under 2, and
    // subtracting 1 centres that on zero.
    return static_cast<float>(_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float EnvelopeAt(const Envelope& env, float t, float noteLength) {
    auto held = [&env](float at) {
        // With an attack of zero this branch is not taken for a time of zero or more, so there is
        // no division by zero.
        if (at < env.attack) return at / env.attack;
        // Exponential fall: about -40 dB towards the sustain level after `decay` seconds.
        const float fall = std::exp(-4.6f * (at - env.attack) / std::max(env.decay, 1e-4f));
        return env.sustain + (1.0f - env.sustain) * fall;
    };
    if (t < 0.0f) return 0.0f;
    if (t < noteLength) return held(t);
    const float released = (t - noteLength) / std::max(env.release, 1e-4f);
    if (released >= 1.0f) return 0.0f;
    const float rest = 1.0f - released;
    // The release starts from whatever level the note had reached, even in mid-attack, so there is
    // no jump. The square makes it a curve: halfway through, a quarter of that level is left.
    return held(noteLength) * rest * rest;
}

Buffer Tone(float freq, float length, std::span<const Partial> partials, const Envelope& env,
            float glide) {
    Buffer out(SamplesFor(length + env.release), 0.0f);
    // glide must be above zero; 1 gives a logarithm of zero and a steady pitch.
    const float logGlide = std::log(glide);
    for (const Partial& partial : partials) {
        float phase = 0.0f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = SampleTime(i);
            // length must be above zero. The bend follows equal pitch steps, so a glide of 0.7 is
            // at about 0.84 halfway, and it holds its end value during the release.
            const float bend = std::exp(logGlide * std::min(t / length, 1.0f));
            const float f = freq * partial.ratio * bend;
            // A partial above the limit is muted, but its phase keeps advancing, so it can enter
            // smoothly if the pitch glides down.
            if (f < kNyquistGuard) {
                out[i] += partial.level * std::exp(-partial.decay * t) * std::sin(phase);
            }
            // Summing the phase step by step keeps the wave continuous while the frequency
            // changes.
            phase += kTwoPi * f / static_cast<float>(kSampleRate);
            if (phase > kTwoPi) phase -= kTwoPi;
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= EnvelopeAt(env, SampleTime(i), length);
    return out;
}

Buffer NoiseBurst(float length, const Envelope& env, std::uint32_t seed) {
    Noise noise(seed);
    Buffer out(SamplesFor(length + env.release), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = noise.Next() * EnvelopeAt(env, SampleTime(i), length);
    }
    return out;
}

void LowPass(Buffer& buffer, float cutoffHz) {
    // The share of the gap to the input closed per sample; a higher cutoff brings it nearer to 1.
    const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / static_cast<float>(kSampleRate));
    float y = 0.0f;
    for (float& x : buffer) {
        y += a * (x - y);
        x = y;
    }
}

void HighPass(Buffer& buffer, float cutoffHz) {
    const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / static_cast<float>(kSampleRate));
    float low = 0.0f;
    for (float& x : buffer) {
        low += a * (x - low);
        // What remains after removing the low-passed signal is the high part.
        x -= low;
    }
}

void BandPass(Buffer& buffer, float fromHz, float toHz, float q) {
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    const float span = static_cast<float>(std::max<std::size_t>(buffer.size(), 1));
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // Both frequencies must be above zero. A sweep from 500 to 1800 Hz passes about 949 Hz
        // halfway. The coefficients are recomputed for each sample because the centre moves.
        const float centre = fromHz * std::pow(toHz / fromHz, static_cast<float>(i) / span);
        const float w = kTwoPi * std::min(centre, kNyquistGuard) / static_cast<float>(kSampleRate);
        // A larger q narrows the band; the gain at the centre stays 1.
        const float alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        const float b0 = alpha / a0, b2 = -alpha / a0;
        const float a1 = -2.0f * std::cos(w) / a0, a2 = (1.0f - alpha) / a0;
        const float x = buffer[i];
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value must be saved before the newer one overwrites it.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        buffer[i] = y;
    }
}

void Mix(Buffer& dst, const Buffer& src, float atSeconds, float gain) {
    const std::size_t at = SamplesFor(atSeconds);
    // Only ever grows dst, filling any gap with silence. src must be a different buffer, since its
    // size is read again after the resize.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

void MixWrapped(Buffer& loop, const Buffer& src, std::size_t atSample, float gain) {
    if (loop.empty()) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        // The modulo also handles a src longer than the loop, which then wraps more than once.
        loop[(atSample + i) % loop.size()] += gain * src[i];
    }
}

namespace {

// Feedback delay with a gentle low-pass in the loop so repeats darken like a room.
// `input(i)` gives the dry sample; returns the wet line for `count` samples.
template <typename Input>
Buffer EchoLine(std::size_t count, std::size_t delay, float feedback, Input input) {
    Buffer line(count, 0.0f);
    const float damp = 1.0f - std::exp(-kTwoPi * 3000.0f / static_cast<float>(kSampleRate));
    float low = 0.0f;
    // Starting at delay keeps i - delay from going below zero; if count is no larger than delay,
    // the line stays silent.
    for (std::size_t i = delay; i < count; ++i) {
        low += damp * (input(i - delay) + feedback * line[i - delay] - low);
        line[i] = low;
    }
    return line;
}

}  // namespace

void Echo(Buffer& buffer, float delaySeconds, float feedback, float wet, float tailSeconds) {
    const std::size_t dry = buffer.size();
    buffer.resize(dry + SamplesFor(tailSeconds), 0.0f);
    // The whole line is computed before the buffer changes, so the echo is fed by dry samples
    // only.
    const Buffer line =
        EchoLine(buffer.size(), SamplesFor(delaySeconds), feedback,
                 [&buffer, dry](std::size_t i) { return i < dry ? buffer[i] : 0.0f; });
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] += wet * line[i];
}

void EchoWrapped(Buffer& loop, float delaySeconds, float feedback, float wet) {
    const std::size_t n = loop.size();
    if (n == 0) return;
    const Buffer line = EchoLine(2 * n, SamplesFor(delaySeconds), feedback,
                                 [&loop, n](std::size_t i) { return loop[i % n]; });
    // The first pass starts from silence; the second already carries echoes of the loop's end, so
    // its half is the one mixed in.
    for (std::size_t i = 0; i < n; ++i) loop[i] += wet * line[n + i];
}

float Peak(const Buffer& buffer) {
    float peak = 0.0f;
    for (float x : buffer) peak = std::max(peak, std::fabs(x));
    return peak;
}

void Normalize(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    // Silence would otherwise cause a division by zero.
    if (current <= 0.0f) return;
    const float scale = peak / current;
    for (float& x : buffer) x *= scale;
}

void TrimTail(Buffer& buffer, float floor) {
    std::size_t end = buffer.size();
    while (end > 0 && std::fabs(buffer[end - 1]) < floor) --end;
    // A buffer wholly below floor ends up empty.
    buffer.resize(end);
}

float Midi(float note) {
    // Twelve notes double the frequency: 81 gives 880 Hz. Fractional notes work too.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

}  // namespace slidefall::soundgen
