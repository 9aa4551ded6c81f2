/*
 * Reduces SDL's application and window events to one paused flag and passes its changes on to the
 * listeners. No count of reasons is kept: a single resuming event ends the pause, however many
 * pausing events came before it.
 */
#include "engine/AppLifecycle.h"

#include <SDL.h>

namespace slidefall {

bool AppLifecycle::HandleEvent(const SDL_Event& event) {
    const bool wasPaused = paused_;
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // A window that lost the focus pauses as a hidden one does: the player is
                // looking elsewhere, and a countdown must not run out meanwhile.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetPaused(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return paused_ != wasPaused;
}

void AppLifecycle::SetPaused(bool paused) {
    // Events overlap, such as a minimised window that also loses the focus; the second one stops
    // here, and HandleEvent then returns false for it.
    if (paused == paused_) return;
    // Stored before the calls, so a listener that asks IsPaused() gets the new state.
    paused_ = paused;
    for (const auto& [id, listener] : listeners_) listener(paused);
}

void AppLifecycle::RemoveListener(std::size_t id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace slidefall
