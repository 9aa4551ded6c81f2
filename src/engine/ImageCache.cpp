#include "engine/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "engine/AssetFolder.h"
#include "engine/MissingAssetLog.h"
#include "engine/PictureSurface.h"
#include "engine/SvgSize.h"

namespace slidefall {

namespace {

// Sizes are rasterised on a grid of eighth-octave steps per side.
constexpr double kStepsPerOctave = 8.0;
constexpr int kLargestSide = 4096;
// A side of a drawing this many pixels or fewer is a transient speck of a tween or a particle:
// whatever texture the picture has serves it.
constexpr float kSmallestSide = 8.0f;
// A kept texture serves drawings up to this much larger than itself along each side.
constexpr float kLargestUpsampling = 1.25f;
// A uniform picture is kept as a texture this many pixels square.
constexpr int kUniformSide = 4;

std::string SvgProblem(const std::filesystem::path& file, SvgSize::Status status) {
    switch (status) {
        case SvgSize::Status::OutOfRange:
            return file.string() + " is sized beyond " + std::to_string(kLargestPictureSide) +
                   " pixels or without a finite size";
        case SvgSize::Status::CutShort:
            return file.string() + " is cut short";
        default:
            return file.string() + " is not a readable SVG";
    }
}

void Destroy(Sprite& sprite) {
    if (sprite.texture != nullptr) SDL_DestroyTexture(sprite.texture);
    sprite = {};
}

// A side of a drawing rounded up to the grid of scales of the picture's own side, within the
// largest side rasterised: the canvas size of a picture drawn at its size is a grid size.
int GridSide(float drawn, int natural) {
    const double scale = static_cast<double>(drawn) / std::max(natural, 1);
    const double steps = std::ceil(std::log2(scale) * kStepsPerOctave - 1e-4);
    const long side = std::lround(natural * std::exp2(steps / kStepsPerOctave));
    return static_cast<int>(std::clamp(side, 1L, static_cast<long>(kLargestSide)));
}

bool Covers(const Sprite& sprite, float width, float height) {
    const auto side = [](int kept, float drawn) {
        return drawn <= kSmallestSide || drawn <= static_cast<float>(kept) * kLargestUpsampling;
    };
    return side(sprite.width, width) && side(sprite.height, height);
}

}  // namespace

std::uint32_t PreferredTextureFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
        info.num_texture_formats > 0) {
        return info.texture_formats[0];
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

ImageCache::ImageCache(SDL_Renderer* renderer, const AssetFolder* folder, MissingAssetLog& log)
    : renderer_(renderer), format_(PreferredTextureFormat(renderer)), folder_(folder), log_(log) {}

Sprite ImageCache::MakeSprite(SDL_Surface* surface) const {
    return MakeTexture(PrepareSurface(surface, format_));
}

Sprite ImageCache::MakeTexture(PreparedSurface prepared) const {
    if (prepared.sprite.uniform) return UniformSprite(prepared.sprite);
    if (prepared.surface == nullptr) return {};
    Sprite sprite = prepared.sprite;
    sprite.texture = SDL_CreateTextureFromSurface(renderer_, prepared.surface);
    SDL_FreeSurface(prepared.surface);
    if (sprite.texture == nullptr) return {};
    SDL_SetTextureBlendMode(sprite.texture,
                            sprite.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sprite.texture, SDL_ScaleModeLinear);
    return sprite;
}

ImageCache::~ImageCache() {
    Clear();
}

void ImageCache::Clear() {
    for (auto& [path, entry] : entries_) DropTextures(entry);
    entries_.clear();
    listed_ = false;
    prepared_ = 0;
}

void ImageCache::Release(std::string_view prefix) {
    for (auto at = entries_.begin(); at != entries_.end();) {
        if (std::string_view(at->first).substr(0, prefix.size()) != prefix) {
            ++at;
            continue;
        }
        DropTextures(at->second);
        at = entries_.erase(at);
    }
}

std::size_t ImageCache::TextureCount() const {
    std::size_t count = 0;
    for (const auto& [path, entry] : entries_) {
        if (entry.bitmap.texture != nullptr) ++count;
        for (const Sprite& sprite : entry.rasterised) {
            if (sprite.texture != nullptr) ++count;
        }
    }
    return count;
}

std::size_t ImageCache::TextureBytes() const {
    std::size_t bytes = 0;
    const auto add = [&bytes](const Sprite& sprite) {
        if (sprite.texture != nullptr) {
            bytes += static_cast<std::size_t>(sprite.TextureWidth()) *
                     static_cast<std::size_t>(sprite.TextureHeight()) * 4;
        }
    };
    for (const auto& [path, entry] : entries_) {
        add(entry.bitmap);
        for (const Sprite& sprite : entry.rasterised) add(sprite);
    }
    return bytes;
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
    for (const std::string& prefix : leftToFirstDrawing_) {
        if (name.starts_with(prefix)) return;
    }
    Entry& entry = EntryFor(name);
    // An output of no size yet (a minimised window) leaves the sizes to the first frames.
    if (entry.missing || !entry.vector || !(pixelsPerUnit > 0.0f)) return;
    Find(name, static_cast<float>(entry.naturalWidth) * pixelsPerUnit,
         static_cast<float>(entry.naturalHeight) * pixelsPerUnit);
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
        const SvgSize size = ReadSvgSize(entry.svgText);
        if (size.status == SvgSize::Status::Declared) {
            entry.vector = true;
            entry.naturalWidth = size.width;
            entry.naturalHeight = size.height;
            entry.detail = size.detail;
        } else if (size.status == SvgSize::Status::Undeclared) {
            // Rasterised once at its own size to learn the size the drawings scale from.
            SDL_Surface* natural = RasteriseSvg(entry.svgText, 0, 0);
            if (natural != nullptr && natural->w > 0 && natural->h > 0 &&
                natural->w <= kLargestPictureSide && natural->h <= kLargestPictureSide) {
                entry.vector = true;
                entry.naturalWidth = natural->w;
                entry.naturalHeight = natural->h;
            }
            SDL_FreeSurface(natural);
        }
        entry.missing = !entry.vector;
        if (entry.missing) log_.Report("image", resourcePath, SvgProblem(file, size.status));
    } else {
        entry.bitmap = MakeSprite(IMG_Load(file.string().c_str()));
        entry.missing = entry.bitmap.texture == nullptr;
        if (entry.missing) log_.Report("image", resourcePath, IMG_GetError());
    }
    return entry;
}

