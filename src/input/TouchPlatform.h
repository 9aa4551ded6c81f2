/*
 * Abstract interfaces through which touch code can ask for the time, the screen's size and
 * density, and the touchables under a point; a hit test writes its answers into a list the caller
 * supplies, narrowed by a layer mask.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "input/Vec2.h"

namespace slidefall {

class Touchable;

// Interim seams until the engine's clock, screen and hit test are in.
class TouchClock {
public:
    virtual ~TouchClock() = default;
    virtual double GameTime() const = 0;
    virtual float UnscaledDeltaTime() const = 0;
};

class TouchScreen {
public:
    virtual ~TouchScreen() = default;
    virtual Vec2 SizePixels() const = 0;
    virtual float Dpi() const = 0;
};

struct UiHit {
    Touchable* touchable = nullptr;
};

class UiRaycaster {
public:
    virtual ~UiRaycaster() = default;
    virtual bool Available() const = 0;
    virtual void Raycast(Vec2 screenPosition, std::uint32_t layerMask,
                         std::vector<UiHit>& results) = 0;
};

}  // namespace slidefall
