#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace slidefall {

// One request the game screen made of an effect, a sound, a dialog or a display, with the game
// time at which it was made.
struct Request {
    double time = 0.0;
    std::string name;
    nlohmann::json args;
};

// The shared, time-stamped list of requests that the recording peers write to, so a test can
// assert what was asked for, with which arguments, in which order and when.
class RequestLog {
public:
    explicit RequestLog(std::function<double()> gameTime);

    void Add(std::string name, nlohmann::json args = nlohmann::json::array());
    // Adds a request whose arguments become a JSON array, built only while the log is on: the
    // recording peers are asked at every move, and the benchmarks play with the log off.
    template <class... Args>
    void Record(const char* name, const Args&... args) {
        if (enabled_) Add(name, nlohmann::json::array({nlohmann::json(args)...}));
    }
    // While off, requests are dropped (the simulator plays thousands of games).
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    void Clear() { requests_.clear(); }

    const std::vector<Request>& Requests() const { return requests_; }
    std::vector<Request> Named(const std::string& name) const;
    std::size_t Count(const std::string& name) const;
    std::size_t Count(const std::string& name, const nlohmann::json& args) const;
    // The first request with that name and those arguments, or null.
    const Request* Find(const std::string& name, const nlohmann::json& args) const;
    // The names of all requests in order, for readable failure messages.
    std::string Summary() const;

private:
    std::function<double()> gameTime_;
    std::vector<Request> requests_;
    bool enabled_ = true;
};

}  // namespace slidefall
