#include "ui/ScrollText.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TextMetrics.h"
#include "input/TouchFinger.h"
#include "input/TouchManager.h"
#include "input/Touchable.h"

namespace slidefall {

void ScrollText::Awake() {
    content_ = GetNode().FindChild("content");
    label_ = content_ != nullptr ? content_->GetComponent<Label>() : nullptr;
    if (touchManager_ != nullptr) {
        Touchable::GetTouchable(GetNode(), *touchManager_);
        downHandler_ =
            touchManager_->OnTouchDown.Add([this](TouchFinger& finger) { OnTouchDown(finger); });
        moveHandler_ =
            touchManager_->OnTouchMove.Add([this](TouchFinger& finger) { OnTouchMove(finger); });
        subscribed_ = true;
    }
    Place();
}

void ScrollText::OnDestroy() {
    // A panel still up when the game closes may outlive the manager.
    const Touchable* touchable = GetNode().GetComponent<Touchable>();
    if (!subscribed_ || touchable == nullptr || !touchable->HasManager()) return;
    touchManager_->OnTouchDown.Remove(downHandler_);
    touchManager_->OnTouchMove.Remove(moveHandler_);
    subscribed_ = false;
}

float ScrollText::Range() const {
    TextMetrics* metrics = GetScene().Metrics();
    if (label_ == nullptr || metrics == nullptr) return 0.0f;
    return std::max(0.0f, metrics->WrappedHeight(*label_) - GetNode().Size().y);
}

void ScrollText::ScrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0f, Range());
    Place();
}

void ScrollText::Place() {
    if (content_ == nullptr) return;
    // The text hangs from its top edge, which starts at the window's top edge.
    const Vec2 size = GetNode().Size();
    content_->SetPivot({0.5f, 1.0f});
    content_->SetSize(size.x, 0.0f);
    content_->SetPosition(0.0f, size.y * (1.0f - GetNode().Pivot().y) + offset_);
}

bool ScrollText::OnWindow(const TouchFinger& finger) const {
    return IsLive() && finger.touchable != nullptr && &finger.touchable->GetNode() == &GetNode();
}

void ScrollText::OnTouchDown(TouchFinger& finger) {
    if (!OnWindow(finger) || dragFinger_ >= 0) return;
    dragFinger_ = finger.index;
    dragStartOffset_ = offset_;
}

void ScrollText::OnTouchMove(TouchFinger& finger) {
    if (!OnWindow(finger) || finger.index != dragFinger_) return;
    // The window's units, y up: a finger moving up carries the text up.
    ScrollTo(dragStartOffset_ + finger.startTouchDelta().y);
}

bool ScrollText::PointerOverWindow() const {
    Touchable* touchable = GetNode().GetComponent<Touchable>();
    Vec2 local;
    return touchable != nullptr && touchable->ToLocal(touchManager_->MousePosition(), local) &&
           GetNode().LocalRect().Contains(local);
}

void ScrollText::Update() {
    if (touchManager_ != nullptr) {
        // A finger that has lifted ends its drag.
        if (dragFinger_ >= 0 && touchManager_->FindFinger(dragFinger_) == nullptr) {
            dragFinger_ = -1;
        }
        const float turned = touchManager_->WheelTurned();
        if (turned != 0.0f && PointerOverWindow()) {
            ScrollTo(offset_ - turned * kWheelStep);
            return;
        }
    }
    // The text or the window may have changed since the last frame.
    if (offset_ > Range()) offset_ = Range();
    Place();
}

}  // namespace slidefall
