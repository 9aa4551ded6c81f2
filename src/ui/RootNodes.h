#pragma once

#include <vector>

namespace slidefall {

class Node;
class Scene;

// The scene root's children now, to tell later which ones a builder made.
std::vector<Node*> RootChildren(const Scene& scene);
// The root children that were not among `before`.
std::vector<Node*> RootChildrenSince(const Scene& scene, const std::vector<Node*>& before);
// Destroys the nodes and frees them at once, so their components leave (and unsubscribe from the
// touch manager) while everything they point at still exists.
void DestroyNow(Scene& scene, const std::vector<Node*>& nodes);

}  // namespace slidefall
