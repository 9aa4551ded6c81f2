#pragma once

#include <string>

#include "Synth.h"

namespace slidefall::soundgen {

// Writes the buffer as a mono 16-bit PCM WAV at kSampleRate; samples beyond [-1, 1] are clamped.
// Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::string& path, const Buffer& samples);

}  // namespace slidefall::soundgen
