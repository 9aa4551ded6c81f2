#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

union SDL_Event;

namespace slidefall {

// The keys the game answers, as the platform delivers them: Escape and the phone's Back key
// (SDL's AC Back) are Back, M toggles music and sound, R asks for a restart.
enum class AppKey { Back, Sound, Restart };

// Turns key presses into AppKeys for its listeners; a key held down counts once.
class AppKeys {
public:
    using Listener = std::function<void(AppKey)>;
    // Asked before the listeners; true when it used the key, which then reaches no listener.
    using Claim = std::function<bool(AppKey)>;

    // Returns the listener's id, for a listener that goes before the keys do.
    std::size_t AddListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void RemoveListener(std::size_t id);
    // What stands over every scene (the policy and consent panels) answers a key first.
    void SetClaim(Claim claim) { claim_ = std::move(claim); }

    // Reads one SDL event; true when it was one of the game's keys.
    bool HandleEvent(const SDL_Event& event);
    // Tells the listeners of a key, as a press would.
    void Press(AppKey key);

private:
    std::vector<std::pair<std::size_t, Listener>> listeners_;
    std::size_t lastId_ = 0;
    Claim claim_;
};

}  // namespace slidefall
