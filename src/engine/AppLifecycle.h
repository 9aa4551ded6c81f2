#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

union SDL_Event;

namespace slidefall {

// Whether the application is in the background: a minimised, hidden or unfocused window on the
// desktop,
// SDL's background events on phones. Listeners hear each change once, true on pause and false on
// resume.
class AppLifecycle {
public:
    using Listener = std::function<void(bool paused)>;

    // Returns the listener's id, for a listener that goes before the lifecycle does.
    std::size_t AddListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void RemoveListener(std::size_t id);

    // Reads one SDL event; true when it paused or resumed the application.
    bool HandleEvent(const SDL_Event& event);
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

private:
    std::vector<std::pair<std::size_t, Listener>> listeners_;
    std::size_t lastId_ = 0;
    bool paused_ = false;
};

}  // namespace slidefall
