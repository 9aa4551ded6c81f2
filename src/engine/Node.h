#pragma once

// A scene node: name, active flag, ordered children (draw order = sibling order, later siblings on
// top), local position of the pivot in the parent's space, scale (negative flips), rotation in
// degrees counter-clockwise about the view axis, size, pivot (0..1 of the size) and an opacity that
// multiplies down the tree. Nodes are made and destroyed through their Scene; destruction is
// deferred to the end of the frame.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace slidefall {

class Graphic;
class Scene;

class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    Scene& GetScene() const { return *scene_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_.assign(name); }

    // Active flags: a node is active in the hierarchy when it and all its ancestors are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Marked for destruction; the node and its subtree are freed at the end of the frame.
    bool IsDestroyed() const { return destroyed_; }
    void Destroy();

    // Hierarchy. Only the scene root has no parent; nodes "without a parent" sit under the root.
    Node* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t index) const { return children_[index].get(); }
    // Moves this node under parent (nullptr: the scene root), last among its new siblings. With
    // worldPositionStays the world placement is kept by adjusting the local position, rotation and
    // scale; otherwise the local values are kept.
    void SetParent(Node* parent, bool worldPositionStays = false);
    bool IsAncestorOf(const Node& other) const;
    // Room for count children, for a node that is given and relieved of children during play.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }

    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A descendant by a path of child names, "group/title_score/scoreBlack"; the first child of
    // each name wins. Destroyed nodes are skipped; inactive ones are found. nullptr when missing.
    Node* Find(std::string_view path) const;
    // A direct child by name.
    Node* FindChild(std::string_view name) const;

    // Transform.
    Vec2 Position() const { return position_; }
    void SetPosition(Vec2 position) { position_ = position; }
    void SetPosition(float x, float y) { position_ = {x, y}; }
    void SetX(float x) { position_.x = x; }
    void SetY(float y) { position_.y = y; }
    Vec2 Scale() const { return scale_; }
    void SetScale(Vec2 scale) { scale_ = scale; }
    void SetScale(float uniform) { scale_ = {uniform, uniform}; }
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    void SetSize(float width, float height) { size_ = {width, height}; }
    void SetWidth(float width) { size_.x = width; }
    void SetHeight(float height) { size_.y = height; }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }

    // Own opacity, 0..1 (values outside are clamped), and the product down from the root.
    float Opacity() const { return opacity_; }
    void SetOpacity(float opacity) {
        opacity_ = opacity < 0.0f ? 0.0f : opacity > 1.0f ? 1.0f : opacity;
    }
    float WorldOpacity() const;

    // A mask: what the node's children draw is cut to its rectangle (as it lies on the screen when
    // the node is not rotated), and a touch outside it reaches none of them.
    bool ClipsChildren() const { return clipsChildren_; }
    void SetClipsChildren(bool clips) { clipsChildren_ = clips; }

    // The node's rectangle in its own space: the pivot sits at the origin.
    Rect LocalRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
    Transform2D LocalTransform() const {
        return Transform2D::FromTRS(position_, rotation_, scale_);
    }
    // From this node's space to the canvas (the root's space).
    Transform2D WorldTransform() const;
    Vec2 WorldPosition() const;
    // Places the pivot at a canvas point.
    void SetWorldPosition(Vec2 world);

    // Components. Adding one to an active node runs Awake and OnEnable at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }
    // The component of type T of the node at path below this one; null when either is missing.
    template <class T>
    T* FindComponent(std::string_view path) const {
        const Node* found = Find(path);
        return found != nullptr ? found->GetComponent<T>() : nullptr;
    }
    // The first matching component here or in a descendant, depth first, including inactive nodes.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_[index]; }

    // The component that draws this node (an image, a label or a particle emitter), if any.
    Graphic* GetGraphic() const { return graphic_; }

private:
    friend class Scene;
    Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}
    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Node> DetachFromParent();

    Scene* scene_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Graphic* graphic_ = nullptr;

    Vec2 position_{};
    Vec2 scale_{1.0f, 1.0f};
    float rotation_ = 0.0f;
    Vec2 size_{100.0f, 100.0f};
    Vec2 pivot_{0.5f, 0.5f};
    float opacity_ = 1.0f;

    bool activeSelf_ = true;
    bool clipsChildren_ = false;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
};

}  // namespace slidefall
