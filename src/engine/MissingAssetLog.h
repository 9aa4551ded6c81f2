#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/Log.h"

namespace slidefall {

// Names each missing image, clip or font once; the game carries on without it.
class MissingAssetLog {
public:
    // Writes to standard error.
    MissingAssetLog() : logger_(&stderrLogger_) {}
    explicit MissingAssetLog(Logger& logger) : logger_(&logger) {}
    MissingAssetLog(const MissingAssetLog&) = delete;
    MissingAssetLog& operator=(const MissingAssetLog&) = delete;

    // Warns "<kind> <name> is missing (<reason>)" the first time a kind and name are reported.
    void Report(std::string_view kind, std::string_view name, std::string_view reason);

    std::size_t ReportedCount() const { return reported_.size(); }

private:
    StderrLogger stderrLogger_;
    Logger* logger_;
    std::unordered_set<std::string> reported_;
};

}  // namespace slidefall
