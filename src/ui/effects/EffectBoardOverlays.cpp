// Overlays of the whole board and of the preview row: dead warning, black mask, preview-row ice
// and countdown, wind, the screen shake and the level-up frame.

#include <string>

#include "engine/AnimationPlayer.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Constant.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/SceneEffectController.h"

namespace slidefall {

// Makes the warning once and leaves it hidden, so it can be called ahead of time and
// ShowDeadWarning then only has to activate and fade it. Repeated calls do nothing.
void SceneEffectController::PrepareDeadWarning() {
    if (_deadWarningEff != nullptr || _materPool->DeadWarning == nullptr ||
        _anchors.effGroup == nullptr)
        return;
    const Constant& c = _world.constant;
    _deadWarningEff = &GetScene().Instantiate(*_materPool->DeadWarning, _anchors.effGroup);
    // The board of 8 by 10 cells plus 37 in each direction, so the warning reaches a little past
    // the edge.
    _deadWarningEff->SetSize(static_cast<float>(8 * c.BlockWidth + 37),
                             static_cast<float>(10 * c.BlockHeight + 37));
    _deadWarningEff->SetScale(1.0f);
    _deadWarningEff->SetPosition(0.0f, 10.0f);
    _deadWarningEff->SetActive(false);
}

void SceneEffectController::ShowDeadWarning() {
    if (IsShowingDeadWarning() || _anchors.effGroup == nullptr) return;
    // Comes before the template check, so the character reacts even when no warning picture can be
    // made.
    Cue(CharacterCue::DeadWarning);
    PrepareDeadWarning();
    if (_deadWarningEff == nullptr) return;
    Node& warning = *_deadWarningEff;
    warning.SetActive(true);
    warning.SetOpacity(0.0f);
    TweenManager& tweens = GetScene().Tweens();
    // After one second of fading in, a loop of two seconds swings the opacity between 1 and 0.5.
    // The check keeps the loop from starting on a warning that has been hidden in the meantime.
    tweens.Fade(warning, 1.0f, 1.0f).OnComplete([this, &warning] {
        if (!warning.ActiveSelf()) return;
        TweenManager& t = GetScene().Tweens();
        t.Sequence()
            .Append(t.Fade(warning, 0.5f, 1.0f))
            .Append(t.Fade(warning, 1.0f, 1.0f))
            .SetLoops(-1)
            .SetId("deadWarning")
            .SetTarget(warning)
            .SetUnscaled();
    });
}

void SceneEffectController::RemoveDeadWarning() {
    if (!IsShowingDeadWarning()) return;
    GetScene().Tweens().Kill("deadWarning");
    // The first fade has no id, so killing "deadWarning" alone would miss a warning removed within
    // its first second.
    GetScene().Tweens().KillTarget(*_deadWarningEff);
    _deadWarningEff->SetActive(false);
}

bool SceneEffectController::IsShowingDeadWarning() const {
    return _deadWarningEff != nullptr && _deadWarningEff->ActiveSelf();
}

void SceneEffectController::AddBlackMaskEff() {
    if (_templates.blackMaskEff == nullptr || _anchors.effGroup == nullptr) return;
    const Constant& c = _world.constant;
    if (_blackMaskEff == nullptr) {
        _blackMaskEff = &GetScene().Instantiate(*_templates.blackMaskEff, _anchors.effGroup);
        _blackMaskEff->SetScale(1.0f);
        _blackMaskEff->SetPosition(0.0f, 0.0f);
        // Set only when the mask is made, so it keeps the screen size of that moment.
        _blackMaskEff->SetSize(c.ScreenWidth, c.ScreenHeight);
    }
    _blackMaskEff->SetActive(true);
    _blackMaskEff->SetOpacity(0.0f);
    GetScene().Tweens().Fade(*_blackMaskEff, 1.0f, 0.1f);
}

void SceneEffectController::RemoveBlackMaskEff() {
    if (_blackMaskEff != nullptr && _blackMaskEff->ActiveSelf()) _blackMaskEff->SetActive(false);
}

void SceneEffectController::AddReadyBgIceEff(bool showAnim) {
    Node* readyBg = _anchors.readyGroup;
    if (readyBg == nullptr || _templates.readyBgIceEff == nullptr) return;
    const Constant& c = _world.constant;
    if (_readyBgIceEff == nullptr)
        _readyBgIceEff = &GetScene().Instantiate(*_templates.readyBgIceEff, readyBg);
    _readyBgIceEff->SetActive(true);
    _readyBgIceEff->SetOpacity(0.0f);
    // The ice fades in with or without showAnim; the flag only adds the sound and the bursts.
    GetScene().Tweens().Fade(*_readyBgIceEff, 1.0f, c.IceTime);
    if (!showAnim) return;
    PlaySound("frozen");
    EnsurePool(_toIceEffPool, _templates.toIceEff, kReadyToIceEffCount);
    if (!_toIceEffPool->HaveObjectBase()) return;
    // Four bursts cover eight columns: k = 1, 3, 5, 7 are the borders in the middle of each pair
    // of cells, so the first stands one cell from the left edge and the last seven.
    for (int k = 1; k <= 7; k += 2) {
        Node& burst = _toIceEffPool->Get();
        burst.SetParent(readyBg);
        burst.SetPosition(static_cast<float>(c.BlockGroupEdgeLeft + k * c.BlockWidth), 0.0f);
        After(2.0, [this, &burst] { PutBack(*_toIceEffPool, burst); });
    }
}

void SceneEffectController::RemoveReadyBgIceEff(bool showAnim) {
    Node* readyBg = _anchors.readyGroup;
    if (_readyBgIceEff == nullptr || !_readyBgIceEff->ActiveSelf() || readyBg == nullptr) return;
    const Constant& c = _world.constant;
    Node& ice = *_readyBgIceEff;
    // Stops a fade-in that is still running, which would otherwise pull the opacity the other way.
    GetScene().Tweens().KillTarget(ice);
    GetScene().Tweens().Fade(ice, 0.0f, c.BlockRemoveTime).OnComplete([&ice] {
        ice.SetActive(false);
    });
    // This pool is only borrowed and never made here, so the ice fades without shards if no pool
    // exists yet.
    if (!showAnim || !_clearBlockEffPool || !_clearBlockEffPool->HaveObjectBase()) return;
    for (int column = 0; column < 8; ++column) {
        Node& effect = _clearBlockEffPool->Get();
        effect.SetParent(readyBg);
        // The centre of each column: column 0 is at half a cell from the left edge and column 7 at
        // 7.5 cells.
        effect.SetPosition(
            static_cast<float>(c.BlockGroupEdgeLeft) +
                (static_cast<float>(column) + 0.5f) * static_cast<float>(c.BlockWidth),
            0.0f);
        TextureClearEffect(effect, "", "", "", "", _templates.clearBlockEffIceBig,
                           _templates.clearBlockEffIceLittle);
        After(1.0, [this, &effect] { PutBack(*_clearBlockEffPool, effect); });
    }
}

void SceneEffectController::AddReadyIceEff() {
    Node* ready = _anchors.readyGroup;
    if (ready == nullptr || _templates.readyBgIceStartEff == nullptr) return;
    Node& ice = GetScene().Instantiate(*_templates.readyBgIceStartEff, ready);
    // RemoveReadyIceEff finds the node by this name, so the two must change together.
    ice.SetName("readyIceStartEff");
    ice.SetPosition(0.0f, -4.0f);
    if (Node* layer = ice.FindChild("ice")) GetScene().Tweens().Fade(*layer, 1.0f, 2.0f);
    PlaySound("frozen");
}

// Swaps the start effect for a short thaw. The thaw and its sound play even if no start effect is
// found, so call this only when the row was frozen.
void SceneEffectController::RemoveReadyIceEff() {
    Node* ready = _anchors.readyGroup;
    if (ready == nullptr) return;
    if (Node* old = ready->FindChild("readyIceStartEff")) GetScene().Destroy(*old);
    if (_templates.readyBgIceClearEff != nullptr) {
        Node& thaw = GetScene().Instantiate(*_templates.readyBgIceClearEff, ready);
        thaw.SetPosition(0.0f, -4.0f);
        for (const char* name : {"ice", "iceLight"}) {
            if (Node* layer = thaw.FindChild(name)) GetScene().Tweens().Fade(*layer, 0.0f, 0.2f);
        }
        // The layers are gone after 0.2 seconds; the node is kept for 2 so that the rest of the
        // effect can finish.
        AfterOn(thaw, 2.0f, [&thaw] { thaw.GetScene().Destroy(thaw); });
    }
    PlaySound("clear_1");
}

void SceneEffectController::ShowReadyCountDownEff(std::int32_t num) {
    Node* ready = _anchors.readyGroup;
    if (ready == nullptr) return;
    EnsurePool(_readyBgCountDownEffPool, _templates.readyBgCountDownEff, kReadyCountDownEffCount);
    if (!_readyBgCountDownEffPool->HaveObjectBase()) return;
    Node& label = _readyBgCountDownEffPool->Get();
    label.SetParent(ready);
    if (auto* text = label.GetComponent<Label>()) text->SetText(std::to_string(num));
    // Position, scale and opacity are all reset here, because the pooled label was left
    // transparent by its last use.
    label.SetPosition(0.0f, -4.0f);
    label.SetScale(2.0f);
    label.SetOpacity(0.0f);
    TweenManager& tweens = GetScene().Tweens();
    tweens.Sequence()
        .Append(tweens.Fade(label, 1.0f, 0.5f).SetEase(Ease::OutSine))
        .Join(tweens.Scale(label, 1.0f, 0.5f).SetEase(Ease::OutSine))
        .Append(tweens.Fade(label, 0.0f, 0.2f).SetDelay(0.5f))
        .SetTarget(label)
        .OnComplete([this, &label] { PutBack(*_readyBgCountDownEffPool, label); });
}

void SceneEffectController::ShowWindEff() {
    if (_anchors.effGroup == nullptr) return;
    EnsurePool(_windEffPool, _materPool->WindEff, kWindEffCount);
    if (!_windEffPool->HaveObjectBase()) return;
    Node& wind = _windEffPool->Get();
    wind.SetParent(_anchors.effGroup);
    wind.SetScale(1.0f);
    wind.SetPosition(0.0f, 0.0f);
    PlaySound("wind");
    // Returned by time, so the wind has 3 seconds to play out.
    After(3.0, [this, &wind] { PutBack(*_windEffPool, wind); });
}

void SceneEffectController::ShowShakeEff() {
    // The screen may name the node to shake; otherwise the controller's own node is turned.
    Node& screen = _screen.shakeTarget != nullptr ? *_screen.shakeTarget : GetNode();
    TweenManager& tweens = GetScene().Tweens();
    // Swings one degree each way and ends at 0. The middle steps cover two degrees in twice the
    // time, so the speed stays even, and the whole shake takes 0.1 seconds.
    tweens.Sequence()
        .Append(tweens.RotateTo(screen, -1.0f, 1.0f / 60.0f))
        .Append(tweens.RotateTo(screen, 1.0f, 1.0f / 30.0f))
        .Append(tweens.RotateTo(screen, -1.0f, 1.0f / 30.0f))
        .Append(tweens.RotateTo(screen, 0.0f, 1.0f / 60.0f))
        .SetTarget(screen)
        .SetUnscaled();
}

void SceneEffectController::ShowBoardFrameEff() {
    if (_templates.boardFrameEff == nullptr || _anchors.effGroup == nullptr) return;
    if (_boardFrameEff == nullptr) {
        _boardFrameEff = &GetScene().Instantiate(*_templates.boardFrameEff, _anchors.effGroup);
        // Without this the new frame could count as active, and the check below would return
        // before its first showing.
        _boardFrameEff->SetActive(false);
    }
    Node& frame = *_boardFrameEff;
    // An active frame means the effect is still playing, so a second call neither restarts it nor
    // adds another pair of waits.
    if (frame.ActiveSelf()) return;
    frame.SetActive(true);
    frame.SetAsLastSibling();
    frame.SetPosition(0.0f, 22.0f);
    if (auto* player = frame.GetComponent<AnimationPlayer>())
        player->SetAnimation(0, "newAnimation", false);
    // The flash comes on at 0.2 seconds and goes off with the frame at 1.2. Hiding the frame is
    // also what lets the next call play the effect again.
    After(0.2, [this, &frame] {
        Node* flash = frame.FindChild("zhashan1");
        if (flash != nullptr) flash->SetActive(true);
        After(1.0, [&frame, flash] {
            if (flash != nullptr) flash->SetActive(false);
            frame.SetActive(false);
        });
    });
}

}  // namespace slidefall
