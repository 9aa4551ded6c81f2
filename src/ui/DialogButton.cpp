#include "ui/DialogButton.h"

#include "engine/Node.h"
#include "input/TouchFinger.h"
#include "input/TouchManager.h"
#include "input/Touchable.h"

namespace slidefall {

void DialogButton::Awake() {
    if (touchManager_ == nullptr) return;
    Touchable::GetTouchable(GetNode(), *touchManager_);
    upHandler_ = touchManager_->OnTouchUp.Add([this](TouchFinger& finger) { OnTouchUp(finger); });
    subscribed_ = true;
}

void DialogButton::OnDestroy() {
    // A button still in the scene when the game closes may outlive the manager.
    const Touchable* touchable = GetNode().GetComponent<Touchable>();
    if (subscribed_ && touchable != nullptr && touchable->HasManager()) {
        touchManager_->OnTouchUp.Remove(upHandler_);
    }
    subscribed_ = false;
}

void DialogButton::OnTouchUp(TouchFinger& finger) {
    if (finger.touchable == nullptr || &finger.touchable->GetNode() != &GetNode()) return;
    // A finger that slid off the button before lifting does not press it.
    const auto& hits = finger.HitUI();
    if (hits.empty() || hits.front().node != &GetNode()) return;
    Click();
}

void DialogButton::Click() {
    if (!IsLive() || !onClick_) return;
    // The action may destroy the dialog and with it this button.
    const std::function<void()> action = onClick_;
    action();
}

}  // namespace slidefall
