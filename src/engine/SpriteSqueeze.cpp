#include "engine/SpriteSqueeze.h"

#include <SDL.h>

#include <cstring>
#include <vector>

namespace slidefall {

namespace {

constexpr int kBytesPerPixel = 4;

const std::uint8_t* Row(const SDL_Surface* surface, int y) {
    return static_cast<const std::uint8_t*>(surface->pixels) +
           static_cast<std::ptrdiff_t>(y) * surface->pitch;
}

// The longest run of lines each the same as the one before it, as a squeeze when it is long
// enough; same[i] says whether line i equals line i - 1 (same[0] is never read).
Squeeze LongestRun(const std::vector<bool>& same, int minimumRun) {
    Squeeze best;
    int start = 0;
    for (int i = 1; i <= static_cast<int>(same.size()); ++i) {
        if (i < static_cast<int>(same.size()) && same[static_cast<std::size_t>(i)]) continue;
        if (i - start > best.length) best = {start, i - start};
        start = i;
    }
    if (best.length < minimumRun || best.length <= Squeeze::kKeptLines) return {};
    return best;
}

std::vector<bool> SameColumns(const SDL_Surface* surface) {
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
    const auto bytes = static_cast<std::size_t>(surface->w) * kBytesPerPixel;
    for (int y = 1; y < surface->h; ++y) {
        same[static_cast<std::size_t>(y)] =
            std::memcmp(Row(surface, y), Row(surface, y - 1), bytes) == 0;
    }
    return same;
}

// The picture line a texture line holds: the run's first kept lines stay where they are, the
// lines after the run move up by what was cut.
int PictureLine(const Squeeze& squeeze, int textureLine) {
    if (!squeeze.Squeezes() || textureLine < squeeze.start + Squeeze::kKeptLines)
        return textureLine;
    return textureLine + squeeze.length - Squeeze::kKeptLines;
}

// The texture lines of each span, the run's kept lines whole.
SqueezeSpans TextureSpans(const Squeeze& squeeze, int full) {
    SqueezeSpans spans = SpansOf(squeeze, full);
    for (int i = 0; i < spans.count; ++i) {
        SqueezeSpan& span = spans.spans[static_cast<std::size_t>(i)];
        if (squeeze.Squeezes() && span.pictureStart == squeeze.start) {
            span.textureStart = squeeze.start;
            span.textureEnd = squeeze.start + Squeeze::kKeptLines;
        }
    }
    return spans;
}

bool Transparent(const SDL_Surface* surface, const SqueezeSpan& columns, const SqueezeSpan& rows) {
    const std::uint32_t alphaMask = surface->format->Amask;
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

std::uint16_t ClearPieces(const SDL_Surface* texture, const PictureSqueeze& squeeze, int width,
                          int height) {
    const SqueezeSpans columns = TextureSpans(squeeze.columns, width);
    const SqueezeSpans rows = TextureSpans(squeeze.rows, height);
    std::uint16_t clear = 0;
    for (int r = 0; r < rows.count; ++r) {
        for (int c = 0; c < columns.count; ++c) {
            if (Transparent(texture, columns.spans[static_cast<std::size_t>(c)],
                            rows.spans[static_cast<std::size_t>(r)])) {
                clear = static_cast<std::uint16_t>(clear | (1u << (r * 3 + c)));
            }
        }
    }
    return clear;
}

}  // namespace

SqueezeSpans SpansOf(const Squeeze& squeeze, int full) {
    SqueezeSpans result;
    const auto add = [&result](SqueezeSpan span) {
        if (span.pictureEnd > span.pictureStart)
            result.spans[static_cast<std::size_t>(result.count++)] = span;
    };
    if (!squeeze.Squeezes()) {
        add({0, full, 0, full});
        return result;
    }
    const int runEnd = squeeze.start + squeeze.length;
    const int afterRun = squeeze.start + Squeeze::kKeptLines;
    add({0, squeeze.start, 0, squeeze.start});
    add({squeeze.start, runEnd, squeeze.start + 1, afterRun - 1});
    add({runEnd, full, afterRun, afterRun + (full - runEnd)});
    return result;
}

PictureSqueeze FindSqueeze(SDL_Surface* surface, int minimumPixels, int minimumRun) {
    PictureSqueeze squeeze;
    if (surface == nullptr || surface->format->BytesPerPixel != kBytesPerPixel ||
        static_cast<long>(surface->w) * surface->h < minimumPixels) {
        return squeeze;
    }
    if (SDL_LockSurface(surface) != 0) return squeeze;
    squeeze.columns = LongestRun(SameColumns(surface), minimumRun);
    squeeze.rows = LongestRun(SameRows(surface), minimumRun);
    SDL_UnlockSurface(surface);
    return squeeze;
}

SDL_Surface* SqueezeSurface(SDL_Surface* surface, PictureSqueeze& squeeze) {
    const int width = squeeze.columns.TextureLength(surface->w);
    const int height = squeeze.rows.TextureLength(surface->h);
    SDL_Surface* texture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format);
    if (texture == nullptr) return nullptr;
    if (SDL_LockSurface(surface) != 0) {
        SDL_FreeSurface(texture);
        return nullptr;
    }
    const int keptEnd =
        squeeze.columns.Squeezes() ? squeeze.columns.start + Squeeze::kKeptLines : width;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = Row(surface, PictureLine(squeeze.rows, y));
        auto* to = static_cast<std::uint8_t*>(texture->pixels) +
                   static_cast<std::ptrdiff_t>(y) * texture->pitch;
        std::memcpy(to, from, static_cast<std::size_t>(keptEnd) * kBytesPerPixel);
        std::memcpy(to + keptEnd * kBytesPerPixel,
                    from + PictureLine(squeeze.columns, keptEnd) * kBytesPerPixel,
                    static_cast<std::size_t>(width - keptEnd) * kBytesPerPixel);
    }
    SDL_UnlockSurface(surface);
    squeeze.clearPieces = ClearPieces(texture, squeeze, surface->w, surface->h);
    return texture;
}

}  // namespace slidefall
