/*
 * Keeps an element known to its manager from construction to destruction, and in the manager's
 * live list while it is enabled. Converting a point takes two steps: screen pixels to canvas
 * through a camera chosen once, then canvas to element through the inverse of the node's world
 * transform.
 */
#include "input/Touchable.h"

#include <limits>

#include "engine/Node.h"
#include "input/TouchManager.h"

namespace slidefall {

Touchable::Touchable(TouchManager& manager) : manager_(&manager) {
    manager.Register(*this);
}

Touchable::Touchable(const Touchable& other)
    : Component(other),
      intID(other.intID),
      stringID(other.stringID),
      objectID(other.objectID),
      manager_(other.manager_) {
    // A copy of a touchable whose manager has already gone is left unregistered too.
    if (manager_ != nullptr) manager_->Register(*this);
}

Touchable::~Touchable() {
    if (manager_ != nullptr) manager_->Unregister(*this);
}

std::unique_ptr<Component> Touchable::Clone() const {
    return std::make_unique<Touchable>(*this);
}

Touchable& Touchable::GetTouchable(Node& node, TouchManager& manager) {
    if (Touchable* own = node.GetComponent<Touchable>()) return *own;
    return node.AddComponent<Touchable>(manager);
}

void Touchable::OnEnable() {
    if (manager_ != nullptr) manager_->AddTouchable(*this);
}

void Touchable::OnDisable() {
    if (manager_ != nullptr) manager_->RemoveTouchable(*this);
}

void Touchable::SetCanvasCamera(const CanvasScaler* camera) {
    _canvasCamera = camera;
    _canvasCameraSet = true;
}

void Touchable::CheckCamera() {
    // The flag marks the choice as made, not the pointer, because null is itself a valid choice:
    // the screen's own mapping.
    if (_canvasCameraSet) return;
    const bool global = manager_ != nullptr && manager_->GlobalCameraSet();
    _canvasCamera = global ? manager_->GlobalCamera() : nullptr;
    _canvasCameraSet = true;
}

bool Touchable::ToLocal(Vec2 screenPos, Vec2& localPos) {
    if (!HasNode()) {
        constexpr float kInf = std::numeric_limits<float>::infinity();
        localPos = {-kInf, -kInf};
        return false;
    }
    CheckCamera();
    localPos = {};
    // With neither a camera nor a manager there is no mapping to use; localPos stays (0, 0).
    if (_canvasCamera == nullptr && manager_ == nullptr) return false;
    const CanvasScaler screen =
        _canvasCamera != nullptr ? *_canvasCamera : manager_->ScreenCanvas();
    const Vec2 canvasPoint{screen.ToCanvasX(screenPos.x), screen.ToCanvasY(screenPos.y)};
    Transform2D canvasToLocal;
    // A transform without an inverse also leaves (0, 0), so callers must test the result, not the
    // point.
    if (!GetNode().WorldTransform().Inverse(canvasToLocal)) return false;
    localPos = canvasToLocal.Apply(canvasPoint);
    return true;
}

Vec2 Touchable::LocalScale() const {
    return HasNode() ? GetNode().Scale() : Vec2{1.0f, 1.0f};
}

}  // namespace slidefall
