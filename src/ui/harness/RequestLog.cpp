/*
 * Stores requests in the order they arrive and searches them from the front, one by one.
 */
#include "ui/harness/RequestLog.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace slidefall {

RequestLog::RequestLog(std::function<double()> gameTime) : gameTime_(std::move(gameTime)) {}

// Checks the switch itself because callers can reach it without Record. Without a clock function
// every request gets time 0.
void RequestLog::Add(std::string name, nlohmann::json args) {
    if (!enabled_) return;
    requests_.push_back(Request{gameTime_ ? gameTime_() : 0.0, std::move(name), std::move(args)});
}

// Returns copies, which stay valid after the log grows or is cleared.
std::vector<Request> RequestLog::Named(const std::string& name) const {
    std::vector<Request> found;
    for (const auto& request : requests_) {
        if (request.name == name) found.push_back(request);
    }
    return found;
}

std::size_t RequestLog::Count(const std::string& name) const {
    return static_cast<std::size_t>(std::count_if(
        requests_.begin(), requests_.end(), [&](const Request& r) { return r.name == name; }));
}

// The arguments must match as a whole, order included. Floats are stored widened to double, so a
// volume of 0.5f equals 0.5 but 0.1f does not equal 0.1.
std::size_t RequestLog::Count(const std::string& name, const nlohmann::json& args) const {
    return static_cast<std::size_t>(
        std::count_if(requests_.begin(), requests_.end(),
                      [&](const Request& r) { return r.name == name && r.args == args; }));
}

// The pointer leads into the log's own vector, so use it before the next Add or Clear.
const Request* RequestLog::Find(const std::string& name, const nlohmann::json& args) const {
    for (const auto& request : requests_) {
        if (request.name == name && request.args == args) return &request;
    }
    return nullptr;
}

std::string RequestLog::Summary() const {
    std::ostringstream out;
    for (const auto& request : requests_) {
        // Gives lines such as: 1.5 SetMusicVolume[0.5]
        out << request.time << ' ' << request.name << request.args.dump() << '\n';
    }
    return out.str();
}

}  // namespace slidefall
