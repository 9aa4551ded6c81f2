/*
 * Keeps the node tree consistent while nodes are switched, moved, reordered, searched and given
 * components. A parent owns its children through its list, and each child points back to it. World
 * values are not stored but worked out by walking up the parents on each call. When activity or
 * parent changes, the active flags are recomputed before the scene refreshes what is live.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Graphic.h"
#include "engine/Scene.h"

namespace slidefall {

Node::~Node() = default;

void Node::SetActive(bool active) {
    if (activeSelf_ == active || parent_ == nullptr) return;  // the root is always active
    activeSelf_ = active;
    Scene::RecomputeActive(*this, parent_->activeInHierarchy_);
    scene_->RefreshLive(*this);
}

void Node::Destroy() {
    scene_->Destroy(*this);
}

bool Node::IsAncestorOf(const Node& other) const {
    for (const Node* n = other.parent_; n != nullptr; n = n->parent_) {
        if (n == this) return true;
    }
    return false;
}

// Needs a parent, so callers rule out the root first.
std::unique_ptr<Node> Node::DetachFromParent() {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
    // Ownership moves out before the erase, which would otherwise free this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == nullptr) parent = &scene_->Root();
    if (parent_ == nullptr) throw std::logic_error("the scene root cannot be re-parented");
    // Such a move would make a loop of nodes owning each other, cut off from the root.
    if (parent == this || IsAncestorOf(*parent)) {
        throw std::invalid_argument("a node cannot become a child of itself or of its descendant");
    }
    if (&parent->GetScene() != scene_) throw std::invalid_argument("nodes of different scenes");
    if (parent == parent_) return;
    // Taken before detaching, while the old ancestors still count.
    const Transform2D world = WorldTransform();
    std::unique_ptr<Node> self = DetachFromParent();
    parent->children_.push_back(std::move(self));
    parent_ = parent;
    if (worldPositionStays) {
        Transform2D parentInverse;
        // A parent scaled to zero has no inverse; the local values then stay as they are.
        if (parent->WorldTransform().Inverse(parentInverse)) {
            DecomposeTRS(parentInverse * world, position_, rotation_, scale_);
        }
    }
    Scene::RecomputeActive(*this, parent->activeInHierarchy_);
    // A node moved under a parent marked for destruction is destroyed too.
    if (parent->destroyed_ && !destroyed_) {
        scene_->Destroy(*this);
        return;
    }
    scene_->RefreshLive(*this);
}

int Node::SiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    index = std::clamp(index, 0, last);
    const int current = SiblingIndex();
    if (index == current) return;
    auto from = siblings.begin() + current;
    auto to = siblings.begin() + index;
    // Rotating shifts only the nodes in between. In A B C D, moving index 3 to 1 gives A D B C,
    // and moving 0 to 2 gives B C A D.
    if (index < current) {
        std::rotate(to, from, from + 1);
    } else {
        std::rotate(from, from + 1, to + 1);
    }
}

void Node::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (!child->destroyed_ && child->name_ == name) return child.get();
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Node* current = this;
    while (current != nullptr) {
        const std::size_t slash = path.find('/');
        // For "a/b" this finds a, then b below it; without a slash, substr takes the whole rest.
        current = current->FindChild(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(current);
}

float Node::WorldOpacity() const {
    float opacity = 1.0f;
    for (const Node* n = this; n != nullptr; n = n->parent_) opacity *= n->opacity_;
    return opacity;
}

Transform2D Node::WorldTransform() const {
    Transform2D t = LocalTransform();
    // The parent goes on the left so that it applies after the child's own transform.
    for (const Node* n = parent_; n != nullptr; n = n->parent_) t = n->LocalTransform() * t;
    return t;
}

Vec2 Node::WorldPosition() const {
    return WorldTransform().Apply({0.0f, 0.0f});
}

void Node::SetWorldPosition(Vec2 world) {
    if (parent_ == nullptr) {
        position_ = world;
        return;
    }
    Transform2D parentInverse;
    if (parent_->WorldTransform().Inverse(parentInverse)) position_ = parentInverse.Apply(world);
}

void Node::Attach(std::unique_ptr<Component> component) {
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
        // Thrown before anything is stored, so the node keeps its first graphic and the new
        // component is freed.
        if (graphic_ != nullptr) throw std::logic_error("a node draws with one graphic component");
        graphic_ = graphic;
    }
    component->node_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    // Comes last because Awake and OnEnable may run here and need the component's node set and the
    // component in the list.
    scene_->RefreshLive(ref);
}

}  // namespace slidefall
