#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A throw-away asset folder for one test, removed with the object.
class TempAssets {
public:
    TempAssets() {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() /
                ("slidefall-assets-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(root_);
    }
    ~TempAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    void Write(const std::string& relative, const std::string& content) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    // An SVG of one colour filling width × height.
    void WriteSolidSvg(const std::string& resource, int width, int height,
                       const std::string& fill) const {
        Write(resource + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='" +
                                     std::to_string(width) + "' height='" + std::to_string(height) +
                                     "'><rect width='" + std::to_string(width) + "' height='" +
                                     std::to_string(height) + "' fill='" + fill + "'/></svg>");
    }

    // An SVG of width × height whose left half is red and right half blue: never one colour, so
    // it is always drawn from a texture of its own size.
    void WriteTwoColourSvg(const std::string& resource, int width, int height) const {
        const std::string w = std::to_string(width);
        const std::string h = std::to_string(height);
        Write(resource + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='" + w +
                                     "' height='" + h +
                                     "' viewBox='0 0 2 2' preserveAspectRatio='none'>"
                                     "<rect width='1' height='2' fill='#ff0000'/>"
                                     "<rect x='1' width='1' height='2' fill='#0000ff'/></svg>");
    }

    // A PNG whose left half is one colour and right half another.
    void WriteTwoColourPng(const std::string& resource, int width, int height, Uint32 leftRgba,
                           Uint32 rightRgba) const {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
        SDL_Rect left{0, 0, width / 2, height};
        SDL_Rect right{width / 2, 0, width - width / 2, height};
        SDL_FillRect(surface, &left, leftRgba);
        SDL_FillRect(surface, &right, rightRgba);
        const auto file = root_ / (resource + ".png");
        std::filesystem::create_directories(file.parent_path());
        IMG_SavePNG(surface, file.string().c_str());
        SDL_FreeSurface(surface);
    }

private:
    std::filesystem::path root_;
};
