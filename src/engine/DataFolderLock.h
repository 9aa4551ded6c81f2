#pragma once

#include <filesystem>

#include "engine/Log.h"

namespace slidefall {

// The lock file inside the data folder.
inline constexpr const char* kLockFileName = "slidefall.lock";

// An exclusive lock on the data folder for as long as the object lives, so that two copies of the
// game never overwrite each other's saves. The system releases it when the process ends, however
// it ends. A folder where no lock file can be made (a read-only folder, whose store cannot be
// written anyway) is used without a lock, with a warning.
class DataFolderLock {
public:
    DataFolderLock(const std::filesystem::path& dataFolder, Logger& log);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False when another process holds the lock: the game is already running on this folder.
    bool HeldByAnother() const { return heldByAnother_; }

private:
    int fd_ = -1;
    bool heldByAnother_ = false;
};

}  // namespace slidefall
