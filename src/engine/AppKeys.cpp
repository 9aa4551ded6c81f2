#include "engine/AppKeys.h"

#include <SDL.h>

#include <optional>

namespace slidefall {

namespace {

std::optional<AppKey> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return AppKey::Back;
        case SDLK_m:
            return AppKey::Sound;
        case SDLK_r:
            return AppKey::Restart;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool AppKeys::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
    // A shortcut with Ctrl, Alt or the system key belongs to the desktop, not the game.
    if ((event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return false;
    const std::optional<AppKey> key = KeyOf(event.key.keysym.sym);
    if (!key) return false;
    Press(*key);
    return true;
}

void AppKeys::Press(AppKey key) {
    if (claim_ && claim_(key)) return;
    // A listener may remove itself (the game closing on Back).
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(key);
}

void AppKeys::RemoveListener(std::size_t id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace slidefall
