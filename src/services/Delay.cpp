/*
 * Schedules a routine's action on its owner's scene, at most once.
 */
#include "services/Delay.h"

#include <utility>

#include "engine/Scene.h"

namespace slidefall {

bool DelayRoutine::StartOn(Component& owner) {
    // A refusal leaves started_ unset, so a later call can still succeed.
    if (started_ || !owner.IsActiveAndEnabled() || !action_) return false;
    started_ = true;
    owner.GetScene().Delays().After(owner, seconds_, std::move(action_), TimeKind::Game);
    return true;
}

}  // namespace slidefall
