#pragma once

#include <filesystem>

#include "engine/Log.h"

namespace slidefall {

// What the file system lets this process do with the store file and its folder, told apart from
// what the file's own bytes allow: a read-only folder or file is not a damaged store.
bool CanWriteStoreFile(const std::filesystem::path& file);

// Whether the file exists and holds no byte at all.
bool IsEmptyFile(const std::filesystem::path& file);

// Renames a store file that cannot be used, with its journals, to a timestamped backup beside it
// ("slidefall.sqlite.unreadable-YYYYmmdd-HHMMSS", never overwriting an earlier one). Returns false
// and leaves the file untouched when it cannot be renamed.
bool MoveStoreFileAside(const std::filesystem::path& file, Logger& log);

}  // namespace slidefall
