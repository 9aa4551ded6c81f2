#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/SpriteSqueeze.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace slidefall {

class AssetFolder;
class MissingAssetLog;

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

// The pixel format a renderer blits fastest: its first texture format (ARGB8888 for the software
// renderer, whose generated blitters have no fast path for the others).
std::uint32_t PreferredTextureFormat(SDL_Renderer* renderer);

// Image resources as textures of one renderer, in the renderer's preferred format. A PNG is loaded
// once as it is. An SVG is rasterised at the width and height it is drawn at, each rounded up to
// an eighth of an octave, and kept. A drawing is served by the smallest kept texture that covers
// it, sampled down by any amount or up by at most a quarter, so near sizes and the frames of a
// scale tween share one texture; only a drawing that none covers is rasterised.
//
// An SVG whose root tag declares data-detail below 1 (soft art: a gradient sky) is rasterised at
// no more than that scale of its own size and stretched when drawn larger.
//
// A large picture's longest runs of identical columns and rows (the straight edges of a frame or a
// panel) are kept as a few lines each and stretched back when drawn.
//
// A picture of one colour everywhere (a dimming mask) is kept as a texture of a few pixels and
// marked uniform, so it is drawn as a fill, or stretched, at any size without ever keeping it
// large.
//
// Prepare does the work during loading: every image is read and every SVG rasterised at its size
// on the canvas (the art is drawn at the size the layouts give it); PrepareSize adds the sizes a
// layout stretches a picture to. Release drops the textures no longer wanted, so memory holds only
// the sizes drawn.
class ImageCache {
public:
    // folder may be null (no asset folder found): every image is then missing.
    ImageCache(SDL_Renderer* renderer, const AssetFolder* folder, MissingAssetLog& log);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Loads every image of the asset folder and rasterises each SVG at its size on a canvas drawn
    // at pixelsPerUnit screen pixels per unit.
    void Prepare(float pixelsPerUnit);
    // The same work a slice at a time, so a loading screen keeps moving: prepares up to
    // `pictures` more images and says whether every image is prepared now. The first call lists
    // the folder; Prepare and Clear start the list again.
    bool PrepareSome(float pixelsPerUnit, int pictures);
    // Leaves the pictures whose names start with prefix out of Prepare and PrepareSome: they are
    // rasterised when first drawn (pictures shown only now and then, picked as they are shown).
    void LeaveToFirstDrawing(std::string prefix) {
        leftToFirstDrawing_.push_back(std::move(prefix));
    }
    // Makes sure a drawing of resourcePath at pixelWidth × pixelHeight will be served without
    // rasterising.
    void PrepareSize(std::string_view resourcePath, float pixelWidth, float pixelHeight) {
        Find(resourcePath, pixelWidth, pixelHeight);
    }

    // The texture for drawing resourcePath about pixelWidth × pixelHeight on screen; no texture
    // when the image is missing (logged once) or the size is empty.
    Sprite Find(std::string_view resourcePath, float pixelWidth, float pixelHeight);

    // How many textures are kept, every rasterised size counted, and the bytes of their pixels.
    std::size_t TextureCount() const;
    std::size_t TextureBytes() const;
    // How many times an SVG was rasterised since the cache was made.
    std::size_t Rasterisations() const { return rasterisations_; }

    // Drops the textures of every picture whose name starts with prefix; they are made again if
    // drawn later.
    void Release(std::string_view prefix);
    // Drops every texture, e.g. before the renderer goes away.
    void Clear();

private:
    struct Entry {
        bool missing = false;
        bool vector = false;
        std::string svgText;
        int naturalWidth = 0;
        int naturalHeight = 0;
        // The largest scale of its own size it is rasterised at.
        float detail = std::numeric_limits<float>::infinity();
        // The PNG, or the few pixels of a uniform SVG.
        Sprite bitmap;
        // Rasterised sizes, by rising area.
        std::vector<Sprite> rasterised;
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
    Sprite MakeSprite(SDL_Surface* surface) const;
    // A few pixels of a uniform sprite's colour.
    Sprite UniformSprite(const Sprite& colour) const;
    Sprite Rasterise(Entry& entry, std::string_view resourcePath, float pixelWidth,
                     float pixelHeight);
    void PrepareOne(const std::string& name, float pixelsPerUnit);

    SDL_Renderer* renderer_;
    std::uint32_t format_;
    const AssetFolder* folder_;
    MissingAssetLog& log_;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
    // The images of the folder, listed by the first preparation, and how many are prepared.
    std::vector<std::string> toPrepare_;
    std::vector<std::string> leftToFirstDrawing_;
    bool listed_ = false;
    std::size_t prepared_ = 0;
    std::size_t rasterisations_ = 0;
};

}  // namespace slidefall
