/*
 * Moves a light across the top bar with a timer that queues itself again after each round. A round
 * that finds the light hidden or still waiting skips the sweep but keeps the timer going, so
 * HideLight and ShowLight just set flags. StartShow begins the chain and must run once, since a
 * second call would start a second chain.
 */
#include "ui/TopMask.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"

namespace slidefall {

void TopMask::StartShow() {
    _homePosition = lightEff->WorldPosition();
    SweepLoop();
}

void TopMask::SweepLoop() {
    if (!_isHiding && _showWaitTimeOver) {
        ++sweeps_;
        TweenManager& tweens = GetScene().Tweens();
        tweens.KillTarget(*lightEff);
        lightEff->SetWorldPosition(_homePosition);
        lightEff->SetOpacity(0.0f);
        tweens.Fade(*lightEff, kLightOpacity, kFadeSeconds);
        // Starts 2 s in and lasts 1 s, so it ends with the 3 s move.
        tweens.Fade(*lightEff, 0.0f, kFadeSeconds).SetDelay(kFadeOutDelay);
        // To world x = -home x, as a local x: the parent stands at home x - local x.
        const float mirrored = lightEff->Position().x - 2.0f * _homePosition.x;
        // With home x = 300 and local x = 250 the parent stands at 50, so local -350 gives world
        // -300.
        tweens.MoveX(*lightEff, mirrored, _moveTime).SetEase(Ease::Linear);
    }
    GetScene().Delays().After(*this, _intervalTime, [this] { SweepLoop(); });
}

void TopMask::HideLight() {
    _isHiding = true;
    lightEff->SetActive(false);
}

void TopMask::ShowLight() {
    _isHiding = false;
    lightEff->SetActive(true);
    _showWaitTimeOver = false;
    GetScene().Delays().After(*this, _showWaitTime, [this] { _showWaitTimeOver = true; });
}

}  // namespace slidefall
