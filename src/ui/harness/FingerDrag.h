#pragma once

#include <cstdint>
#include <functional>

#include "engine/Geometry.h"

namespace slidefall {

class CanvasScaler;
class GamePlayDialog;
class Node;
class SyntheticTouchSource;

// The screen pixel at the centre of a node, where a finger lands on it.
Vec2 ScreenCentreOf(const Node& node, const CanvasScaler& canvas);

// One finger drags the view standing in slot posIndex sideways by `columns` (fractions allowed):
// down on its centre, four moves, release, with one frame stepped after each. False when no view
// stands in that slot.
bool FingerDrag(GamePlayDialog& screen, SyntheticTouchSource& touches, const CanvasScaler& canvas,
                float pixelsPerColumn, std::int32_t posIndex, float columns,
                const std::function<void()>& stepFrame);

}  // namespace slidefall
