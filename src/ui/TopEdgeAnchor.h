#pragma once

#include "engine/Component.h"

namespace slidefall {

class TouchManager;

// Keeps a node as far below the top edge of the screen as set-up placed it, while a desktop
// window or a browser page changes shape after set-up measured the screen (a phone's screen
// does not). A node given to widen is kept as wide as the screen, so a band across the top
// still reaches both edges.
class TopEdgeAnchor final : public ComponentOf<TopEdgeAnchor> {
public:
    explicit TopEdgeAnchor(const TouchManager& touch, Node* widen = nullptr)
        : touch_(&touch), widen_(widen) {}

protected:
    // After every Awake, so the safe-area offset set there is part of the distance kept.
    void Start() override;
    void Update() override;

private:
    const TouchManager* touch_;
    Node* widen_;
    float belowTop_ = 0.0f;
};

}  // namespace slidefall
