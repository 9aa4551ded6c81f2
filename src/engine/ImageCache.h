#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace slidefall {

class AssetFolder;
class MissingAssetLog;

// A texture ready to draw and its size in pixels. A texture whose every pixel is one colour (a
// dimming mask, say) says so, so that it can be drawn as a filled rectangle: a software renderer
// blends a fill several times faster than a tinted texture copy.
struct Sprite {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool uniform = false;
    // The colour of every pixel when uniform, straight (not premultiplied) alpha.
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Image resources as textures of one renderer. A PNG is loaded once as it is. An SVG is rasterised
// at sizes on a grid of quarter-octave steps, and each size is kept. A drawing takes the smallest
// kept texture at its own step or up to three steps above it (so it is sampled down by less than
// 2^(3/4), never up); only when there is none is its own step rasterised. Drawings below a few
// pixels share the smallest step.
//
// Prepare does all of that work during loading: every image is read, and every SVG rasterised at
// its size on the canvas (the art is drawn at the size the layouts give it) and at octaves below,
// like a mipmap chain. Drawing a picture at or under its canvas size then reads, rasterises and
// allocates nothing, however a tween scales it; a drawing larger than that (a stretched bar, a
// pop's overshoot) still rasterises its own step the first time.
class ImageCache {
public:
    // folder may be null (no asset folder found): every image is then missing.
    ImageCache(SDL_Renderer* renderer, const AssetFolder* folder, MissingAssetLog& log);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Loads every image of the asset folder and rasterises each SVG's octave chain for a canvas
    // drawn at pixelsPerUnit screen pixels per unit.
    void Prepare(float pixelsPerUnit);
    // The same work a slice at a time, so a loading screen keeps moving: prepares up to
    // `pictures` more images and says whether every image is prepared now. The first call lists
    // the folder; Prepare and Clear start the list again.
    bool PrepareSome(float pixelsPerUnit, int pictures);

    // The texture for drawing resourcePath about pixelWidth × pixelHeight on screen; no texture
    // when the image is missing (logged once) or the size is empty.
    Sprite Find(std::string_view resourcePath, float pixelWidth, float pixelHeight);

    // How many textures are kept, every rasterised size counted.
    std::size_t TextureCount() const;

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
        // Quarter-octave scale step -> texture, by rising step.
        std::vector<std::pair<int, Sprite>> rasterised;
    };

    // Names are looked up as views: a lookup makes no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    Entry& EntryFor(std::string_view resourcePath);
    Entry Load(std::string_view resourcePath);
    // The step covering a drawing at scale times the natural size, within the smallest and
    // largest sizes rasterised.
    static int StepFor(const Entry& entry, float scale);
    static int SmallestStep(const Entry& entry);
    Sprite Rasterised(Entry& entry, std::string_view resourcePath, int step);
    void PrepareOne(const std::string& name, float pixelsPerUnit);

    SDL_Renderer* renderer_;
    const AssetFolder* folder_;
    MissingAssetLog& log_;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
    // The images of the folder, listed by the first preparation, and how many are prepared.
    std::vector<std::string> toPrepare_;
    bool listed_ = false;
    std::size_t prepared_ = 0;
};

}  // namespace slidefall
