/*
 * Shrinks pictures that contain long runs of identical rows or columns. FindSqueeze compares
 * neighbouring lines and records the runs worth shortening, and SqueezeSurface copies the picture
 * with just a few lines of each such run. SpansOf pairs every stretch of the picture with the
 * texture lines that show it, so the full size can be drawn from the small texture. Both axes go
 * through the same code, and the squeeze passed to SqueezeSurface must have been found on that
 * same picture.
 */
#include "engine/SpriteSqueeze.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace slidefall {

namespace {

constexpr int kBytesPerPixel = 4;

const std::uint8_t* Row(const SDL_Surface* surface, int y) {
    // Steps by pitch, not width, because rows may end in padding.
    return static_cast<const std::uint8_t*>(surface->pixels) +
           static_cast<std::ptrdiff_t>(y) * surface->pitch;
}

// The longest runs of lines each the same as the one before it, at least minimumRun long, in
// order along the axis; same[i] says whether line i equals line i - 1 (same[0] is never read).
Squeeze LongestRuns(const std::vector<bool>& same, int minimumRun) {
    // A run has to be longer than the lines kept of it, or squeezing it would save nothing.
    const int shortest = std::max(minimumRun, Squeeze::kKeptLines + 1);
    std::vector<Squeeze::Run> runs;
    int start = 0;
    const int lines = static_cast<int>(same.size());
    for (int i = 1; i <= lines; ++i) {
        if (i < lines && same[static_cast<std::size_t>(i)]) continue;
        if (i - start >= shortest) runs.push_back({start, i - start});
        start = i;
    }
    // Keeps the longest runs, the earlier ones among equals, then restores the order along the
    // axis that SpansOf relies on.
    if (runs.size() > Squeeze::kMostRuns) {
        std::stable_sort(runs.begin(), runs.end(),
                         [](const auto& a, const auto& b) { return a.length > b.length; });
        runs.resize(Squeeze::kMostRuns);
        std::sort(runs.begin(), runs.end(),
                  [](const auto& a, const auto& b) { return a.start < b.start; });
    }
    Squeeze squeeze;
    for (const Squeeze::Run& run : runs)
        squeeze.runs[static_cast<std::size_t>(squeeze.count++)] = run;
    return squeeze;
}

std::vector<bool> SameColumns(const SDL_Surface* surface) {
    // Columns start out equal and one differing pixel settles them. Scanning row by row follows
    // the memory layout.
    std::vector<bool> same(static_cast<std::size_t>(surface->w), true);
    for (int y = 0; y < surface->h; ++y) {
        const std::uint8_t* row = Row(surface, y);
        for (int x = 1; x < surface->w; ++x) {
            if (same[static_cast<std::size_t>(x)] &&
                std::memcmp(row + x * kBytesPerPixel, row + (x - 1) * kBytesPerPixel,
                            kBytesPerPixel) != 0) {
                same[static_cast<std::size_t>(x)] = false;
            }
        }
    }
    return same;
}

std::vector<bool> SameRows(const SDL_Surface* surface) {
    std::vector<bool> same(static_cast<std::size_t>(surface->h), true);
    // Leaves out the padding after each row, whose bytes may differ between equal rows.
    const auto bytes = static_cast<std::size_t>(surface->w) * kBytesPerPixel;
    for (int y = 1; y < surface->h; ++y) {
        same[static_cast<std::size_t>(y)] =
            std::memcmp(Row(surface, y), Row(surface, y - 1), bytes) == 0;
    }
    return same;
}

// The texture lines of each span with a run's kept lines whole: texture line t of a span holds
// picture line pictureStart + (t - textureStart).
SqueezeSpans TextureSpans(const Squeeze& squeeze, int full) {
    SqueezeSpans spans = SpansOf(squeeze, full);
    for (int i = 0; i < spans.count; ++i) {
        SqueezeSpan& span = spans.spans[static_cast<std::size_t>(i)];
        // Spans of a run are recognised by their unequal lengths, since a run is longer than its
        // kept lines. SpansOf leaves out the first and last kept line; both are put back here so
        // that they get copied and checked.
        if (span.textureEnd - span.textureStart != span.pictureEnd - span.pictureStart) {
            --span.textureStart;
            ++span.textureEnd;
        }
    }
    return spans;
}

bool Transparent(const SDL_Surface* surface, const SqueezeSpan& columns, const SqueezeSpan& rows) {
    const std::uint32_t alphaMask = surface->format->Amask;
    // A format without alpha has no transparent pixels.
    if (alphaMask == 0) return false;
    for (int y = rows.textureStart; y < rows.textureEnd; ++y) {
        const std::uint8_t* row = Row(surface, y);
        for (int x = columns.textureStart; x < columns.textureEnd; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + x * kBytesPerPixel, sizeof pixel);
            if ((pixel & alphaMask) != 0) return false;
        }
    }
    return true;
}

}  // namespace

