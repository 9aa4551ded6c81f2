#pragma once

#include <functional>
#include <iostream>
#include <string_view>
#include <utility>

namespace slidefall {

enum class LogLevel { Info, Warning, Error };

// Where diagnostic lines go. A Log is a small value handed to whoever reports problems (the store,
// the store facade); it writes to stderr unless given another sink, so tests can capture the lines
// and nothing needs a process-wide logger.
class Log {
public:
    using Sink = std::function<void(LogLevel level, std::string_view message)>;

    Log() : sink_(WriteToStderr) {}
    explicit Log(Sink sink) : sink_(std::move(sink)) {}

    void Info(std::string_view message) const { sink_(LogLevel::Info, message); }
    void Warning(std::string_view message) const { sink_(LogLevel::Warning, message); }
    void Error(std::string_view message) const { sink_(LogLevel::Error, message); }

private:
    static void WriteToStderr(LogLevel level, std::string_view message) {
        static constexpr std::string_view kPrefixes[] = {"info: ", "warning: ", "error: "};
        std::cerr << "slidefall " << kPrefixes[static_cast<int>(level)] << message << '\n';
    }

    Sink sink_;
};

}  // namespace slidefall
