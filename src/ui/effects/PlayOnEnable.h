#pragma once

// Plays a named animation state of its node's animation player every time the node is shown, as
// particle bursts do on their own: pooled effects start their animation when taken.

#include <string>
#include <string_view>

#include "engine/AnimationPlayer.h"
#include "engine/Component.h"
#include "engine/Node.h"

namespace slidefall {

class PlayOnEnable final : public ComponentOf<PlayOnEnable> {
public:
    explicit PlayOnEnable(std::string_view state) : state_(state) {}

protected:
    void OnEnable() override {
        if (auto* player = GetNode().GetComponent<AnimationPlayer>()) player->Play(state_);
    }

private:
    std::string state_;
};

}  // namespace slidefall
