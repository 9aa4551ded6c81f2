/*
 * Finds the asset folder and turns resource names into files below it. Locate settles the root
 * once; image, sound and table lookups then share FirstExisting, which refuses names that leave
 * the root and tries the extensions in order of preference. Failures come back as empty results,
 * and file system queries use error codes instead of exceptions.
 */
#include "engine/AssetFolder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace slidefall {

namespace {

// Resource names come from code and layout data; anything absolute or climbing out of the asset
// folder is not a resource.
bool IsPlainRelative(std::string_view name) {
    if (name.empty()) return false;
    const std::filesystem::path path(name);
    // On Windows "C:x" and "\x" are not absolute, yet joining them to the root would drop part of
    // it, hence the two further checks.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Compared part by part: "a/../b" is refused, while a name that merely contains dots, such as
    // "a..b", passes.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

std::optional<AssetFolder> AssetFolder::Locate() {
    std::filesystem::path executableFolder;
    if (char* base = SDL_GetBasePath()) {
        executableFolder = base;
        SDL_free(base);
    }
    return Locate(std::getenv("SLIDEFALL_ASSETS"), executableFolder);
}

std::optional<AssetFolder> AssetFolder::Locate(const char* environmentValue,
                                               const std::filesystem::path& executableFolder) {
    if (environmentValue != nullptr && *environmentValue != '\0') {
        // A variable that is set but wrong ends the search with a warning; falling back to another
        // folder would hide the mistake.
        if (IsFolder(environmentValue)) return AssetFolder(environmentValue);
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "SLIDEFALL_ASSETS=%s is not a folder",
                    environmentValue);
        return std::nullopt;
    }
    if (executableFolder.empty()) return std::nullopt;
    // From /opt/game/bin this tries /opt/game/bin/assets, /opt/game/assets, /opt/assets and
    // /assets. The root is its own parent, which ends the loop.
    for (std::filesystem::path folder = executableFolder;; folder = folder.parent_path()) {
        if (IsFolder(folder / "assets")) return AssetFolder(folder / "assets");
        if (folder == folder.parent_path()) break;
    }
    return std::nullopt;
}

std::filesystem::path AssetFolder::FirstExisting(
    std::string_view relative, std::initializer_list<std::string_view> extensions) const {
    if (!IsPlainRelative(relative)) return {};
    for (std::string_view extension : extensions) {
        std::filesystem::path candidate = root_ / relative;
        // Appended to the name as it stands; replace_extension would cut a name that has a dot of
        // its own, turning "ice.1" into "ice.svg".
        candidate += extension;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

std::filesystem::path AssetFolder::ImageFile(std::string_view resourcePath) const {
    return FirstExisting(resourcePath, {".svg", ".png"});
}

std::vector<std::string> AssetFolder::ImageNames() const {
    std::vector<std::string> names;
    std::error_code error;
    // A root that cannot be opened gives an empty list, and an error on the way ends the walk with
    // the names found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".svg" && file.extension() != ".png") continue;
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        // Gives the form ImageFile takes, with forward slashes on every platform:
        // Images3/Eff/star_1.png under the root becomes "Images3/Eff/star_1".
        names.push_back(file.lexically_relative(root_).replace_extension().generic_string());
    }
    std::sort(names.begin(), names.end());
    // unique drops only neighbouring duplicates, so it relies on the sort above.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::filesystem::path AssetFolder::AudioFile(std::string_view clipName) const {
    std::string relative = "Audio/";
    relative += clipName;
    return FirstExisting(relative, {".ogg", ".wav", ".mp3"});
}

std::optional<std::string> AssetFolder::ReadDataTable(std::string_view tableName) const {
    std::string relative = "Data/";
    relative += tableName;
    const std::filesystem::path file = FirstExisting(relative, {".json"});
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) return std::nullopt;
    return std::move(text).str();
}

}  // namespace slidefall
