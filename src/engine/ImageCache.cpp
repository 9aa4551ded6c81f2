#include "engine/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/AssetFolder.h"
#include "engine/MissingAssetLog.h"

namespace slidefall {

namespace {

constexpr int kStepsPerOctave = 4;
constexpr int kLargestSide = 4096;

Sprite MakeSprite(SDL_Renderer* renderer, SDL_Surface* surface) {
    Sprite sprite;
    if (surface == nullptr) return sprite;
    sprite.texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (sprite.texture != nullptr) {
        SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sprite.texture, SDL_ScaleModeLinear);
        sprite.width = surface->w;
        sprite.height = surface->h;
    }
    SDL_FreeSurface(surface);
    return sprite;
}

SDL_Surface* RasteriseSvg(const std::string& svgText, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    if (source == nullptr) return nullptr;
    // Text that is no SVG at all is refused before parsing: SDL_image leaks the parser's result
    // for a document it cannot size.
    SDL_Surface* surface =
        IMG_isSVG(source) != 0 ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
    SDL_RWclose(source);
    return surface;
}

void Destroy(Sprite& sprite) {
    if (sprite.texture != nullptr) SDL_DestroyTexture(sprite.texture);
    sprite = {};
}

}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, const AssetFolder* folder, MissingAssetLog& log)
    : renderer_(renderer), folder_(folder), log_(log) {}

ImageCache::~ImageCache() {
    Clear();
}

void ImageCache::Clear() {
    for (auto& [path, entry] : entries_) {
        Destroy(entry.bitmap);
        for (auto& [step, sprite] : entry.rasterised) Destroy(sprite);
    }
    entries_.clear();
}

ImageCache::Entry ImageCache::Load(const std::string& resourcePath) {
    Entry entry;
    const std::filesystem::path file =
        folder_ != nullptr ? folder_->ImageFile(resourcePath) : std::filesystem::path();
    if (file.empty()) {
        log_.Report("image", resourcePath, folder_ != nullptr ? "no .svg or .png" : "no assets");
        entry.missing = true;
        return entry;
    }
    if (file.extension() == ".svg") {
        std::ifstream in(file, std::ios::binary);
        entry.svgText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Rasterised once at its own size to learn the aspect ratio the drawings scale from.
        SDL_Surface* natural = RasteriseSvg(entry.svgText, 0, 0);
        if (natural != nullptr && natural->w > 0 && natural->h > 0) {
            entry.vector = true;
            entry.naturalWidth = natural->w;
            entry.naturalHeight = natural->h;
        }
        SDL_FreeSurface(natural);
        entry.missing = !entry.vector;
        if (entry.missing) log_.Report("image", resourcePath, "not a readable SVG");
    } else {
        entry.bitmap = MakeSprite(renderer_, IMG_Load(file.string().c_str()));
        entry.missing = entry.bitmap.texture == nullptr;
        if (entry.missing) log_.Report("image", resourcePath, IMG_GetError());
    }
    return entry;
}

Sprite ImageCache::Find(const std::string& resourcePath, float pixelWidth, float pixelHeight) {
    if (!(pixelWidth >= 0.5f) || !(pixelHeight >= 0.5f)) return {};
    auto found = entries_.find(resourcePath);
    if (found == entries_.end()) found = entries_.emplace(resourcePath, Load(resourcePath)).first;
    Entry& entry = found->second;
    if (entry.missing) return {};
    if (!entry.vector) return entry.bitmap;
    return Rasterised(entry, resourcePath, pixelWidth, pixelHeight);
}

Sprite ImageCache::Rasterised(Entry& entry, const std::string& resourcePath, float pixelWidth,
                              float pixelHeight) {
    // The scale that covers the drawn size in both directions; a stretched drawing samples the
    // texture down, never up.
    const float scale = std::max(pixelWidth / static_cast<float>(entry.naturalWidth),
                                 pixelHeight / static_cast<float>(entry.naturalHeight));
    const float largest = static_cast<float>(std::max(entry.naturalWidth, entry.naturalHeight));
    const float limited = std::min(scale, static_cast<float>(kLargestSide) / largest);
    const int step = static_cast<int>(std::ceil(std::log2(limited) * kStepsPerOctave - 1e-4f));
    for (auto& [cachedStep, sprite] : entry.rasterised) {
        if (cachedStep == step) return sprite;
    }
    const double stepScale = std::exp2(static_cast<double>(step) / kStepsPerOctave);
    const int width = std::max(1, static_cast<int>(std::lround(entry.naturalWidth * stepScale)));
    const int height = std::max(1, static_cast<int>(std::lround(entry.naturalHeight * stepScale)));
    Sprite sprite = MakeSprite(renderer_, RasteriseSvg(entry.svgText, width, height));
    // A size that fails stays cached as nothing, so it is not retried every frame.
    if (sprite.texture == nullptr) log_.Report("image", resourcePath, SDL_GetError());
    entry.rasterised.emplace_back(step, sprite);
    return sprite;
}

}  // namespace slidefall
