#pragma once

// The scene: the node tree under one root (the canvas, origin at its centre), the frame clock, the
// delayed actions, the tweens and the component registries the frame loop drives. One per game,
// passed by reference. Node creation, instantiation from templates and (deferred) destruction go
// through it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameClock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "models/RandomSource.h"

namespace slidefall {

class TextMetrics;

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Node& Root() { return *root_; }
    const Node& Root() const { return *root_; }

    // A new active node, last child of parent (nullptr: the root).
    Node& CreateNode(std::string_view name, Node* parent = nullptr);
    // A deep copy of a template: its name with "(Clone)" appended, children under their own names,
    // transforms, active flags and components (Component::Clone). Placed last under parent
    // (nullptr: the root); components of the copy that end up live get Awake and OnEnable at once.
    Node& Instantiate(const Node& original, Node* parent = nullptr,
                      bool worldPositionStays = false);
    // Marks the node and its subtree; they are disabled, told OnDestroy and freed at the end of the
    // frame. The scene root cannot be destroyed.
    void Destroy(Node& node);

    // The first active, not destroyed node with this name, depth first from the root; a name with
    // '/' is a path from the root, as Node::Find.
    Node* Find(std::string_view nameOrPath) const;

    GameClock& Clock() { return clock_; }
    const GameClock& Clock() const { return clock_; }
    Scheduler& Delays() { return scheduler_; }
    TweenManager& Tweens() { return tweens_; }
    Logger& Log() { return *log_; }
    void SetLogger(Logger& logger) { log_ = &logger; }
    // The cosmetic random stream (particles): only what shows, never the rules. A game world
    // injects its own cosmetic stream for as long as it lives; a scene without one (the demo, the
    // engine's tests) draws from an engine of the scene's own, which CosmeticRandom() seeds.
    RandomSource& CosmeticSource() { return *cosmeticSource_; }
    void SetCosmeticSource(RandomSource& source) { cosmeticSource_ = &source; }
    void UseOwnCosmeticSource() { cosmeticSource_ = &ownCosmeticSource_; }
    std::mt19937& CosmeticRandom() { return cosmetic_; }
    // The measure of laid-out text, where a renderer draws the scene; null without one.
    TextMetrics* Metrics() const { return metrics_; }
    void SetTextMetrics(TextMetrics* metrics) { metrics_ = metrics; }

    // Frame stages, called by FrameLoop in order.
    void UpdateComponents();
    void AdvanceTimed();
    void FlushDestroyed();

    std::size_t PendingDestroyCount() const { return pendingDestroy_.size(); }

private:
    friend class Node;
    friend class Component;

    // Re-evaluates which components under node are live and runs the transitions.
    void RefreshLive(Node& node);
    void RefreshLive(Component& component);
    static void CollectComponents(Node& node, std::vector<Component*>& out);
    // Scratch lists for collecting components; a stack, since lifecycle calls may nest.
    std::vector<Component*>& AcquireScratch();
    void ReleaseScratch() { --scratchDepth_; }
    static void RecomputeActive(Node& node, bool parentActive);
    static void MarkDestroyed(Node& node);
    static Node* FindActive(const Node& under, std::string_view name);
    std::unique_ptr<Node> CloneTree(const Node& original, Node* parent);
    void Register(std::vector<Component*>& list, std::size_t& slot, Component& component);
    static void Unregister(std::vector<Component*>& list, std::size_t slot, bool& holes);
    static void Compact(std::vector<Component*>& list, bool& holes, bool timed);
    void RunGuarded(Component& component, void (Component::*hook)(), const char* what);

    GameClock clock_;
    StderrLogger stderrLogger_;
    Logger* log_ = &stderrLogger_;
    Scheduler scheduler_;
    TweenManager tweens_;
    std::mt19937 cosmetic_;
    class OwnCosmeticSource final : public RandomSource {
    public:
        explicit OwnCosmeticSource(std::mt19937& engine) : engine_(engine) {}
        std::int32_t NumFromRange(std::int32_t min, std::int32_t max) override;

    private:
        std::mt19937& engine_;
    };
    OwnCosmeticSource ownCosmeticSource_{cosmetic_};
    RandomSource* cosmeticSource_ = &ownCosmeticSource_;
    TextMetrics* metrics_ = nullptr;
    std::unique_ptr<Node> root_;

    std::vector<Component*> updateList_;
    bool updateHoles_ = false;
    std::vector<Component*> timedList_;
    bool timedHoles_ = false;
    std::vector<Node*> pendingDestroy_;
    std::deque<std::vector<Component*>> scratch_;
    std::size_t scratchDepth_ = 0;
    std::vector<Node*> freeRoots_;
    bool tearingDown_ = false;
};

}  // namespace slidefall
