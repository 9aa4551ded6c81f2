/*
 * Compares the scene root's children with an earlier snapshot to find the nodes added since, and
 * destroys a list of nodes with one flush at the end.
 */
#include "ui/RootNodes.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace slidefall {

std::vector<Node*> RootChildren(const Scene& scene) {
    std::vector<Node*> children;
    const Node& root = scene.Root();
    children.reserve(root.ChildCount());
    for (std::size_t i = 0; i < root.ChildCount(); ++i) children.push_back(root.Child(i));
    return children;
}

std::vector<Node*> RootChildrenSince(const Scene& scene, const std::vector<Node*>& before) {
    std::vector<Node*> made;
    for (Node* child : RootChildren(scene)) {
        // Nodes are matched by pointer, so order does not matter; each child costs a linear search
        // of the snapshot.
        if (std::find(before.begin(), before.end(), child) == before.end()) made.push_back(child);
    }
    return made;
}

void DestroyNow(Scene& scene, const std::vector<Node*>& nodes) {
    for (Node* node : nodes) {
        if (!node->IsDestroyed()) scene.Destroy(*node);
    }
    scene.FlushDestroyed();
}

}  // namespace slidefall
