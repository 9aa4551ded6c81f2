#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"

namespace slidefall {

// Keyed repeating events on real time, living on a node that stays for the whole run (it is never
// destroyed by the scene chain).
class ZuvoTools final : public ComponentOf<ZuvoTools> {
public:
    ZuvoTools() = default;
    // A template copy keeps no events.
    ZuvoTools(const ZuvoTools& other) : ComponentOf(other) {}

    // After dealyTime seconds of game time, unless key is registered already, runs action every
    // intervalTime seconds of real time (once, with isOnce).
    void Execute(std::function<void()> action, float intervalTime, const std::string& key,
                 bool isOnce, float dealyTime);
    void RemoveKey(const std::string& key) { eventPool_.erase(key); }
    bool HasKey(const std::string& key) const { return eventPool_.contains(key); }

protected:
    void Update() override;

private:
    struct Event {
        double time = 0.0;
        double intervalTime = 0.0;
        bool isOnce = false;
        std::function<void()> action;
    };
    void Register(const std::string& key, Event event);

    std::map<std::string, Event, std::less<>> eventPool_;
};

}  // namespace slidefall
