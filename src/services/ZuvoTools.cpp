#include "services/ZuvoTools.h"

#include <utility>
#include <vector>

#include "engine/Scene.h"

namespace slidefall {

void ZuvoTools::Execute(std::function<void()> action, float intervalTime, const std::string& key,
                        bool isOnce, float dealyTime) {
    Event event{0.0, intervalTime, isOnce, std::move(action)};
    if (dealyTime <= 0.0f) {
        Register(key, std::move(event));
        return;
    }
    GetScene().Delays().After(*this, dealyTime, [this, key, event = std::move(event)]() mutable {
        Register(key, std::move(event));
    });
}

void ZuvoTools::Register(const std::string& key, Event event) {
    eventPool_.emplace(key, std::move(event));  // a registered key keeps its event
}

void ZuvoTools::Update() {
    const double delta = GetScene().Clock().UnscaledDeltaTime();
    for (auto it = eventPool_.begin(); it != eventPool_.end();) {
        Event& event = it->second;
        event.time += delta;
        if (event.time < event.intervalTime) {
            ++it;
            continue;
        }
        event.time = 0.0;
        // The action may add or remove keys; run a copy and look the entry up again.
        const bool once = event.isOnce;
        const std::string key = it->first;
        std::function<void()> action = event.action;
        if (action) action();
        it = eventPool_.find(key);
        if (it == eventPool_.end()) {
            it = eventPool_.upper_bound(key);
            continue;
        }
        if (once) {
            it = eventPool_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace slidefall
