#pragma once

#include "engine/Component.h"
#include "input/Multicast.h"

namespace slidefall {

class Label;
class Node;
class TouchFinger;
class TouchManager;

// A text taller than its window, scrolled inside it: on the window's node (which clips its
// children and catches the finger), the text is its child "content", a label as wide as the
// window and as tall as its wrapped lines. A finger dragged on the window moves the text with it;
// the mouse wheel over the window moves it a step a notch. The text never leaves a gap at either
// end.
class ScrollText final : public ComponentOf<ScrollText> {
public:
    // Canvas units the text moves for one notch of the wheel.
    static constexpr float kWheelStep = 120.0f;

    explicit ScrollText(TouchManager* touchManager) : touchManager_(touchManager) {}
    ScrollText(const ScrollText& other) : ComponentOf(other), touchManager_(other.touchManager_) {}

    // How far the text has moved up from its start, and how far it can: the part of its height
    // beyond the window's (0 while the text fits).
    float Offset() const { return offset_; }
    float Range() const;
    // Moves the text to offset (kept within 0 .. Range()).
    void ScrollTo(float offset);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTouchDown(TouchFinger& finger);
    void OnTouchMove(TouchFinger& finger);
    bool OnWindow(const TouchFinger& finger) const;
    bool PointerOverWindow() const;
    void Place();

    TouchManager* touchManager_;
    Node* content_ = nullptr;
    Label* label_ = nullptr;
    float offset_ = 0.0f;
    // The finger dragging the text and the offset when it came down; -1 while none.
    int dragFinger_ = -1;
    float dragStartOffset_ = 0.0f;
    bool subscribed_ = false;
    Multicast<TouchFinger&>::Id downHandler_{};
    Multicast<TouchFinger&>::Id moveHandler_{};
};

}  // namespace slidefall
