#pragma once

#include "Synth.h"

namespace slidefall::soundgen {

// The few voices every sound and the music are built from.

// A struck glassy bell: inharmonic partials, the upper ones dying first.
Buffer Bell(float freq, float ring);
// A soft mallet tone, rounder than the bell, for melodies and praise jingles.
Buffer Mallet(float freq, float ring);
// A warm, slowly swelling chord voice; two detuned copies beat gently against each other.
Buffer Pad(float freq, float length);
// A bright horn-like voice with a fast attack, for fanfares.
Buffer Horn(float freq, float length, float glide = 1.0f);
// A round low voice for bass lines and thumps.
Buffer Bass(float freq, float length);
// A short burst of high glittering noise.
Buffer Sparkle(float length, std::uint32_t seed);

}  // namespace slidefall::soundgen
