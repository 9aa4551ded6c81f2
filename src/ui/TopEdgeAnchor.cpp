/*
 * Measures a node's distance below the canvas top once, then restores it from the current canvas
 * height on each Update.
 */
#include "ui/TopEdgeAnchor.h"

#include "engine/CanvasScaler.h"
#include "engine/Node.h"
#include "input/TouchManager.h"

namespace slidefall {

void TopEdgeAnchor::Start() {
    // With height 1920 and y = 900 the distance is 60; at height 2000 Update moves the node to
    // 940.
    belowTop_ = touch_->ScreenCanvas().CanvasHeight() / 2.0f - GetNode().Position().y;
}

void TopEdgeAnchor::Update() {
    const CanvasScaler canvas = touch_->ScreenCanvas();
    const float y = canvas.CanvasHeight() / 2.0f - belowTop_;
    Node& node = GetNode();
    if (node.Position().y != y) node.SetY(y);
    if (widen_ != nullptr && widen_->Size().x != canvas.CanvasWidth()) {
        widen_->SetWidth(canvas.CanvasWidth());
    }
}

}  // namespace slidefall
