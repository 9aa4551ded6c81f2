#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace slidefall {

class AnimationPlayer;
class RandomSource;

// The character of the older layouts on the game screen. It idles ("daiji2" or "daiji3", and
// "daiji4" as its tenth idle) and reacts: tired of a board in danger ("kun"), pleased by a new
// best ("newbest"), downcast at the end ("jusang") and excited by a combo ("xinfen1", which no
// other reaction cuts short). After every animation it goes back to idling.
class Man final : public ComponentOf<Man> {
public:
    Man(AnimationPlayer& player, RandomSource& cosmetic) : player_(&player), random_(&cosmetic) {}

    void StartShow();
    void ShowKun();
    void ShowNewBest();
    void ShowJuSang();
    void ShowXingFen();

    std::int32_t DaijiCount() const { return _daijiCount; }
    bool IsDoing() const { return _isDoing; }

protected:
    void Start() override { StartShow(); }

private:
    void Idle();
    void PlayAnim(const std::string& name);

    AnimationPlayer* player_;
    RandomSource* random_;
    std::int32_t _daijiCount = 0;
    bool _isDoing = false;
};

}  // namespace slidefall
