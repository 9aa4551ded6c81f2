/*
 * Frames one block with a tip and closes itself on a tap. Awake finds the child nodes that
 * UpdateTip and UpdateText then arrange; ListenForTaps hooks the mask up to the touch manager, and
 * a tap on it destroys the node, after which OnDestroy takes the handler off again.
 */
#include "ui/effects/IceTip.h"

#include <cmath>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "input/TouchFinger.h"
#include "input/TouchManager.h"
#include "input/Touchable.h"
#include "ui/effects/BlockView.h"

namespace slidefall {

namespace {

// Views this low on the board get their tip above them.
constexpr float kLowFrameY = -100.0f;

}  // namespace

void IceTip::Awake() {
    iceFrame = GetNode().FindChild("iceFrame");
    arrow = iceFrame != nullptr ? iceFrame->FindChild("arrow") : nullptr;
    tip = GetNode().FindChild("tip");
    mask = GetNode().FindChild("mask");
}

void IceTip::UpdateTip(const BlockView& blockItem) {
    if (iceFrame == nullptr) return;
    const Vec2 at = blockItem.Position();
    const Vec2 size = blockItem.Size();
    // The frame is 10 larger than the block in each direction, so it stands out 5 on every side
    // when centred on it.
    iceFrame->SetSize(size.x + 10.0f, size.y + 10.0f);
    iceFrame->SetPosition(at.x + size.x / 2.0f, at.y + size.y / 2.0f);
    iceFrame->SetScale(1.0f);
    const Vec2 frame = iceFrame->Position();
    const bool low = frame.y < kLowFrameY;
    if (arrow != nullptr) {
        Vec2 scale = arrow->Scale();
        if (frame.x < 0.0f) scale.x = -scale.x;
        if (low) {
            scale.y = -scale.y;
            arrow->SetY(-arrow->Position().y);
        }
        arrow->SetScale(scale);
    }
    if (tip != nullptr) {
        // Only the distance of the tip from zero is used, so its sign does not matter. With a
        // distance of 80, a frame at y = -150 puts the tip at -70, above it, while a frame at y =
        // 50 puts it at -30, below it.
        const float offset = std::fabs(tip->Position().y);
        tip->SetY(low ? frame.y + offset : frame.y - offset);
    }
}

void IceTip::UpdateText(std::string_view text) {
    if (tip == nullptr) return;
    if (auto* label = tip->GetComponentInChildren<Label>()) label->SetText(text);
}

void IceTip::OnMaskClk() {
    GetScene().Destroy(GetNode());
}

void IceTip::ListenForTaps(TouchManager& touchManager) {
    // A second call is ignored, so there is never more than one handler to remove.
    if (_touchManager != nullptr || mask == nullptr) return;
    _touchManager = &touchManager;
    // The mask is the topmost thing a finger can land on, so no finger reaches the board while
    // the tip is up; only a tap closes it.
    const Touchable* maskTouchable = &Touchable::GetTouchable(*mask, touchManager);
    _tapHandler = touchManager.OnTouchTap.Add([this, maskTouchable](TouchFinger& finger) {
        if (finger.touchable == maskTouchable) OnMaskClk();
    });
}

void IceTip::OnDestroy() {
    if (_touchManager == nullptr) return;
    // The handler holds a pointer to this component, so it must not outlive it.
    _touchManager->OnTouchTap.Remove(_tapHandler);
    _touchManager = nullptr;
}

}  // namespace slidefall
