#include "engine/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <tuple>

#include "engine/AssetFolder.h"
#include "engine/MissingAssetLog.h"

namespace slidefall {

namespace {

constexpr int kStepsPerOctave = 4;
constexpr int kLargestSide = 4096;
// Drawings smaller than this many pixels across are transient specks of a tween or a particle:
// they share one texture this size rather than each rasterising its own.
constexpr int kSmallestSide = 8;

// Marks the sprite uniform when every pixel of a 32-bit surface holds the same value.
void FindUniformColour(SDL_Surface* surface, Sprite& sprite) {
    if (surface->format->BytesPerPixel != 4 || surface->w <= 0 || surface->h <= 0) return;
    if (SDL_LockSurface(surface) != 0) return;
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    std::uint32_t first = 0;
    std::memcpy(&first, bytes, sizeof first);
    bool uniform = true;
    for (int y = 0; y < surface->h && uniform; ++y) {
        const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
            if (pixel != first) {
                uniform = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    if (!uniform) return;
    sprite.uniform = true;
    SDL_GetRGBA(first, surface->format, &sprite.r, &sprite.g, &sprite.b, &sprite.a);
}

Sprite MakeSprite(SDL_Renderer* renderer, SDL_Surface* surface) {
    Sprite sprite;
    if (surface == nullptr) return sprite;
    FindUniformColour(surface, sprite);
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

// A plain decimal number at the start of text ("120", "62.5"), what follows it in rest. (The
// browser build's standard library has no from_chars for floating point.)
bool ReadDecimal(std::string_view text, float& number, std::string_view& rest) {
    double value = 0.0;
    double scale = 1.0;
    bool fraction = false;
    bool digits = false;
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !fraction) {
            fraction = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (fraction) scale /= 10.0;
            value = value * 10.0 + (c - '0');
        } else {
            break;
        }
    }
    number = static_cast<float>(value * scale);
    rest = text.substr(at);
    return digits;
}

// One attribute of the tag in text as a positive length in pixels: a plain number, "px" allowed.
std::optional<float> PixelAttribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        const std::size_t afterName = at + name.size();
        // A whole attribute, not the end of another's name ("stroke-width").
        if (at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1])) == 0) continue;
        if (afterName + 1 >= tag.size() || tag[afterName] != '=') continue;
        const char mark = tag[afterName + 1];
        if (mark != '"' && mark != '\'') continue;
        const std::size_t end = tag.find(mark, afterName + 2);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view value = tag.substr(afterName + 2, end - afterName - 2);
        float number = 0.0f;
        std::string_view unit;
        if (!ReadDecimal(value, number, unit) || !(number > 0.0f) ||
            (!unit.empty() && unit != "px")) {
            return std::nullopt;
        }
        return number;
    }
    return std::nullopt;
}

// The size an SVG rasterises to at scale 1, read from its root tag's width and height, which is
// far cheaper than rasterising it whole to find out; nothing when they are missing or in other
// units.
std::optional<std::pair<int, int>> DeclaredSvgSize(std::string_view text) {
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(open, close - open);
    const std::optional<float> width = PixelAttribute(tag, "width");
    const std::optional<float> height = PixelAttribute(tag, "height");
    if (!width || !height) return std::nullopt;
    // As the rasteriser sizes its surface.
    return std::pair{static_cast<int>(std::ceil(*width)), static_cast<int>(std::ceil(*height))};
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
    listed_ = false;
    prepared_ = 0;
}

std::size_t ImageCache::TextureCount() const {
    std::size_t count = 0;
    for (const auto& [path, entry] : entries_) {
        if (entry.bitmap.texture != nullptr) ++count;
        for (const auto& [step, sprite] : entry.rasterised) {
            if (sprite.texture != nullptr) ++count;
        }
    }
    return count;
}

void ImageCache::Prepare(float pixelsPerUnit) {
    listed_ = false;
    prepared_ = 0;
    PrepareSome(pixelsPerUnit, std::numeric_limits<int>::max());
}

bool ImageCache::PrepareSome(float pixelsPerUnit, int pictures) {
    if (folder_ == nullptr) return true;
    if (!listed_) {
        toPrepare_ = folder_->ImageNames();
        listed_ = true;
    }
    for (int n = 0; n < pictures && prepared_ < toPrepare_.size(); ++n) {
        PrepareOne(toPrepare_[prepared_++], pixelsPerUnit);
    }
    return prepared_ == toPrepare_.size();
}

