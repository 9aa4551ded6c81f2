#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/CanvasScaler.h"
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "input/Multicast.h"

namespace slidefall {

class Node;
class TouchFinger;
class TouchManager;

// Marks a UI element on which a finger can land, and converts screen points into that element's
// local coordinates. While live (enabled on an active node) it is in its manager's list of
// touchables; the element must also have a graphic that is a raycast target to be hit.
class Touchable final : public Component {
public:
    explicit Touchable(TouchManager& manager);
    // A template copy: the identifications, not the events or the resolved camera.
    Touchable(const Touchable& other);
    ~Touchable() override;

    std::unique_ptr<Component> Clone() const override;

    // The node's touchable, added to it when it has none.
    static Touchable& GetTouchable(Node& node, TouchManager& manager);

    // False once its manager has gone (the touchable outlived it).
    bool HasManager() const { return manager_ != nullptr; }

    // The camera conversions go through; none means the screen's own mapping onto the canvas.
    const CanvasScaler* canvasCamera() const { return _canvasCamera; }
    void SetCanvasCamera(const CanvasScaler* camera);
    // Resolves the camera once: the manager's global camera when one was set, otherwise the one the
    // element's canvas renders through. The scene's canvas is drawn straight onto the screen, so
    // that is none.
    void CheckCamera();

    // Converts a screen point into the element's local rectangle coordinates (pivot at the origin).
    // Without a rectangle (not on a node) localPos becomes (-inf, -inf) and the answer is false;
    // false too when the element is scaled to nothing and no point maps onto it.
    bool ToLocal(Vec2 screenPos, Vec2& localPos);
    // The element's own scale, (1, 1) without a node.
    Vec2 LocalScale() const;

    // Each raises this touchable's own event of that name. The manager does not call them.
    void EventFingerDown(TouchFinger&) { OnTouchDown.Raise(*this); }
    void EventFingerMove(TouchFinger&) { OnTouchMove.Raise(*this); }
    void EventFingerUp(TouchFinger&) { OnTouchUp.Raise(*this); }
    void EventFingerTap(TouchFinger&) { OnTouchTap.Raise(*this); }
    void EventFingerSwipe(TouchFinger&) { OnTouchSwipe.Raise(*this); }

    // Free identification for the owner; the game keeps the block's record in objectID.
    int intID = 0;
    std::string stringID;
    std::any objectID;

    Multicast<Touchable&> OnTouchDown;
    Multicast<Touchable&> OnTouchMove;
    Multicast<Touchable&> OnTouchUp;
    Multicast<Touchable&> OnTouchTap;
    Multicast<Touchable&> OnTouchSwipe;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class TouchManager;

    // Cleared by the manager when it goes first.
    TouchManager* manager_;
    const CanvasScaler* _canvasCamera = nullptr;
    bool _canvasCameraSet = false;
};

}  // namespace slidefall
