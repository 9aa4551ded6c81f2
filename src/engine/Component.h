#pragma once

// Behaviour attached to a scene node. The scene calls the lifecycle: Awake once when the node is
// first active, OnEnable / OnDisable whenever the component becomes live or stops being live (live
// = enabled on an active, not destroyed node), Start once before its first Update, Update every
// frame while live, OnDestroy when the node is freed at the end of the frame. Delayed actions
// started by a component are cancelled when it stops being live.

#include <cstddef>
#include <memory>

namespace slidefall {

class GameClock;
class Node;
class Scene;

class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    // False for a component not (yet) attached to a node.
    bool HasNode() const { return node_ != nullptr; }
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled on a node that is active in the hierarchy and not destroyed, with OnEnable run.
    bool IsLive() const { return live_; }
    // Enabled on a node that is active in the hierarchy and not destroyed; already true in Awake,
    // so timed work can be started there.
    bool IsActiveAndEnabled() const;

    // A copy for an instance made from a template: settings only, no scene state. Components that
    // refer to other nodes should look them up again (by name) in Awake or Start.
    virtual std::unique_ptr<Component> Clone() const = 0;

protected:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Components that advance with the timed work of the frame (after the task list: animation
    // clips, particles) return true and get AdvanceTime while live.
    virtual bool IsTimed() const { return false; }
    virtual void AdvanceTime(const GameClock&) {}

private:
    friend class Scene;
    friend class Node;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    std::size_t updateSlot_ = 0;
    std::size_t timedSlot_ = 0;
};

// Base for components whose copy constructor makes a correct template copy.
template <class Derived>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace slidefall
