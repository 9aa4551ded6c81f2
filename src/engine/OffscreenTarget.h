#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace slidefall {

struct Rgba {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    unsigned char a = 0;
};

// A frame in memory drawn by SDL's software renderer: no window and no display needed, for
// headless runs, screenshots and pixel tests.
class OffscreenTarget {
public:
    OffscreenTarget(int pixelWidth, int pixelHeight);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Null when the frame could not be made (logged).
    SDL_Renderer* Renderer() const { return renderer_; }
    int PixelWidth() const { return width_; }
    int PixelHeight() const { return height_; }

    // The pixel at (x, y) from the top left; transparent black outside the frame.
    Rgba PixelAt(int x, int y) const;
    // Writes the frame as a PNG; false (logged) on failure.
    bool SavePng(const std::string& file) const;

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace slidefall