void ImageCache::PrepareOne(const std::string& name, float pixelsPerUnit) {
    Entry& entry = EntryFor(name);
    // An output of no size yet (a minimised window) leaves the sizes to the first frames.
    if (entry.missing || !entry.vector || !(pixelsPerUnit > 0.0f)) return;
    // Each texture serves its own step and the three below, so one every octave leaves no size
    // between the canvas size and the smallest step uncovered.
    const int smallest = SmallestStep(entry);
    for (int step = StepFor(entry, pixelsPerUnit);; step -= kStepsPerOctave) {
        step = std::max(step, smallest);
        Rasterised(entry, name, step);
        if (step - (kStepsPerOctave - 1) <= smallest) break;
    }
}

ImageCache::Entry& ImageCache::EntryFor(std::string_view resourcePath) {
    auto found = entries_.find(resourcePath);
    if (found == entries_.end()) {
        found = entries_.emplace(std::string(resourcePath), Load(resourcePath)).first;
    }
    return found->second;
}

ImageCache::Entry ImageCache::Load(std::string_view resourcePath) {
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
        if (const auto declared = DeclaredSvgSize(entry.svgText)) {
            entry.vector = true;
            std::tie(entry.naturalWidth, entry.naturalHeight) = *declared;
        } else {
            // Rasterised once at its own size to learn the size the drawings scale from.
            SDL_Surface* natural = RasteriseSvg(entry.svgText, 0, 0);
            if (natural != nullptr && natural->w > 0 && natural->h > 0) {
                entry.vector = true;
                entry.naturalWidth = natural->w;
                entry.naturalHeight = natural->h;
            }
            SDL_FreeSurface(natural);
        }
        entry.missing = !entry.vector;
        if (entry.missing) log_.Report("image", resourcePath, "not a readable SVG");
    } else {
        entry.bitmap = MakeSprite(renderer_, IMG_Load(file.string().c_str()));
        entry.missing = entry.bitmap.texture == nullptr;
        if (entry.missing) log_.Report("image", resourcePath, IMG_GetError());
    }
    return entry;
}

Sprite ImageCache::Find(std::string_view resourcePath, float pixelWidth, float pixelHeight) {
    if (!(pixelWidth >= 0.5f) || !(pixelHeight >= 0.5f)) return {};
    Entry& entry = EntryFor(resourcePath);
    if (entry.missing) return {};
    if (!entry.vector) return entry.bitmap;
    // The scale that covers the drawn size in both directions; a stretched drawing samples the
    // texture down, never up.
    const float scale = std::max(pixelWidth / static_cast<float>(entry.naturalWidth),
                                 pixelHeight / static_cast<float>(entry.naturalHeight));
    const int step = StepFor(entry, scale);
    for (const auto& [keptStep, sprite] : entry.rasterised) {
        if (keptStep < step) continue;
        if (keptStep - step >= kStepsPerOctave) break;
        // A size that failed to rasterise answers only for itself.
        if (sprite.texture != nullptr || keptStep == step) return sprite;
    }
    return Rasterised(entry, resourcePath, step);
}

int ImageCache::StepFor(const Entry& entry, float scale) {
    const float largest = static_cast<float>(std::max(entry.naturalWidth, entry.naturalHeight));
    const float limited = std::min(scale, static_cast<float>(kLargestSide) / largest);
    const int step = static_cast<int>(std::ceil(std::log2(limited) * kStepsPerOctave - 1e-4f));
    return std::max(step, SmallestStep(entry));
}

int ImageCache::SmallestStep(const Entry& entry) {
    const float largest = static_cast<float>(std::max(entry.naturalWidth, entry.naturalHeight));
    return static_cast<int>(std::ceil(
        std::log2(static_cast<float>(kSmallestSide) / largest) * kStepsPerOctave - 1e-4f));
}

Sprite ImageCache::Rasterised(Entry& entry, std::string_view resourcePath, int step) {
    auto at = std::lower_bound(
        entry.rasterised.begin(), entry.rasterised.end(), step,
        [](const std::pair<int, Sprite>& kept, int wanted) { return kept.first < wanted; });
    if (at != entry.rasterised.end() && at->first == step) return at->second;
    const double stepScale = std::exp2(static_cast<double>(step) / kStepsPerOctave);
    const int width = std::max(1, static_cast<int>(std::lround(entry.naturalWidth * stepScale)));
    const int height = std::max(1, static_cast<int>(std::lround(entry.naturalHeight * stepScale)));
    Sprite sprite = MakeSprite(renderer_, RasteriseSvg(entry.svgText, width, height));
    // A size that fails stays kept as nothing, so it is not retried every frame.
    if (sprite.texture == nullptr) log_.Report("image", resourcePath, SDL_GetError());
    entry.rasterised.insert(at, {step, sprite});
    return sprite;
}

}  // namespace slidefall