int Squeeze::TextureLength(int full) const {
    // Each run counts as kKeptLines: 100 lines with one run of 40 make 60 + kKeptLines.
    int length = full;
    for (int i = 0; i < count; ++i) {
        length -= runs[static_cast<std::size_t>(i)].length - kKeptLines;
    }
    return length;
}

SqueezeSpans SpansOf(const Squeeze& squeeze, int full) {
    SqueezeSpans result;
    const auto add = [&result](SqueezeSpan span) {
        // Drops empty stretches, which arise when a run touches the picture's edge or another run.
        if (span.pictureEnd > span.pictureStart) {
            result.spans[static_cast<std::size_t>(result.count++)] = span;
        }
    };
    int picture = 0;
    int texture = 0;
    for (int i = 0; i < squeeze.count; ++i) {
        const Squeeze::Run& run = squeeze.runs[static_cast<std::size_t>(i)];
        add({picture, run.start, texture, texture + run.start - picture});
        texture += run.start - picture;
        add({run.start, run.start + run.length, texture + 1, texture + Squeeze::kKeptLines - 1});
        texture += Squeeze::kKeptLines;
        picture = run.start + run.length;
    }
    add({picture, full, texture, texture + full - picture});
    return result;
}

PictureSqueeze FindSqueeze(SDL_Surface* surface, int minimumPixels, int minimumRun) {
    PictureSqueeze squeeze;
    // Pictures that are missing, small or not four bytes per pixel get an empty squeeze, which
    // leaves their size unchanged.
    if (surface == nullptr || surface->format->BytesPerPixel != kBytesPerPixel ||
        static_cast<long>(surface->w) * surface->h < minimumPixels) {
        return squeeze;
    }
    if (SDL_LockSurface(surface) != 0) return squeeze;
    squeeze.columns = LongestRuns(SameColumns(surface), minimumRun);
    squeeze.rows = LongestRuns(SameRows(surface), minimumRun);
    SDL_UnlockSurface(surface);
    return squeeze;
}

// Returns a new surface that the caller must free, or null on failure; the source stays the
// caller's. It also fills in squeeze.clearPieces.
SDL_Surface* SqueezeSurface(SDL_Surface* surface, PictureSqueeze& squeeze) {
    const SqueezeSpans columns = TextureSpans(squeeze.columns, surface->w);
    const SqueezeSpans rows = TextureSpans(squeeze.rows, surface->h);
    // Having the source's pixel format lets pixels be copied as raw bytes.
    SDL_Surface* texture = SDL_CreateRGBSurfaceWithFormat(
        0, squeeze.columns.TextureLength(surface->w), squeeze.rows.TextureLength(surface->h), 32,
        surface->format->format);
    if (texture == nullptr) return nullptr;
    if (SDL_LockSurface(surface) != 0) {
        SDL_FreeSurface(texture);
        return nullptr;
    }
    for (int r = 0; r < rows.count; ++r) {
        const SqueezeSpan& row = rows.spans[static_cast<std::size_t>(r)];
        for (int y = row.textureStart; y < row.textureEnd; ++y) {
            // For a run this takes its first lines; as they are identical, any others would do.
            const std::uint8_t* from = Row(surface, row.pictureStart + y - row.textureStart);
            auto* to = static_cast<std::uint8_t*>(texture->pixels) +
                       static_cast<std::ptrdiff_t>(y) * texture->pitch;
            for (int c = 0; c < columns.count; ++c) {
                const SqueezeSpan& column = columns.spans[static_cast<std::size_t>(c)];
                std::memcpy(to + column.textureStart * kBytesPerPixel,
                            from + column.pictureStart * kBytesPerPixel,
                            static_cast<std::size_t>(column.textureEnd - column.textureStart) *
                                kBytesPerPixel);
            }
        }
    }
    SDL_UnlockSurface(surface);
    for (int r = 0; r < rows.count; ++r) {
        for (int c = 0; c < columns.count; ++c) {
            if (Transparent(texture, columns.spans[static_cast<std::size_t>(c)],
                            rows.spans[static_cast<std::size_t>(r)])) {
                // Pieces are numbered with a fixed stride of kMost, whatever the column count: row
                // 1, column 2 is kMost + 2. The indices match those of SpansOf, as TextureSpans
                // keeps its order and count.
                squeeze.clearPieces.set(static_cast<std::size_t>(r * SqueezeSpans::kMost + c));
            }
        }
    }
    return texture;
}

}  // namespace slidefall
