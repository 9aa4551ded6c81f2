/*
 * Walks the node tree in draw order, passing each world transform down to the children, and
 * collects the targets under the point.
 */
#include "engine/HitTest.h"

#include <algorithm>

#include "engine/Graphic.h"
#include "engine/Node.h"

namespace slidefall {

namespace {

void Collect(const Node& node, const Transform2D& parentWorld, Vec2 point, std::uint32_t mask,
             std::vector<RaycastHit>& hits) {
    // Ends the whole branch, so children of a skipped node are not tested either.
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
    const Transform2D world = parentWorld * node.LocalTransform();
    Graphic* graphic = node.GetGraphic();
    const bool target = graphic != nullptr && graphic->Enabled() && graphic->RaycastTarget() &&
                        (graphic->LayerBit() & mask) != 0;
    if (target || node.ClipsChildren()) {
        Transform2D inverse;
        // Without an inverse the point counts as outside, and Apply never runs on an unset
        // transform.
        const bool inside =
            world.Inverse(inverse) && node.LocalRect().Contains(inverse.Apply(point));
        if (target && inside) {
            hits.push_back({const_cast<Node*>(&node), graphic, inverse.Apply(point)});
        }
        // A miss on a clipping node rules out its children too; without clipping they may reach
        // beyond their parent and are still tested.
        if (node.ClipsChildren() && !inside) return;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Collect(*node.Child(i), world, point, mask, hits);
    }
}

}  // namespace

void RaycastAll(const Node& root, Vec2 point, std::uint32_t layerMask,
                std::vector<RaycastHit>& hits) {
    hits.clear();
    // A root inside a larger tree still needs its ancestors' transforms.
    const Transform2D rootParent =
        root.Parent() != nullptr ? root.Parent()->WorldTransform() : Transform2D{};
    Collect(root, rootParent, point, layerMask, hits);
    // A parent P with children A and B is collected as P, A, B and becomes B, A, P.
    std::reverse(hits.begin(), hits.end());
}

Node* RaycastTopmost(const Node& root, Vec2 point, std::uint32_t layerMask,
                     std::vector<RaycastHit>& hits) {
    RaycastAll(root, point, layerMask, hits);
    return hits.empty() ? nullptr : hits.front().node;
}

}  // namespace slidefall
