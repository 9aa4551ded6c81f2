#pragma once

#include <cstdint>

#include "engine/SpriteSqueeze.h"

struct SDL_Texture;

namespace slidefall {

// A texture ready to draw and the size of its picture in pixels. A texture whose every pixel is one
// colour (a dimming mask, say) says so, so that it can be drawn as a filled rectangle: a software
// renderer blends a fill several times faster than a tinted texture copy.
struct Sprite {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool uniform = false;
    // Every pixel fully opaque: the texture is copied without blending when drawn at full opacity,
    // the software renderer's fastest copy, and its stretches need no intermediate surface.
    bool opaque = false;
    // The colour of every pixel when uniform, straight (not premultiplied) alpha.
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    // Runs of identical lines the texture keeps only a few of: its own size is the squeeze's.
    PictureSqueeze squeeze;

    int TextureWidth() const { return squeeze.columns.TextureLength(width); }
    int TextureHeight() const { return squeeze.rows.TextureLength(height); }
};

}  // namespace slidefall
