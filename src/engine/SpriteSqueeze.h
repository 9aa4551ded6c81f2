#pragma once

// Squeezing a large picture's texture: the longest run of identical columns, and of identical
// rows, is kept as a few lines and stretched back over the run when drawn. The long straight edges
// of a frame or a panel then cost a few lines of memory instead of their whole length, and the
// picture drawn is the same: stretching identical lines gives the same lines.

#include <array>
#include <cstdint>

struct SDL_Surface;

namespace slidefall {

// One axis of a squeezed picture, in its pixels: lines [start, start + length) are identical
// and kept as kSqueezedLines lines of the texture. A length of 0 keeps the axis whole.
struct Squeeze {
    // A few lines rather than one: a drawn run samples only its inner lines, so linear filtering
    // never blends in the lines on either side of the run.
    static constexpr int kKeptLines = 4;

    int start = 0;
    int length = 0;

    bool Squeezes() const { return length > 0; }
    // The texture's length along this axis for a picture `full` lines long.
    int TextureLength(int full) const { return Squeezes() ? full - length + kKeptLines : full; }
};

// A piece of one axis: picture lines [pictureStart, pictureEnd) are drawn from texture lines
// [textureStart, textureEnd).
struct SqueezeSpan {
    int pictureStart = 0;
    int pictureEnd = 0;
    int textureStart = 0;
    int textureEnd = 0;
};

// The spans of an axis in order: the whole axis, or the lines before the run, the run and the
// lines after it (each present only when it has a line).
struct SqueezeSpans {
    std::array<SqueezeSpan, 3> spans{};
    int count = 0;
};
SqueezeSpans SpansOf(const Squeeze& squeeze, int full);

// The squeeze of a picture: its columns, its rows, and which of its up to 3 × 3 pieces (bit
// row * 3 + column, in span order) are transparent everywhere and need no drawing.
struct PictureSqueeze {
    Squeeze columns;
    Squeeze rows;
    std::uint16_t clearPieces = 0;

    bool Squeezes() const { return columns.Squeezes() || rows.Squeezes(); }
};

// The squeeze worth making of a 32-bit surface: nothing for a picture below minimumPixels, and an
// axis is squeezed only where its longest run of identical lines is at least minimumRun long.
PictureSqueeze FindSqueeze(SDL_Surface* surface, int minimumPixels, int minimumRun);

// A new surface holding the squeezed texture of a 32-bit surface (its pieces copied exactly), and
// the squeeze's transparent pieces marked; null when out of memory.
SDL_Surface* SqueezeSurface(SDL_Surface* surface, PictureSqueeze& squeeze);

}  // namespace slidefall
