#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

namespace slidefall {

class Logger;

// Where milestone events go. On a phone this is the analytics service of the channel; the desktop
// keeps them in a file of the data folder and sends nothing anywhere.
class AnalyticsSender {
public:
    virtual ~AnalyticsSender() = default;
    // One event: its name, when it was sent (milliseconds since 1970 UTC) and the stored record it
    // reports. False when the event could not be taken; the caller sends it again later.
    virtual bool Send(std::string_view name, std::int64_t timeMs, const nlohmann::json& record) = 0;
};

// Appends each event as one JSON line {"name", "time" (ISO 8601, UTC), "record"} to a file.
class JsonLinesAnalyticsSender final : public AnalyticsSender {
public:
    JsonLinesAnalyticsSender(std::filesystem::path file, Logger& log);

    bool Send(std::string_view name, std::int64_t timeMs, const nlohmann::json& record) override;

private:
    std::filesystem::path file_;
    Logger& log_;
    bool failureLogged_ = false;
};

// The events file in the data folder.
inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";

}  // namespace slidefall
