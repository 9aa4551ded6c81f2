#pragma once

#include <filesystem>

#include "engine/Log.h"

namespace slidefall {

// The command-line flag and the environment variable that choose the data folder.
inline constexpr const char* kDataDirFlag = "--data-dir";
inline constexpr const char* kDataDirVariable = "SLIDEFALL_DATA_DIR";
// The store file inside the data folder.
inline constexpr const char* kStoreFileName = "slidefall.sqlite";

// The folder the player's data lives in, created when missing. In order of precedence:
// commandLineDir (the DIR of "--data-dir DIR"; pass an empty path when the flag was not given),
// SLIDEFALL_DATA_DIR when set and not empty, SDL's preference folder, and finally the XDG data
// home. A folder that cannot be created is logged and still returned: the store then plays from
// memory and reports every save as failed.
std::filesystem::path ResolveDataFolder(const std::filesystem::path& commandLineDir, Logger& log);

// The store file in dataFolder.
inline std::filesystem::path StoreFilePath(const std::filesystem::path& dataFolder) {
    return dataFolder / kStoreFileName;
}

}  // namespace slidefall
