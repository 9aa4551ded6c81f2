#include <array>

#include "Instruments.h"
#include "Sounds.h"

namespace slidefall::soundgen {

namespace {

constexpr float kBeat = 0.9375f;  // 64 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr float kBar = kBeat * kBeatsPerBar;

// Eight bars, 30 s: Fmaj7 Em7 Dm7 Cmaj7 | Fmaj7 G6 Am7 Gsus, the last leaning back into the first.
constexpr std::array<std::array<float, 4>, 8> kChords{{
    {53, 57, 60, 64},
    {52, 55, 59, 62},
    {50, 53, 57, 60},
    {48, 52, 55, 59},
    {53, 57, 60, 64},
    {55, 59, 62, 64},
    {57, 60, 64, 67},
    {55, 60, 62, 67},
}};

// One melody note every two beats.
constexpr std::array<float, 16> kMelody{76, 72, 74, 71, 72, 69, 71, 67,
                                        69, 72, 74, 76, 79, 76, 74, 72};

// Which chord tone each eighth note of a bar plays.
constexpr std::array<std::size_t, 8> kArpeggio{0, 2, 1, 3, 2, 1, 3, 2};

std::size_t At(float seconds) {
    return SamplesFor(seconds);
}

}  // namespace

Buffer MusicLoop() {
    Buffer loop(At(kBar * kChords.size()), 0.0f);
    for (std::size_t bar = 0; bar < kChords.size(); ++bar) {
        const float start = kBar * static_cast<float>(bar);
        const auto& chord = kChords[bar];
        for (float note : chord) MixWrapped(loop, Pad(Midi(note), kBar), At(start), 0.11f);
        const float root = chord[0] - 12.0f;
        MixWrapped(loop, Bass(Midi(root), kBeat * 1.8f), At(start), 0.4f);
        MixWrapped(loop, Bass(Midi(root + 7.0f), kBeat * 1.8f), At(start + 2 * kBeat), 0.3f);
        for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
            const float when = start + kBeat * 0.5f * static_cast<float>(i);
            // Softer off-beats keep the figure flowing rather than ticking.
            const float gain = i % 2 == 0 ? 0.1f : 0.07f;
            MixWrapped(loop, Mallet(Midi(chord[kArpeggio[i]] + 12.0f), 0.6f), At(when), gain);
        }
        for (std::size_t half = 0; half < 2; ++half) {
            const float note = kMelody[bar * 2 + half];
            const float when = start + 2 * kBeat * static_cast<float>(half);
            MixWrapped(loop, Bell(Midi(note), 1.6f), At(when), 0.2f);
        }
    }
    EchoWrapped(loop, kBeat * 0.75f, 0.35f, 0.3f);
    Normalize(loop, 0.7f);
    return loop;
}

}  // namespace slidefall::soundgen