ImageCache::Drawing ImageCache::DrawingOf(const Entry& entry, float drawnWidth,
                                          float drawnHeight) const {
    // Soft art is rasterised no finer than its detail says and stretched beyond it.
    Drawing drawing{std::min(drawnWidth, static_cast<float>(entry.naturalWidth) * entry.detail),
                    std::min(drawnHeight, static_cast<float>(entry.naturalHeight) * entry.detail),
                    nullptr};
    for (const Sprite& sprite : entry.rasterised) {
        if (Covers(sprite, drawing.width, drawing.height)) {
            drawing.kept = &sprite;
            return drawing;
        }
    }
    // Specks take whatever the picture has.
    if (!entry.rasterised.empty() && drawing.width <= kSmallestSide &&
        drawing.height <= kSmallestSide) {
        drawing.kept = &entry.rasterised.front();
    }
    return drawing;
}

Sprite ImageCache::Find(std::string_view resourcePath, float drawnWidth, float drawnHeight) {
    if (!(drawnWidth >= 0.5f) || !(drawnHeight >= 0.5f)) return {};
    Entry& entry = EntryFor(resourcePath);
    // Prepared ahead and wanted now: ready, or as good as (it has been on its way since).
    if (entry.ahead.valid()) Keep(entry, resourcePath, entry.ahead.get());
    if (entry.missing) return {};
    // A PNG, or a uniform SVG's few pixels, serve every size.
    if (entry.bitmap.texture != nullptr || !entry.vector) return entry.bitmap;
    const Drawing drawing = DrawingOf(entry, drawnWidth, drawnHeight);
    if (drawing.kept != nullptr) return *drawing.kept;
    return Rasterise(entry, resourcePath, drawing.width, drawing.height);
}

