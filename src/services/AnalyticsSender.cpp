/*
 * Appends events to a local file, opening it anew for each one, and reports through the return
 * value whether the line was written.
 */
#include "services/AnalyticsSender.h"

#include <ctime>
#include <fstream>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace slidefall {
namespace {

// Whole seconds only: 1500 ms gives "1970-01-01T00:00:01Z". A time that cannot be converted gives
// an empty string.
std::string IsoUtc(std::int64_t timeMs) {
    const std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
    std::tm utc{};
    if (gmtime_r(&seconds, &utc) == nullptr) return "";
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text, length);
}

}  // namespace

JsonLinesAnalyticsSender::JsonLinesAnalyticsSender(std::filesystem::path file, Logger& log)
    : file_(std::move(file)), log_(log) {}

bool JsonLinesAnalyticsSender::Send(std::string_view name, std::int64_t timeMs,
                                    const nlohmann::json& record) {
    const nlohmann::json line{{"name", name}, {"time", IsoUtc(timeMs)}, {"record", record}};
    std::ofstream out(file_, std::ios::app);
    out << line.dump() << '\n';
    // Flushing before the test brings a failed write to light; otherwise the line could still sit
    // in the buffer and count as sent.
    out.flush();
    if (out) return true;
    // A read-only folder fails every event the same way: one line says so.
    if (!failureLogged_) {
        log_.Warning("analytics: cannot append to " + file_.string() +
                     "; events are kept for later");
        failureLogged_ = true;
    }
    return false;
}

}  // namespace slidefall
