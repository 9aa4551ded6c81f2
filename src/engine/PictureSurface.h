#pragma once

// The pixel work of making a picture's texture, none of which needs the renderer, so that it can
// run on any thread: rasterising an SVG at a size, and reading and squeezing the result.

#include <cstdint>
#include <string>

#include "engine/Sprite.h"

struct SDL_Surface;

namespace slidefall {

// The SVG document rasterised at width × height (0 × 0: its own size); null when it cannot be.
SDL_Surface* RasteriseSvg(const std::string& svgText, int width, int height);

// The document sized width × height with its drawing stretched to fill it.
std::string StretchedSvg(const std::string& svgText, int naturalWidth, int naturalHeight, int width,
                         int height);

// A surface ready to become a texture, and what the sprite made from it will say of its picture
// (everything but the texture).
struct PreparedSurface {
    // Null for a uniform picture, which needs only its colour, or when the work failed.
    SDL_Surface* surface = nullptr;
    Sprite sprite;
};

// Takes the surface: reads whether it is uniform or opaque, and for any other picture converts
// it to the texture format and squeezes its long runs of identical lines.
PreparedSurface PrepareSurface(SDL_Surface* surface, std::uint32_t textureFormat);

}  // namespace slidefall
