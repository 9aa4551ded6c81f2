#pragma once

#include <cstdint>
#include <functional>

#include "engine/Geometry.h"
#include "ui/ScreenPoint.h"

namespace slidefall {

class CanvasScaler;
class GamePlayDialog;
class Node;
class SyntheticTouchSource;

// One finger drags the view standing in slot posIndex sideways by `columns` (fractions allowed):
// down on its centre, four moves, release, with one frame stepped after each. False when no view
// stands in that slot.
bool FingerDrag(GamePlayDialog& screen, SyntheticTouchSource& touches, const CanvasScaler& canvas,
                float pixelsPerColumn, std::int32_t posIndex, float columns,
                const std::function<void()>& stepFrame);

}  // namespace slidefall
