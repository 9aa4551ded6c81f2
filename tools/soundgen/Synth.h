#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace slidefall::soundgen {

inline constexpr int kSampleRate = 22050;

using Buffer = std::vector<float>;

std::size_t SamplesFor(float seconds);

// A small xorshift generator: every sound is rebuilt bit for bit from its seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed != 0 ? seed : 0x9e3779b9u) {}
    // Uniform in [-1, 1).
    float Next();
    // Uniform in [0, 1).
    float Unit() { return (Next() + 1.0f) * 0.5f; }

private:
    std::uint32_t _state;
};

// Attack and decay in seconds, sustain as a level; the release starts at the note's length.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.05f;
};

float EnvelopeAt(const Envelope& env, float t, float noteLength);

// One sine component of a tone: frequency ratio to the fundamental, level, and an extra
// exponential decay rate in 1/s (0 keeps the level) so upper partials can die away first.
struct Partial {
    float ratio = 1.0f;
    float level = 1.0f;
    float decay = 0.0f;
};

// A tone of `length` seconds plus its release, gliding exponentially from freq to freq * glide.
Buffer Tone(float freq, float length, std::span<const Partial> partials, const Envelope& env,
            float glide = 1.0f);

// White noise shaped by the envelope.
Buffer NoiseBurst(float length, const Envelope& env, std::uint32_t seed);

void LowPass(Buffer& buffer, float cutoffHz);
void HighPass(Buffer& buffer, float cutoffHz);
// Resonant band-pass whose centre moves exponentially from fromHz to toHz over the buffer.
void BandPass(Buffer& buffer, float fromHz, float toHz, float q);

// Adds src into dst at `atSeconds`, growing dst as needed.
void Mix(Buffer& dst, const Buffer& src, float atSeconds, float gain = 1.0f);
// Adds src into a loop at `atSample`, wrapping what runs past the end back to the start.
void MixWrapped(Buffer& loop, const Buffer& src, std::size_t atSample, float gain = 1.0f);

// A feedback echo that lengthens the buffer by `tailSeconds`.
void Echo(Buffer& buffer, float delaySeconds, float feedback, float wet, float tailSeconds);
// The same echo on a loop: run twice so the tail of the end feeds the start seamlessly.
void EchoWrapped(Buffer& loop, float delaySeconds, float feedback, float wet);

// Scales so the largest magnitude becomes `peak` (silence stays silence).
void Normalize(Buffer& buffer, float peak);
float Peak(const Buffer& buffer);
// Drops the inaudible end of a decaying sound: everything after the last sample above `floor`.
void TrimTail(Buffer& buffer, float floor);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float Midi(float note);

}  // namespace slidefall::soundgen
