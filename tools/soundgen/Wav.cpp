/*
 * Turns a float buffer into a WAV file in one forward pass. The sample count is known up front, so
 * the header sizes go out first and nothing is patched afterwards.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace slidefall::soundgen {

namespace {

// Shifting puts the low byte first whatever the host's byte order, as RIFF requires: 36 becomes 24
// 00 00 00 in hex.
void PutU32(std::ofstream& out, std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    out.write(bytes, 4);
}

void PutU16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

}  // namespace

void WriteWav(const std::string& path, const Buffer& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + path + " for writing");
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBits = 16;
    constexpr std::uint32_t kByteRate = kSampleRate * kChannels * kBits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    out.write("RIFF", 4);
    // Counts what follows this field: 4 for "WAVE", 24 for the fmt chunk, 8 for the data header,
    // then the samples.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, kChannels);
    PutU32(out, kSampleRate);
    PutU32(out, kByteRate);
    PutU16(out, kChannels * kBits / 8);
    PutU16(out, kBits);
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (float x : samples) {
        // Without the clamp, 1.5 would scale to about 49151, beyond int16_t.
        const float clamped = std::clamp(x, -1.0f, 1.0f);
        // -1.0 gives -32767, stored as bytes 01 80.
        PutU16(out, static_cast<std::uint16_t>(
                        static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    if (!out) throw std::runtime_error("failed writing " + path);
}

}  // namespace slidefall::soundgen
