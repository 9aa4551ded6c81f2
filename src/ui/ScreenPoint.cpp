/*
 * Maps a node's local half-size point through its world transform, then through the canvas scaler
 * to screen pixels.
 */
#include "ui/ScreenPoint.h"

#include "engine/CanvasScaler.h"
#include "engine/Node.h"

namespace slidefall {

Vec2 ScreenCentreOf(const Node& node, const CanvasScaler& canvas) {
    const Vec2 size = node.Size();
    const Vec2 centre = node.WorldTransform().Apply({size.x / 2.0f, size.y / 2.0f});
    return {canvas.ToPixelX(centre.x), canvas.ToPixelY(centre.y)};
}

}  // namespace slidefall
