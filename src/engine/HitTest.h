#pragma once

// The UI hit test for the touch manager: which raycast targets lie under a canvas point (reference
// 1080 × 1920 units, y up, origin at the canvas centre). Only active, not destroyed nodes whose
// graphic is a raycast target on a layer of the mask are hit; the point is tested against each
// node's rotated and scaled rectangle.

#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

namespace slidefall {

class Graphic;
class Node;

struct RaycastHit {
    Node* node;
    Graphic* graphic;
    Vec2 localPoint;  // the point in the node's own space (pivot at the origin)
};

// Fills hits (cleared first, its capacity reused) with every target under point, topmost first:
// the reverse of draw order, where children draw over their parent and later siblings over earlier
// ones.
void RaycastAll(const Node& root, Vec2 point, std::uint32_t layerMask,
                std::vector<RaycastHit>& hits);

// The topmost target under point, or nullptr; hits is the caller's reused scratch list.
Node* RaycastTopmost(const Node& root, Vec2 point, std::uint32_t layerMask,
                     std::vector<RaycastHit>& hits);

constexpr std::uint32_t kAllLayers = 0xffffffffu;

}  // namespace slidefall
