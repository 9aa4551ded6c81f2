#include "engine/StoreFile.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace slidefall {
namespace {

std::string TimestampNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

}  // namespace

bool CanWriteStoreFile(const std::filesystem::path& file) {
    // The journals are files of their own beside the store: the folder must take new files too.
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    if (std::filesystem::exists(folder, error) && access(folder.c_str(), W_OK | X_OK) != 0) {
        return false;
    }
    return !std::filesystem::exists(file, error) || access(file.c_str(), W_OK) == 0;
}

bool IsEmptyFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) &&
           std::filesystem::file_size(file, error) == 0 && !error;
}

bool MoveStoreFileAside(const std::filesystem::path& file, Logger& log) {
    const std::filesystem::path stamped = WithSuffix(file, ".unreadable-" + TimestampNow());
    std::filesystem::path backup = stamped;
    std::error_code error;
    // Never overwrite an earlier backup, even one from the same second.
    for (int attempt = 2; std::filesystem::exists(backup, error); ++attempt) {
        backup = stamped;
        backup += '-';
        backup += std::to_string(attempt);
    }
    std::filesystem::rename(file, backup, error);
    if (error) {
        log.Error("store " + file.string() + " is unreadable and could not be moved aside (" +
                  error.message() + "); it is left untouched");
        return false;
    }
    // The journal files belong to the old file; left behind they would be replayed into the new
    // one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        if (std::filesystem::exists(companion, error)) {
            std::filesystem::rename(companion, WithSuffix(backup, suffix), error);
        }
    }
    log.Error("store " + file.string() + " is unreadable; kept it as " + backup.string() +
              " and started a new store");
    return true;
}

}  // namespace slidefall
