#pragma once

// Where the engine and the services report warnings and notes. The scene carries one logger; tests
// install their own to see what was reported.

#include <string>
#include <string_view>
#include <vector>

namespace slidefall {

enum class LogLevel { Info, Warning, Error };

class Logger {
public:
    virtual ~Logger() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;

    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
};

// Writes each line to standard error.
class StderrLogger final : public Logger {
public:
    void Write(LogLevel level, std::string_view message) override;
};

// Keeps every line; for tests.
class MemoryLogger final : public Logger {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };
    void Write(LogLevel level, std::string_view message) override {
        lines.push_back({level, std::string(message)});
    }
    std::vector<Line> lines;
};

}  // namespace slidefall
