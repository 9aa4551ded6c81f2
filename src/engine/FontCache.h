#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace slidefall {

class AssetFolder;
class MissingAssetLog;

// Open fonts by face name ("DejaVuSans", "DejaVuSans-Bold") and pixel size. Faces are TrueType
// files looked up at run time: the asset folder's fonts/ first, then the system's DejaVu folder.
class FontCache {
public:
    static constexpr const char* kDefaultFace = "DejaVuSans";
    static constexpr int kLargestPixelSize = 1000;

    FontCache(std::vector<std::filesystem::path> searchFolders, MissingAssetLog& log);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // assets/fonts (when there is an asset folder), then the folders the DejaVu packages install.
    static std::vector<std::filesystem::path> DefaultFolders(const AssetFolder* assets);

    // The face at a pixel size (clamped to 1..kLargestPixelSize); null when no file holds the face
    // (logged once).
    TTF_Font* Find(const std::string& face, int pixelSize);

private:
    std::filesystem::path FaceFile(const std::string& face) const;

    struct Face {
        std::filesystem::path file;  // empty when the face has no usable file
        std::vector<std::pair<int, TTF_Font*>> sizes;
    };

    std::vector<std::filesystem::path> folders_;
    MissingAssetLog& log_;
    std::unordered_map<std::string, Face> faces_;
};

}  // namespace slidefall
