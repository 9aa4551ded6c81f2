#include "engine/DataFolderLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace slidefall {
namespace {

void WarnUnlocked(const std::filesystem::path& dataFolder, int error, Logger& log) {
    log.Warning("data folder " + dataFolder.string() + " cannot be locked (" +
                std::strerror(error) + "); another copy of the game would not be noticed");
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& dataFolder, Logger& log) {
    const std::filesystem::path file = dataFolder / kLockFileName;
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock needs no write access: an existing lock file in a read-only folder still serves.
    if (fd_ < 0) fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        WarnUnlocked(dataFolder, errno, log);
        return;
    }
    int result = 0;
    do {
        result = flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return;
    heldByAnother_ = errno == EWOULDBLOCK;
    if (!heldByAnother_) WarnUnlocked(dataFolder, errno, log);
    close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    // Closing the file releases the lock.
    if (fd_ >= 0) close(fd_);
}

}  // namespace slidefall
