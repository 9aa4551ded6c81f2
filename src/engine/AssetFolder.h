#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slidefall {

// The game's asset folder and the files behind resource names. Images are named by path without
// extension ("Images3/Eff/BlockIce/ice_1"), sounds by clip name ("clear_1" under Audio/).
class AssetFolder {
public:
    explicit AssetFolder(std::filesystem::path root) : root_(std::move(root)) {}

    // The folder named by SLIDEFALL_ASSETS when set, else the first "assets" folder found beside
    // the executable or in one of its parent folders (a build tree inside the source tree finds the
    // source's assets, an installed game finds its own). Empty when there is none.
    static std::optional<AssetFolder> Locate();
    static std::optional<AssetFolder> Locate(const char* environmentValue,
                                             const std::filesystem::path& executableFolder);

    const std::filesystem::path& Root() const { return root_; }

    // The SVG or else the PNG behind an image resource; empty when neither exists or the name
    // tries to leave the asset folder.
    std::filesystem::path ImageFile(std::string_view resourcePath) const;
    // The name of every image resource in the folder (an SVG and a PNG of one name count once),
    // sorted, so that loading can read them all before the first frame needs one.
    std::vector<std::string> ImageNames() const;
    // The clip behind a sound name, in the first format found (OGG, WAV, MP3).
    std::filesystem::path AudioFile(std::string_view clipName) const;
    // The text of a data table ("data_achievement_comboNumber" is Data/data_achievement_comboNumber
    // .json); none when the file is missing, cannot be read or the name tries to leave the folder.
    std::optional<std::string> ReadDataTable(std::string_view tableName) const;

private:
    std::filesystem::path FirstExisting(std::string_view relative,
                                        std::initializer_list<std::string_view> extensions) const;

    std::filesystem::path root_;
};

}  // namespace slidefall
