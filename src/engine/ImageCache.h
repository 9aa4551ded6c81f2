#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace slidefall {

class AssetFolder;
class MissingAssetLog;

// A texture ready to draw and its size in pixels.
struct Sprite {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// Image resources as textures of one renderer. A PNG is loaded once as it is. An SVG is rasterised
// at the size it is drawn, rounded up to steps of a quarter octave so that a scale tween
// rasterises a handful of sizes once instead of one per frame, and each size is kept.
class ImageCache {
public:
    // folder may be null (no asset folder found): every image is then missing.
    ImageCache(SDL_Renderer* renderer, const AssetFolder* folder, MissingAssetLog& log);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The texture for drawing resourcePath about pixelWidth × pixelHeight on screen; no texture
    // when the image is missing (logged once) or the size is empty.
    Sprite Find(const std::string& resourcePath, float pixelWidth, float pixelHeight);

    // Drops every texture, e.g. before the renderer goes away.
    void Clear();

private:
    struct Entry {
        bool missing = false;
        bool vector = false;
        std::string svgText;
        int naturalWidth = 0;
        int naturalHeight = 0;
        Sprite bitmap;
        std::vector<std::pair<int, Sprite>> rasterised;  // quarter-octave scale step -> texture
    };

    Entry Load(const std::string& resourcePath);
    Sprite Rasterised(Entry& entry, const std::string& resourcePath, float pixelWidth,
                      float pixelHeight);

    SDL_Renderer* renderer_;
    const AssetFolder* folder_;
    MissingAssetLog& log_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace slidefall
