/*
 * Creates a 32-bit surface and a software renderer that draws straight into it, so finished pixels
 * can be read back or saved without any copy from a device. Both reading and saving go to the
 * surface, not the renderer, and fail softly when the surface is null.
 */
#include "engine/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace slidefall {

OffscreenTarget::OffscreenTarget(int pixelWidth, int pixelHeight)
    : width_(std::max(pixelWidth, 1)), height_(std::max(pixelHeight, 1)) {
    // The software renderer's fast blitters write ARGB8888; other formats take its slow path.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // A failed surface leaves the renderer null too, so this one check reports either failure.
    if (renderer_ == nullptr) {
        SDL_LogError(SDL_LOG_CATEGORY_RENDER, "offscreen frame %dx%d: %s", width_, height_,
                     SDL_GetError());
    }
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer goes first because it still refers to the surface it draws into.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

Rgba OffscreenTarget::PixelAt(int x, int y) const {
    if (surface_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Rows are pitch bytes apart, which may be more than width_ * 4 because of padding.
    const auto* row = static_cast<const unsigned char*>(surface_->pixels) + y * surface_->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + x * 4, sizeof pixel);
    Rgba rgba;
    SDL_GetRGBA(pixel, surface_->format, &rgba.r, &rgba.g, &rgba.b, &rgba.a);
    return rgba;
}

bool OffscreenTarget::SavePng(const std::string& file) const {
    if (surface_ == nullptr || IMG_SavePNG(surface_, file.c_str()) != 0) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "could not write %s: %s", file.c_str(),
                     IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace slidefall
