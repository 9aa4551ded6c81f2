/*
 * Chooses the folder for the player's data and makes sure it exists. Each source yields an empty
 * path when it has nothing to offer, and ChooseFolder takes the first that is not empty;
 * ResolveDataFolder then creates that folder.
 */
#include "engine/DataFolder.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace slidefall {
namespace {

constexpr const char* kAppFolder = "slidefall";

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string also gives an empty path, so callers treat it as unset.
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path PreferenceFolder() {
    // SDL creates this folder as it looks it up, so ChooseFolder asks only once the flag and the
    // variable have given nothing. The returned string belongs to the caller.
    char* pref = SDL_GetPrefPath("", kAppFolder);
    if (pref == nullptr) return {};
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder;
}

// The XDG base-directory rule, for systems where SDL finds no preference folder.
std::filesystem::path XdgDataFolder() {
    const std::filesystem::path dataHome = FromEnvironment("XDG_DATA_HOME");
    // A relative value is ignored, as the XDG rule demands; an unset one is not absolute either
    // and falls through to HOME.
    if (dataHome.is_absolute()) return dataHome / kAppFolder;
    const std::filesystem::path home = FromEnvironment("HOME");
    if (!home.empty()) return home / ".local" / "share" / kAppFolder;
    // Without HOME the folder is relative to the working directory.
    return std::filesystem::path(kAppFolder);
}

std::filesystem::path ChooseFolder(const std::filesystem::path& commandLineDir) {
    if (!commandLineDir.empty()) return commandLineDir;
    std::filesystem::path folder = FromEnvironment(kDataDirVariable);
    if (!folder.empty()) return folder;
    folder = PreferenceFolder();
    if (!folder.empty()) return folder;
    return XdgDataFolder();
}

}  // namespace

std::filesystem::path ResolveDataFolder(const std::filesystem::path& commandLineDir, Logger& log) {
    const std::filesystem::path folder = ChooseFolder(commandLineDir);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists is not an error.
    if (error) {
        log.Error("data folder " + folder.string() + " could not be created (" + error.message() +
                  "); nothing will be saved");
    }
    return folder;
}

}  // namespace slidefall
