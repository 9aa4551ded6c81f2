/*
 * Plays one animation after another on the player: the complete listener turns every named finish
 * into a new idle. Reactions replace whatever is playing, except that PlayAnim drops requests
 * while _isDoing is set.
 */
#include "ui/Man.h"

#include "engine/AnimationPlayer.h"
#include "models/RandomSource.h"

namespace slidefall {

namespace {

constexpr std::int32_t kLongIdle = 10;
constexpr const char* kExcited = "xinfen1";
constexpr const char* kDowncast = "jusang";

}  // namespace

void Man::StartShow() {
    player_->AddCompleteListener([this](const std::string& name) {
        if (name.empty()) return;
        // Cleared before Idle, because PlayAnim would otherwise drop the idle.
        if (name == kExcited) _isDoing = false;
        Idle();
    });
    Idle();
}

void Man::Idle() {
    ++_daijiCount;
    const std::int32_t digit = _daijiCount == kLongIdle ? 4 : random_->NumFromRange(2, 3);
    PlayAnim("daiji" + std::to_string(digit));
}

void Man::ShowKun() {
    PlayAnim("kun");
}

void Man::ShowNewBest() {
    PlayAnim("newbest");
}

void Man::ShowJuSang() {
    // The end of a game greys its rows one by one: one downcast look is enough.
    if (player_->CurrentName() == kDowncast) return;
    PlayAnim(kDowncast);
}

void Man::ShowXingFen() {
    PlayAnim(kExcited);
    // Set after PlayAnim, which would otherwise refuse this very animation.
    _isDoing = true;
}

void Man::PlayAnim(const std::string& name) {
    if (_isDoing) return;
    player_->SetAnimation(0, name, false);
}

}  // namespace slidefall
