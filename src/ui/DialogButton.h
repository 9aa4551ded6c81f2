#pragma once

#include <functional>

#include "engine/Component.h"
#include "input/Multicast.h"

namespace slidefall {

class TouchFinger;
class TouchManager;

// A pressable picture: a finger that lands on the node's picture and lifts again runs the click
// action. The node needs an Image that catches touches. Without a touch manager (tests, headless
// screenshots) Click() is the only way in.
class DialogButton final : public ComponentOf<DialogButton> {
public:
    explicit DialogButton(TouchManager* touchManager) : touchManager_(touchManager) {}
    // A template copy keeps the manager, not the action or the subscription.
    DialogButton(const DialogButton& other)
        : ComponentOf(other), touchManager_(other.touchManager_) {}

    void SetOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }
    // Runs the click action, as a finger lifted on the button would, while the button is shown.
    void Click();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTouchUp(TouchFinger& finger);

    TouchManager* touchManager_;
    std::function<void()> onClick_;
    bool subscribed_ = false;
    Multicast<TouchFinger&>::Id upHandler_{};
};

}  // namespace slidefall
