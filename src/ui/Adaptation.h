#pragma once

#include "engine/Component.h"

namespace slidefall {

class Node;

// Moves the top bar down out of the screen's unsafe top band (a notch, a status bar) as it is
// created. The band comes in screen pixels and the bar moves in canvas units, so the band is
// scaled by the canvas units per pixel.
class Adaptation final : public ComponentOf<Adaptation> {
public:
    Adaptation(Node& topBar, float safeTopPixels, float unitsPerPixel)
        : topUI(&topBar), safeTopPixels_(safeTopPixels), unitsPerPixel_(unitsPerPixel) {}

protected:
    void Awake() override;

private:
    Node* topUI;
    float safeTopPixels_;
    float unitsPerPixel_;
};

// A bare scene for trying the engine on a new platform: one label and nothing else.
class TestScene final : public ComponentOf<TestScene> {
public:
    static constexpr const char* kText = "Hellow WebGame";

protected:
    void Start() override;
};

}  // namespace slidefall
