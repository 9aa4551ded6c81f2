#pragma once

// Squeezing a large picture's texture: its long runs of identical columns, and of identical rows,
// are kept as a few lines each and stretched back over the run when drawn. The long straight
// edges of a frame or a panel, and the insides of a grid's cells, then cost a few lines of memory
// instead of their whole length, and the picture drawn is the same: stretching identical lines
// gives the same lines.

#include <array>
#include <bitset>

struct SDL_Surface;

namespace slidefall {

// One axis of a squeezed picture, in its pixels: the lines of each run are identical and kept as
// kKeptLines lines of the texture. No runs keep the axis whole.
struct Squeeze {
    // A few lines rather than one: a drawn run samples only its inner lines, so linear filtering
    // never blends in the lines on either side of the run.
    static constexpr int kKeptLines = 4;
    // The longest runs of an axis that are squeezed (a grid of eight cells has eight).
    static constexpr int kMostRuns = 8;

    struct Run {
        int start = 0;
        int length = 0;
    };
    // In order along the axis, none touching another.
    std::array<Run, kMostRuns> runs{};
    int count = 0;

    bool Squeezes() const { return count > 0; }
    // The texture's length along this axis for a picture `full` lines long.
    int TextureLength(int full) const;
};

// A piece of one axis: picture lines [pictureStart, pictureEnd) are drawn from texture lines
// [textureStart, textureEnd).
struct SqueezeSpan {
    int pictureStart = 0;
    int pictureEnd = 0;
    int textureStart = 0;
    int textureEnd = 0;
};

// The spans of an axis in order: the lines between runs and the runs themselves (each present
// only when it has a line); a run is drawn from the inner lines of its kept ones.
struct SqueezeSpans {
    static constexpr int kMost = 2 * Squeeze::kMostRuns + 1;
    std::array<SqueezeSpan, kMost> spans{};
    int count = 0;
};
SqueezeSpans SpansOf(const Squeeze& squeeze, int full);

// The squeeze of a picture: its columns, its rows, and which of its pieces are transparent
// everywhere and need no drawing (bit row * SqueezeSpans::kMost + column, in span order).
struct PictureSqueeze {
    Squeeze columns;
    Squeeze rows;
    std::bitset<SqueezeSpans::kMost * SqueezeSpans::kMost> clearPieces;

    bool Squeezes() const { return columns.Squeezes() || rows.Squeezes(); }
    bool Clear(int row, int column) const {
        return clearPieces.test(static_cast<std::size_t>(row * SqueezeSpans::kMost + column));
    }
};

// The squeeze worth making of a 32-bit surface: nothing for a picture below minimumPixels; an
// axis squeezes its longest runs of identical lines that are at least minimumRun long.
PictureSqueeze FindSqueeze(SDL_Surface* surface, int minimumPixels, int minimumRun);

// A new surface holding the squeezed texture of a 32-bit surface (its pieces copied exactly), and
// the squeeze's transparent pieces marked; null when out of memory.
SDL_Surface* SqueezeSurface(SDL_Surface* surface, PictureSqueeze& squeeze);

}  // namespace slidefall
