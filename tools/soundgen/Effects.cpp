/*
 * Synthesizes the game's short sound effects and lists them in one table by name. A recipe starts
 * from a tone, a noise burst or an instrument voice, filters it, and mixes further layers in at
 * offsets given in seconds. Each recipe ends in Normalize, so the gains passed to Mix only set the
 * balance between layers, and the last argument of Normalize sets the final peak. Nothing is
 * rendered until a table entry's function pointer is called. The recipes share no mutable state,
 * and their noise comes from fixed seeds, so repeated calls return the same samples.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "Instruments.h"
#include "Sounds.h"

namespace slidefall::soundgen {

namespace {

// The second partial decays at 40 per second, so it falls to about 37% in 25 ms and brightens only
// the onset.
constexpr std::array<Partial, 2> kBlipPartials{{{1.0f, 1.0f, 0.0f}, {2.0f, 0.3f, 40.0f}}};
constexpr std::array<Partial, 3> kThudPartials{
    {{1.0f, 1.0f, 0.0f}, {1.5f, 0.5f, 20.0f}, {2.3f, 0.3f, 30.0f}}};
constexpr std::array<Partial, 2> kTickPartials{{{1.0f, 1.0f, 30.0f}, {2.7f, 0.5f, 60.0f}}};
// Zero decay keeps the balance of the partials constant through a glide; only the envelope shapes
// the level.
constexpr std::array<Partial, 3> kSweepPartials{
    {{1.0f, 1.0f, 0.0f}, {2.0f, 0.3f, 0.0f}, {3.0f, 0.12f, 0.0f}}};

// Plays notes (MIDI numbers) one after another, `step` seconds apart, with a short room echo.
Buffer Arpeggio(Buffer (*voice)(float, float), std::span<const float> notes, float step,
                float ring) {
    // Starts empty, since Mix grows it to fit each note. Notes overlap when ring is longer than
    // step, as in both callers, Clear and Praise, which run Echo on the result themselves.
    Buffer out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Mix(out, voice(Midi(notes[i]), ring), step * static_cast<float>(i), 0.7f);
    }
    return out;
}

Buffer ButtonDown() {
    // The glide of 0.7 drops the pitch from about 1047 Hz to 733 Hz within 50 ms.
    Buffer out = Tone(Midi(84), 0.05f, kBlipPartials, {0.002f, 0.08f, 0.0f, 0.03f}, 0.7f);
    Buffer click = NoiseBurst(0.008f, {0.001f, 0.008f, 0.0f, 0.004f}, 11);
    HighPass(click, 3000.0f);
    Mix(out, click, 0.0f, 0.4f);
    Normalize(out, 0.7f);
    return out;
}

Buffer UserMove() {
    Buffer out = NoiseBurst(0.14f, {0.03f, 0.14f, 0.0f, 0.05f}, 21);
    BandPass(out, 500.0f, 1800.0f, 1.4f);
    // Bass adds a 0.3 s release, so this quiet layer lengthens the sound from 0.19 s to 0.38 s.
    Mix(out, Bass(140.0f, 0.08f), 0.0f, 0.08f);
    Normalize(out, 0.6f);
    return out;
}

Buffer BlockUp() {
    // Rises from about 131 Hz to 209 Hz, in step with the upward sweep of the air layer below.
    Buffer out = Tone(Midi(48), 0.22f, kSweepPartials, {0.04f, 0.3f, 0.0f, 0.1f}, 1.6f);
    Buffer air = NoiseBurst(0.2f, {0.05f, 0.2f, 0.0f, 0.08f}, 31);
    BandPass(air, 300.0f, 900.0f, 1.0f);
    Mix(out, air, 0.0f, 0.6f);
    Normalize(out, 0.6f);
    return out;
}

// A row clear: a bright arpeggio whose root climbs a pentatonic step with each clear in a chain,
// so a long chain is heard as rising.
Buffer Clear(int chain) {
    constexpr std::array<float, 6> kRoots{72, 74, 76, 79, 81, 84};
    // chain must be 1 to 6, because it indexes the table unchecked; a longer chain needs another
    // root here and another entry in kEffects.
    const float root = kRoots[static_cast<std::size_t>(chain - 1)];
    // A major triad carried on past the octave: chain 1 gives 72, 76, 79, 84 and 88.
    const std::array<float, 5> notes{root, root + 4, root + 7, root + 12, root + 16};
    // Chains 1 to 3 stop at the octave; from chain 4 on, the fifth note is added.
    const std::size_t count = chain < 4 ? 4 : 5;
    Buffer out = Arpeggio(Bell, std::span(notes).first(count), 0.045f, 0.5f);
    // Length and gain both grow with the chain: 0.29 s at 0.18 for chain 1, 0.49 s at 0.33 for
    // chain 6. The seed also differs, so each chain has its own noise.
    Mix(out, Sparkle(0.25f + 0.04f * static_cast<float>(chain), 40 + chain), 0.0f,
        0.15f + 0.03f * static_cast<float>(chain));
    Echo(out, 0.11f, 0.3f, 0.35f, 0.4f);
    Normalize(out, 0.8f);
    return out;
}

Buffer Frozen() {
    // Each pass draws the time first and then the pitch. Adding or reordering draws changes all
    // the values that follow.
    Noise pick(51);
    Buffer out;
    for (int i = 0; i < 12; ++i) {
        // The jitter stays below 0.02 s inside slots of 0.04 s, so the strikes are uneven but keep
        // their order.
        const float at = 0.04f * static_cast<float>(i) + 0.02f * pick.Unit();
        // Pitches lie between 2000 and 4500 Hz. Even at 2000 Hz the bell's 5.4 partial would be at
        // 10800 Hz, above the limit in Tone, so the two highest bell partials are silent here.
        Mix(out, Bell(2000.0f + 2500.0f * pick.Unit(), 0.25f), at, 0.5f - 0.03f * i);
    }
    Buffer crackle = NoiseBurst(0.45f, {0.01f, 0.45f, 0.0f, 0.1f}, 52);
    BandPass(crackle, 6000.0f, 2500.0f, 2.0f);
    Mix(out, crackle, 0.0f, 0.8f);
    Echo(out, 0.09f, 0.35f, 0.3f, 0.4f);
    Normalize(out, 0.75f);
    return out;
}

Buffer ToStone() {
    Buffer out = Tone(70.0f, 0.1f, kThudPartials, {0.002f, 0.45f, 0.0f, 0.1f}, 0.6f);
    Noise gate(61);
    Buffer gravel = NoiseBurst(0.5f, {0.005f, 0.5f, 0.0f, 0.1f}, 62);
    // About 30% of the samples keep full level and the rest drop to 0.15, which makes the noise
    // grainy. The low-pass has to follow, as it also dulls the harsh edges this switching creates.
    for (float& x : gravel) x *= gate.Unit() > 0.7f ? 1.0f : 0.15f;
    LowPass(gravel, 1200.0f);
    Mix(out, gravel, 0.01f, 0.9f);
    Normalize(out, 0.85f);
    return out;
}

Buffer Thunder() {
    Buffer crack = NoiseBurst(0.06f, {0.001f, 0.08f, 0.0f, 0.03f}, 71);
    HighPass(crack, 1500.0f);
    Buffer rumble = NoiseBurst(1.4f, {0.06f, 1.5f, 0.0f, 0.3f}, 72);
    LowPass(rumble, 220.0f);
    // A second pass doubles the slope of the one-pole filter, removing more of the hiss.
    LowPass(rumble, 220.0f);
    // The filtering leaves the rumble much quieter, so its peak is restored before the mix gain of
    // 1.2 is applied.
    Normalize(rumble, 1.0f);
    // Slow flicker so the rumble rolls rather than hisses.
    for (std::size_t i = 0; i < rumble.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The gain moves between 0.4 and 1.0, and the inner sine shifts the phase so that the
        // flicker is not regular.
        rumble[i] *= 0.7f + 0.3f * std::sin(6.0f * t + 2.0f * std::sin(1.7f * t));
    }
    Buffer out = crack;
    Mix(out, rumble, 0.02f, 1.2f);
    Normalize(out, 0.9f);
    return out;
}

Buffer Wind() {
    Buffer low = NoiseBurst(1.8f, {0.7f, 2.0f, 0.6f, 0.7f}, 81);
    BandPass(low, 350.0f, 900.0f, 2.5f);
    Buffer high = NoiseBurst(1.8f, {0.9f, 2.0f, 0.5f, 0.7f}, 82);
    // This band falls while the low one rises, so the two layers move towards each other.
    BandPass(high, 1400.0f, 700.0f, 3.0f);
    Mix(low, high, 0.0f, 0.6f);
    Normalize(low, 0.6f);
    return low;
}

// Praise for a combo: the bigger the combo, the longer and brighter the jingle.
Buffer Praise(std::span<const float> notes, float sparkle) {
    Buffer out = Arpeggio(Mallet, notes, 0.085f, 0.45f);
    // One step after the last note starts: 0.17 s for two notes, 0.51 s for six.
    const float end = 0.085f * static_cast<float>(notes.size());
    // The closing chord repeats up to three final notes an octave higher, all at once. The min is
    // needed because EffectGood passes only two notes, and last() must not ask for more than the
    // span holds.
    for (float note : notes.last(std::min<std::size_t>(3, notes.size()))) {
        Mix(out, Bell(Midi(note + 12), 0.6f), end, 0.18f);
    }
    if (sparkle > 0.0f) Mix(out, Sparkle(0.5f, 91), end, sparkle);
    Echo(out, 0.13f, 0.3f, 0.3f, 0.5f);
    Normalize(out, 0.8f);
    return out;
}

Buffer EffectGood() {
    constexpr std::array<float, 2> kNotes{67, 72};
    return Praise(kNotes, 0.0f);
}
Buffer EffectGreat() {
    constexpr std::array<float, 3> kNotes{64, 67, 72};
    return Praise(kNotes, 0.05f);
}
Buffer EffectExcellent() {
    // The last three notes, 64, 67 and 72, return as the bell chord 76, 79 and 84.
    constexpr std::array<float, 4> kNotes{60, 64, 67, 72};
    return Praise(kNotes, 0.1f);
}
Buffer EffectAmazing() {
    constexpr std::array<float, 5> kNotes{60, 64, 67, 71, 74};
    return Praise(kNotes, 0.15f);
}
Buffer EffectPerfect() {
    constexpr std::array<float, 6> kNotes{60, 64, 67, 72, 76, 79};
    return Praise(kNotes, 0.25f);
}

// A short horn fanfare ending on a held major chord.
Buffer Fanfare(std::span<const float> lead, std::span<const float> chord, float hold) {
    Buffer out;
    for (std::size_t i = 0; i < lead.size(); ++i) {
        Mix(out, Horn(Midi(lead[i]), 0.1f), 0.11f * static_cast<float>(i), 0.6f);
    }
    // The chord takes the slot after the last lead note, 0.33 s for three notes.
    const float end = 0.11f * static_cast<float>(lead.size());
    for (float note : chord) Mix(out, Horn(Midi(note), hold), end, 0.35f);
    // Filtered before the sparkle is mixed in, so only the horns are softened and the sparkle
    // keeps its highs.
    LowPass(out, 4000.0f);
    Mix(out, Sparkle(0.6f, 101), end, 0.12f);
    Echo(out, 0.15f, 0.3f, 0.25f, 0.6f);
    Normalize(out, 0.85f);
    return out;
}

Buffer NewBest() {
    constexpr std::array<float, 3> kLead{67, 72, 76};
    constexpr std::array<float, 3> kChord{72, 76, 79};
    return Fanfare(kLead, kChord, 0.6f);
}

Buffer NewRecord() {
    // A glide of 4 climbs two octaves, from note 67 to 91, the top note of the chord that enters
    // just after the sweep ends at 0.35 s.
    Buffer out = Tone(Midi(67), 0.35f, kSweepPartials, {0.02f, 0.4f, 0.6f, 0.05f}, 4.0f);
    LowPass(out, 5000.0f);
    constexpr std::array<float, 4> kChord{79, 84, 88, 91};
    for (std::size_t i = 0; i < kChord.size(); ++i) {
        Mix(out, Bell(Midi(kChord[i]), 0.9f), 0.36f + 0.03f * static_cast<float>(i), 0.45f);
    }
    Mix(out, Sparkle(0.8f, 111), 0.36f, 0.2f);
    Echo(out, 0.14f, 0.35f, 0.3f, 0.6f);
    Normalize(out, 0.85f);
    return out;
}

// "Uh-oh": the board is full and the second chance is offered.
Buffer GameOverOffer() {
    Buffer out = Horn(Midi(74), 0.16f, 0.99f);
    // Five semitones lower and longer, with a deeper sag: 3% against 1% for the first note.
    Mix(out, Horn(Midi(69), 0.45f, 0.97f), 0.22f);
    LowPass(out, 1800.0f);
    Echo(out, 0.16f, 0.3f, 0.25f, 0.5f);
    Normalize(out, 0.75f);
    return out;
}

// The end of a game: a falling phrase whose last note sags.
Buffer GameOver() {
    constexpr std::array<float, 3> kSteps{67, 66, 65};
    Buffer out;
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        Mix(out, Horn(Midi(kSteps[i]), 0.28f, 0.995f), 0.36f * static_cast<float>(i));
    }
    // 1.08 s is the fourth slot of 0.36 s, so it must change along with the number or spacing of
    // kSteps. The glide of 0.96 sags by about 0.7 of a semitone.
    Mix(out, Horn(Midi(64), 0.9f, 0.96f), 1.08f);
    Mix(out, Bass(Midi(40), 1.0f), 1.08f, 0.8f);
    LowPass(out, 1600.0f);
    Echo(out, 0.2f, 0.25f, 0.2f, 0.6f);
    Normalize(out, 0.8f);
    return out;
}

Buffer CountDown() {
    Buffer out = Tone(1200.0f, 0.03f, kTickPartials, {0.001f, 0.07f, 0.0f, 0.02f});
    Buffer knock = NoiseBurst(0.01f, {0.001f, 0.01f, 0.0f, 0.005f}, 121);
    // Equal start and end frequencies hold the band still at 2000 Hz.
    BandPass(knock, 2000.0f, 2000.0f, 3.0f);
    Mix(out, knock, 0.0f, 0.8f);
    Normalize(out, 0.7f);
    return out;
}

Buffer NumChange() {
    Buffer out = Tone(1760.0f, 0.015f, kBlipPartials, {0.001f, 0.03f, 0.0f, 0.01f});
    Normalize(out, 0.45f);
    return out;
}

Buffer Ok() {
    Buffer out = Bell(Midi(88), 0.35f);
    Mix(out, Bell(Midi(93), 0.45f), 0.08f);
    Echo(out, 0.1f, 0.25f, 0.25f, 0.3f);
    Normalize(out, 0.7f);
    return out;
}

// make takes no arguments, so each chain length needs its own lambda, and these must stay
// captureless to convert to a function pointer. Note that "game_over" is the second-chance offer
// while "gameOver" is the final phrase.
constexpr std::array kEffects{
    SoundRecipe{"sound_ButtonDown", ButtonDown},
    SoundRecipe{"userMove", UserMove},
    SoundRecipe{"blockUp", BlockUp},
    SoundRecipe{"clear_1", [] { return Clear(1); }},
    SoundRecipe{"clear_2", [] { return Clear(2); }},
    SoundRecipe{"clear_3", [] { return Clear(3); }},
    SoundRecipe{"clear_4", [] { return Clear(4); }},
    SoundRecipe{"clear_5", [] { return Clear(5); }},
    SoundRecipe{"clear_6", [] { return Clear(6); }},
    SoundRecipe{"frozen", Frozen},
    SoundRecipe{"toStone", ToStone},
    SoundRecipe{"thunder", Thunder},
    SoundRecipe{"wind", Wind},
    SoundRecipe{"effectGood", EffectGood},
    SoundRecipe{"effectGreat", EffectGreat},
    SoundRecipe{"effectExcellent", EffectExcellent},
    SoundRecipe{"effectAmazing", EffectAmazing},
    SoundRecipe{"effectPerfect", EffectPerfect},
    SoundRecipe{"newBest", NewBest},
    SoundRecipe{"game_over", GameOverOffer},
    SoundRecipe{"gameOver", GameOver},
    SoundRecipe{"countDown", CountDown},
    SoundRecipe{"newRecord", NewRecord},
    SoundRecipe{"numChange", NumChange},
    SoundRecipe{"ok", Ok},
};

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const SoundRecipe> SoundEffects() {
    return kEffects;
}

}  // namespace slidefall::soundgen