void ImageCache::PrepareAhead(std::string_view resourcePath, float drawnWidth, float drawnHeight) {
    if (!(drawnWidth >= 0.5f) || !(drawnHeight >= 0.5f)) return;
    Entry& entry = EntryFor(resourcePath);
    // A preparation that has arrived becomes a texture now, in its own time rather than in the
    // frame that first draws it.
    if (entry.ahead.valid()) Keep(entry, resourcePath, entry.ahead.get());
    if (entry.missing || !entry.vector || entry.bitmap.texture != nullptr) return;
    const Drawing drawing = DrawingOf(entry, drawnWidth, drawnHeight);
    if (drawing.kept != nullptr) return;
    // The worker has its own copy of the document: the entry may be released meanwhile.
    auto work = [document = SizedSvg(entry, drawing.width, drawing.height), format = format_] {
        return PrepareSurface(RasteriseSvg(document, 0, 0), format);
    };
    ++preparedAhead_;
    if (PreparesInBackground()) {
        try {
            entry.ahead = std::async(std::launch::async, std::move(work));
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the work is done now instead.
        }
    }
    Keep(entry, resourcePath, work());
}

void ImageCache::ReleasePicture(std::string_view resourcePath) {
    const auto found = entries_.find(resourcePath);
    if (found == entries_.end()) return;
    // The entry stays, with its document, for a later drawing.
    Entry& entry = found->second;
    DropAhead(entry);
    DropSizes(entry);
}

void ImageCache::DropSizes(Entry& entry) {
    for (Sprite& sprite : entry.rasterised) Destroy(sprite);
    entry.rasterised.clear();
}

void ImageCache::DropTextures(Entry& entry) {
    DropAhead(entry);
    Destroy(entry.bitmap);
    DropSizes(entry);
}

void ImageCache::DropAhead(Entry& entry) {
    if (!entry.ahead.valid()) return;
    const PreparedSurface prepared = entry.ahead.get();
    if (prepared.surface != nullptr) SDL_FreeSurface(prepared.surface);
}

std::string ImageCache::SizedSvg(const Entry& entry, float pixelWidth, float pixelHeight) {
    // A speck side is rasterised at the speck size, so one texture serves every speck.
    const int width = GridSide(std::max(pixelWidth, kSmallestSide), entry.naturalWidth);
    const int height = GridSide(std::max(pixelHeight, kSmallestSide), entry.naturalHeight);
    return StretchedSvg(entry.svgText, entry.naturalWidth, entry.naturalHeight, width, height);
}

Sprite ImageCache::UniformSprite(const Sprite& colour) const {
    Sprite sprite = colour;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kUniformSide, kUniformSide, 32, format_);
    if (surface == nullptr) return {};
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
    sprite.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (sprite.texture == nullptr) return {};
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    sprite.width = kUniformSide;
    sprite.height = kUniformSide;
    return sprite;
}

Sprite ImageCache::Rasterise(Entry& entry, std::string_view resourcePath, float pixelWidth,
                             float pixelHeight) {
    ++rasterisations_;
    return Keep(
        entry, resourcePath,
        PrepareSurface(RasteriseSvg(SizedSvg(entry, pixelWidth, pixelHeight), 0, 0), format_));
}

Sprite ImageCache::Keep(Entry& entry, std::string_view resourcePath, PreparedSurface prepared) {
    const Sprite sprite = MakeTexture(prepared);
    if (sprite.texture == nullptr) {
        // A picture that fails is missing from now on, so it is not retried every frame.
        log_.Report("image", resourcePath, "could not be rasterised");
        entry.missing = true;
        return {};
    }
    if (sprite.uniform) {
        // One colour: its few pixels draw any size.
        DropSizes(entry);
        entry.bitmap = sprite;
        return sprite;
    }
    const auto area = [](const Sprite& s) { return static_cast<long>(s.width) * s.height; };
    const auto at = std::lower_bound(
        entry.rasterised.begin(), entry.rasterised.end(), sprite,
        [&area](const Sprite& kept, const Sprite& made) { return area(kept) < area(made); });
    entry.rasterised.insert(at, sprite);
    return sprite;
}

}  // namespace slidefall
