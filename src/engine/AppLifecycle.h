#pragma once

#include <functional>
#include <vector>

union SDL_Event;

namespace slidefall {

// Whether the application is in the background: a minimised or hidden window on the desktop,
// SDL's background events on phones. Listeners hear each change once, true on pause and false on
// resume.
class AppLifecycle {
public:
    using Listener = std::function<void(bool paused)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    // Reads one SDL event; true when it paused or resumed the application.
    bool HandleEvent(const SDL_Event& event);
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

private:
    std::vector<Listener> listeners_;
    bool paused_ = false;
};

}  // namespace slidefall
