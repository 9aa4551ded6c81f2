#include "engine/PictureSurface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace slidefall {

namespace {

// Pictures of this many pixels or more keep their runs of identical lines squeezed, when a run is
// at least this many lines long: the smaller ones, drawn many times a frame (the blocks), stay
// one copy each.
constexpr int kSmallestSqueezed = 1 << 14;
constexpr int kShortestSqueezedRun = 32;

// Marks the sprite uniform when every pixel of a 32-bit surface holds the same value, and opaque
// when every pixel's alpha is full.
void ReadCoverage(SDL_Surface* surface, Sprite& sprite) {
    if (surface->format->BytesPerPixel != 4 || surface->w <= 0 || surface->h <= 0) return;
    if (SDL_LockSurface(surface) != 0) return;
    const std::uint32_t alphaMask = surface->format->Amask;
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    std::uint32_t first = 0;
    std::memcpy(&first, bytes, sizeof first);
    bool uniform = true;
    bool opaque = alphaMask != 0;
    for (int y = 0; y < surface->h && (uniform || opaque); ++y) {
        const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
            uniform = uniform && pixel == first;
            opaque = opaque && (pixel & alphaMask) == alphaMask;
        }
    }
    SDL_UnlockSurface(surface);
    sprite.opaque = opaque;
    if (!uniform) return;
    sprite.uniform = true;
    SDL_GetRGBA(first, surface->format, &sprite.r, &sprite.g, &sprite.b, &sprite.a);
}

// The surface with its pixels in another format; takes the surface. A 32-bit picture that owns
// its pixels is converted where it lies, a row at a time, so that a large picture is never held
// twice.
SDL_Surface* ConvertedSurface(SDL_Surface* surface, std::uint32_t format) {
    if (surface->format->BytesPerPixel != 4 || SDL_BYTESPERPIXEL(format) != 4 ||
        SDL_MUSTLOCK(surface) || (surface->flags & SDL_PREALLOC) != 0) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
        SDL_FreeSurface(surface);
        return converted;
    }
    SDL_Surface* relabelled = SDL_CreateRGBSurfaceWithFormatFrom(
        surface->pixels, surface->w, surface->h, 32, surface->pitch, format);
    if (relabelled == nullptr) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(surface->w) * 4);
    for (int y = 0; y < surface->h; ++y) {
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels) +
                       static_cast<std::ptrdiff_t>(y) * surface->pitch;
        SDL_ConvertPixels(surface->w, 1, surface->format->format, pixels, surface->pitch, format,
                          row.data(), surface->pitch);
        std::memcpy(pixels, row.data(), row.size());
    }
    // The pixels change hands: the new surface frees them as the old one would have.
    relabelled->flags = (relabelled->flags & ~SDL_PREALLOC) | (surface->flags & SDL_SIMD_ALIGNED);
    surface->flags |= SDL_PREALLOC;
    SDL_FreeSurface(surface);
    return relabelled;
}

}  // namespace

SDL_Surface* RasteriseSvg(const std::string& svgText, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    if (source == nullptr) return nullptr;
    // Text that is no SVG at all is refused before parsing: SDL_image leaks the parser's result
    // for a document it cannot size.
    SDL_Surface* surface =
        IMG_isSVG(source) != 0 ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
    SDL_RWclose(source);
    return surface;
}

// The rasteriser keeps the aspect of a document when asked for a size, so the size is written
// into the root tag instead, after the tag's own attributes (the last of a repeated attribute
// wins), with the drawing's own coordinates kept as its view box.
std::string StretchedSvg(const std::string& svgText, int naturalWidth, int naturalHeight, int width,
                         int height) {
    const std::size_t open = svgText.find("<svg");
    std::size_t close = open == std::string::npos ? open : svgText.find('>', open);
    if (close == std::string::npos) return svgText;
    if (svgText[close - 1] == '/') --close;
    const std::string_view tag(svgText.data() + open, close - open);
    std::string attributes = " width='" + std::to_string(width) + "' height='" +
                             std::to_string(height) + "' preserveAspectRatio='none'";
    if (tag.find("viewBox") == std::string_view::npos) {
        attributes += " viewBox='0 0 " + std::to_string(naturalWidth) + " " +
                      std::to_string(naturalHeight) + "'";
    }
    std::string stretched = svgText;
    stretched.insert(close, attributes);
    return stretched;
}

PreparedSurface PrepareSurface(SDL_Surface* surface, std::uint32_t textureFormat) {
    PreparedSurface prepared;
    if (surface == nullptr) return prepared;
    ReadCoverage(surface, prepared.sprite);
    if (prepared.sprite.uniform) {
        // One colour: a few pixels of it draw any size, and the large surface is never copied.
        SDL_FreeSurface(surface);
        return prepared;
    }
    // Blits between textures and the output of one format take the renderer's fast paths.
    if (surface->format->format != textureFormat) {
        surface = ConvertedSurface(surface, textureFormat);
        if (surface == nullptr) return prepared;
    }
    prepared.sprite.width = surface->w;
    prepared.sprite.height = surface->h;
    PictureSqueeze squeeze = FindSqueeze(surface, kSmallestSqueezed, kShortestSqueezedRun);
    if (squeeze.Squeezes()) {
        if (SDL_Surface* squeezed = SqueezeSurface(surface, squeeze); squeezed != nullptr) {
            SDL_FreeSurface(surface);
            surface = squeezed;
            prepared.sprite.squeeze = squeeze;
        }
    }
    prepared.surface = surface;
    return prepared;
}

}  // namespace slidefall
