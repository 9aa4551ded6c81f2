/*
 * Prints one tagged line per message to standard error.
 */
#include "engine/Log.h"

#include <cstdio>

namespace slidefall {

void StderrLogger::Write(LogLevel level, std::string_view message) {
    const char* tag = level == LogLevel::Info      ? "info"
                      : level == LogLevel::Warning ? "warning"
                                                   : "error";
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

}  // namespace slidefall
