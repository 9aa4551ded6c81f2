/*
 * Opens an SDL window with a renderer, relates its points to pixels, and writes the drawn frame to
 * a PNG. The constructor logs a failure and returns early, leaving renderer_ null, which Ok
 * reports and the size queries and Present tolerate.
 */
#include "engine/GameWindow.h"

#include <SDL.h>
#include <SDL_image.h>

namespace slidefall {

GameWindow::GameWindow(const std::string& title, int width, int height) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        SDL_LogError(SDL_LOG_CATEGORY_VIDEO, "window: %s", SDL_GetError());
        return;
    }
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        SDL_LogError(SDL_LOG_CATEGORY_RENDER, "renderer: %s", SDL_GetError());
        return;
    }
    // Asking for vsync does not ensure it, so the flag is read from the renderer that was made; if
    // the query fails, vsync_ stays false.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
}

GameWindow::~GameWindow() {
    // The renderer goes first, as it draws into the window.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

int GameWindow::PixelWidth() const {
    int width = 0;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &width, nullptr);
    return width;
}

int GameWindow::PixelHeight() const {
    int height = 0;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, nullptr, &height);
    return height;
}

float GameWindow::PixelsPerPoint() const {
    int points = 0;
    if (window_ != nullptr) SDL_GetWindowSize(window_, &points, nullptr);
    // A window 540 points wide with 1080 pixels gives 2; without a window the ratio is 1.
    return points > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(points) : 1.0f;
}

void GameWindow::Present() {
    if (renderer_ != nullptr) SDL_RenderPresent(renderer_);
}

bool GameWindow::SavePng(const std::string& file) const {
    const int width = PixelWidth();
    const int height = PixelHeight();
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Each step runs only if the one before succeeded, so a failed surface is never read into.
    // SDL_image reports through SDL's error string too, so one message serves all three.
    bool saved = frame != nullptr &&
                 SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels,
                                      frame->pitch) == 0 &&
                 IMG_SavePNG(frame, file.c_str()) == 0;
    if (!saved) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "could not write %s: %s", file.c_str(),
                     SDL_GetError());
    }
    // SDL_FreeSurface accepts null, so a surface that could not be made needs no check.
    SDL_FreeSurface(frame);
    return saved;
}

}  // namespace slidefall
