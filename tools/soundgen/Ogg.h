#pragma once

#include <string>

#include "Synth.h"

namespace slidefall::soundgen {

// Writes the buffer as a mono Ogg Vorbis file at kSampleRate (variable bit rate, quality
// `quality` from -0.1 to 1); samples beyond [-1, 1] are clamped. Throws std::runtime_error when
// the encoder cannot start or the file cannot be written.
void WriteOgg(const std::string& path, const Buffer& samples, float quality = 0.3f);

}  // namespace slidefall::soundgen
