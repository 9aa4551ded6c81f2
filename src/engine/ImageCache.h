#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/PictureSurface.h"
#include "engine/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace slidefall {

class AssetFolder;
class MissingAssetLog;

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

    // Whether PrepareAhead rasterises off the main thread (the browser build has no threads).
    static constexpr bool PreparesInBackground() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        return false;
#else
        return true;
#endif
    }
    // Makes a drawing of resourcePath at pixelWidth × pixelHeight ready while frames go on (the
    // next level's sky): it is rasterised on a worker thread and becomes a texture when it is
    // first looked up, or when it is prepared ahead again, without rasterising then. Without
    // threads it is made now.
    void PrepareAhead(std::string_view resourcePath, float pixelWidth, float pixelHeight);
    // Drops the textures of one picture, and its preparation ahead; made again if drawn later.
    void ReleasePicture(std::string_view resourcePath);

    // How many textures are kept, every rasterised size counted, and the bytes of their pixels.
    std::size_t TextureCount() const;
    std::size_t TextureBytes() const;
    // How many times an SVG was rasterised for a drawing since the cache was made, and how many
    // were prepared ahead.
    std::size_t Rasterisations() const {
        return rasterisations_;
    }
    std::size_t PreparedAhead() const {
        return preparedAhead_;
    }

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
        // A size on its way from a worker thread.
        std::future<PreparedSurface> ahead;
    };
    // The size a drawing is rasterised at, and the kept texture that serves it, if any.
    struct Drawing {
        float width;
        float height;
        const Sprite* kept;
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
    Sprite MakeTexture(PreparedSurface prepared) const;
    // A few pixels of a uniform sprite's colour.
    Sprite UniformSprite(const Sprite& colour) const;
    Drawing DrawingOf(const Entry& entry, float drawnWidth, float drawnHeight) const;
    // The document sized for a drawing of pixelWidth × pixelHeight, on the grid of sizes.
    static std::string SizedSvg(const Entry& entry, float pixelWidth, float pixelHeight);
    Sprite Rasterise(Entry& entry, std::string_view resourcePath, float pixelWidth,
                     float pixelHeight);
    // Makes the texture of a prepared surface and keeps it among the entry's sizes.
    Sprite Keep(Entry& entry, std::string_view resourcePath, PreparedSurface prepared);
    // Waits for the entry's preparation ahead, if any, and throws it away.
    static void DropAhead(Entry& entry);
    // Drops the entry's rasterised sizes.
    static void DropSizes(Entry& entry);
    // Drops every texture of the entry and its preparation ahead.
    static void DropTextures(Entry& entry);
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
    std::size_t preparedAhead_ = 0;
};

}  // namespace slidefall
