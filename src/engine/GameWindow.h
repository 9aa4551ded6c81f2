#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace slidefall {

// The game's resizable, high-density-aware desktop window and its renderer: accelerated with
// vsync where the system has it, the software renderer otherwise.
class GameWindow {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    GameWindow(const std::string& title, int width = kDefaultWidth, int height = kDefaultHeight);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False (logged) when no window or renderer could be made.
    bool Ok() const { return renderer_ != nullptr; }
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // Whether presenting waits for the display; otherwise the loop paces itself.
    bool HasVsync() const { return vsync_; }

    // The drawable size in pixels, which on high-density screens is larger than the window's size
    // in points (mouse coordinates come in points).
    int PixelWidth() const;
    int PixelHeight() const;
    float PixelsPerPoint() const;

    void Present();
    // Writes what was drawn since the last Present as a PNG; false (logged) on failure.
    bool SavePng(const std::string& file) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

}  // namespace slidefall
