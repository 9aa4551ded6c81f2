#pragma once

// Counts the number shown in a label up or down to endNum over `time` seconds of unscaled time
// (pausing the game does not slow it), at constant speed. The start is the label's text with its
// commas removed. Every step writes the floor of the running value, grouped by commas when
// isToStandard, then calls changeCallback; endCallback follows the last step. Nothing happens, and
// no callback runs, when there is nothing to count: the label already shows endNum, or, when
// LevelProgressVersion is "1", endNum is 0 and below the start (a progress that never counts down
// to zero). The count stops if the label is destroyed and waits while it is inactive.

#include <cstdint>
#include <functional>

#include "engine/TweenManager.h"

namespace slidefall {

class Constant;
class Label;
class Scene;

// Returns the running count, or an inactive handle when there was nothing to count.
Tween NumChange(Scene& scene, const Constant& constant, Label& label, std::int64_t endNum,
                float time, std::function<void()> changeCallback, bool isToStandard,
                std::function<void()> endCallback);

}  // namespace slidefall
