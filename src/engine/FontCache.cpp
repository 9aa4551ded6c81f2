/*
 * Finds a face's .ttf file once, then opens and keeps one TTF_Font per pixel size asked for. The
 * cache owns the fonts, so the pointers Find returns last until it is destroyed. A face that fails
 * is remembered by an empty path, which makes later calls return null without searching or logging
 * again.
 */
#include "engine/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <system_error>

#include "engine/AssetFolder.h"
#include "engine/MissingAssetLog.h"

namespace slidefall {

FontCache::FontCache(std::vector<std::filesystem::path> searchFolders, MissingAssetLog& log)
    : folders_(std::move(searchFolders)), log_(log) {}

// TTF_CloseFont needs SDL_ttf still running, so the cache must go before TTF_Quit.
FontCache::~FontCache() {
    for (auto& [face, entry] : faces_) {
        for (auto& [size, font] : entry.sizes) TTF_CloseFont(font);
    }
}

std::vector<std::filesystem::path> FontCache::DefaultFolders(const AssetFolder* assets) {
    std::vector<std::filesystem::path> folders;
    if (assets != nullptr) folders.push_back(assets->Root() / "fonts");
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts/TTF");
    folders.emplace_back("/usr/share/fonts/dejavu");
    return folders;
}

std::filesystem::path FontCache::FaceFile(const std::string& face) const {
    // A face is a file name, never a path.
    if (face.empty() || face.find_first_of("/\\") != std::string::npos || face == "..") return {};
    for (const auto& folder : folders_) {
        std::filesystem::path candidate = folder / (face + ".ttf");
        // With an error code, a folder that does not exist counts as no match instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

TTF_Font* FontCache::Find(const std::string& face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    auto found = faces_.find(face);
    if (found == faces_.end()) {
        std::filesystem::path file = FaceFile(face);
        if (file.empty()) log_.Report("font", face, "no .ttf in the font folders");
        found = faces_.emplace(face, Face{std::move(file), {}}).first;
    }
    // These are references into the map entry, so clearing file or adding to sizes below changes
    // the cache itself.
    auto& [file, sizes] = found->second;
    if (file.empty()) return nullptr;
    for (auto& [size, font] : sizes) {
        if (size == pixelSize) return font;
    }
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (font == nullptr) {
        log_.Report("font", face, TTF_GetError());
        // Marks the whole face unusable, not just this size.
        file.clear();
        return nullptr;
    }
    sizes.emplace_back(pixelSize, font);
    return font;
}

}  // namespace slidefall
