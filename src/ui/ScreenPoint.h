#pragma once

#include "engine/Geometry.h"

namespace slidefall {

class CanvasScaler;
class Node;

// The screen pixel at the centre of a node, where a finger lands on it.
Vec2 ScreenCentreOf(const Node& node, const CanvasScaler& canvas);

}  // namespace slidefall
