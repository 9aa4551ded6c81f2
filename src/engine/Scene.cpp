/*
 * Owns the node tree and drives the life cycle of the components in it. Changes to the tree or to
 * a flag end in RefreshLive, which compares what a component should be with what it is and runs
 * Awake, OnEnable or OnDisable. Live components sit in lists that UpdateComponents and
 * AdvanceTimed walk; an entry that leaves turns null and is squeezed out after the walk. Destroy
 * only marks and disables, and FlushDestroyed later runs OnDestroy and frees the nodes, so
 * references stay usable until then.
 */
#include "engine/Scene.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Graphic.h"

namespace slidefall {

Scene::Scene() : scheduler_(clock_, log_), tweens_(clock_, log_), root_(new Node(*this, "")) {
    // The root has no parent to take the flag from, and the nodes below derive theirs from it.
    root_->activeInHierarchy_ = true;
    updateList_.reserve(256);
    timedList_.reserve(64);
    pendingDestroy_.reserve(64);
    freeRoots_.reserve(64);
}

Scene::~Scene() {
    // From here on RefreshLive counts no component as present, so the pass below disables the live
    // ones and wakes none.
    tearingDown_ = true;
    std::vector<Component*>& all = AcquireScratch();
    CollectComponents(*root_, all);
    for (Component* component : all) RefreshLive(*component);
    for (Component* component : all) {
        if (component->awoken_ && !component->destroyed_) {
            component->destroyed_ = true;
            RunGuarded(*component, &Component::OnDestroy, "OnDestroy");
        }
    }
    ReleaseScratch();
    // root_ is declared before the lists, so member order would destroy it after them; resetting
    // it here frees the nodes while the lists still exist.
    root_.reset();
}

std::int32_t Scene::OwnCosmeticSource::NumFromRange(std::int32_t min, std::int32_t max) {
    // The distribution needs min <= max, so an empty or reversed range yields min. Both ends are
    // included: 1 and 3 can give 1, 2 or 3.
    if (max <= min) return min;
    return std::uniform_int_distribution<std::int32_t>(min, max)(engine_);
}

Scene& Component::GetScene() const {
    return node_->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    // Worked out from the flags and not from live_, so it turns false as soon as Destroy has
    // marked the node.
    return enabled_ && !destroyed_ && node_ != nullptr && node_->ActiveInHierarchy() &&
           !node_->IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (node_ != nullptr) node_->GetScene().RefreshLive(*this);
}

Node& Scene::CreateNode(std::string_view name, Node* parent) {
    if (parent == nullptr) parent = root_.get();
    auto owned = std::unique_ptr<Node>(new Node(*this, std::string(name)));
    Node& node = *owned;
    node.parent_ = parent;
    node.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(owned));
    // A node made under a destroyed parent is doomed too: it gets its own pending entry but is
    // freed together with the parent.
    if (parent->destroyed_) Destroy(node);
    return node;
}

// Copies data only and runs no hooks; activeInHierarchy_ is left for Instantiate to work out once
// the whole copy stands in the tree.
std::unique_ptr<Node> Scene::CloneTree(const Node& original, Node* parent) {
    auto copy = std::unique_ptr<Node>(new Node(*this, original.name_));
    copy->parent_ = parent;
    copy->position_ = original.position_;
    copy->scale_ = original.scale_;
    copy->rotation_ = original.rotation_;
    copy->size_ = original.size_;
    copy->pivot_ = original.pivot_;
    copy->opacity_ = original.opacity_;
    copy->activeSelf_ = original.activeSelf_;
    copy->clipsChildren_ = original.clipsChildren_;
    for (const auto& component : original.components_) {
        std::unique_ptr<Component> cloned = component->Clone();
        cloned->node_ = copy.get();
        // The copy must point at its own clone of the graphic, so the original's is recognised by
        // address while the components are copied.
        if (component.get() == original.graphic_)
            copy->graphic_ = dynamic_cast<Graphic*>(cloned.get());
        copy->components_.push_back(std::move(cloned));
    }
    copy->children_.reserve(original.children_.size());
    for (const auto& child : original.children_) {
        if (!child->destroyed_) copy->children_.push_back(CloneTree(*child, copy.get()));
    }
    return copy;
}

Node& Scene::Instantiate(const Node& original, Node* parent, bool worldPositionStays) {
    if (&original == root_.get()) throw std::invalid_argument("the scene root cannot be copied");
    std::unique_ptr<Node> copy = CloneTree(original, root_.get());
    copy->name_ += "(Clone)";
    Node& node = *copy;
    root_->children_.push_back(std::move(copy));
    if (worldPositionStays) {
        // The copy sits directly under the root at this point, so the template's world transform
        // becomes its local one; SetParent below is then asked to keep it.
        DecomposeTRS(original.WorldTransform(), node.position_, node.rotation_, node.scale_);
    }
    RecomputeActive(node, true);
    if (parent != nullptr && parent != root_.get()) {
        node.SetParent(parent, worldPositionStays);  // refreshes the copy's components
    } else {
        RefreshLive(node);
    }
    return node;
}

void Scene::Destroy(Node& node) {
    if (&node == root_.get() || node.destroyed_) return;
    // Marking comes first, so that RefreshLive sees the subtree as gone and runs OnDisable at
    // once. A second Destroy returns above and adds no second entry.
    MarkDestroyed(node);
    pendingDestroy_.push_back(&node);
    RefreshLive(node);
}

void Scene::MarkDestroyed(Node& node) {
    node.destroyed_ = true;
    for (auto& child : node.children_) MarkDestroyed(*child);
}

Node* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        Node* found = root_->Find(nameOrPath);
        return found != nullptr && found->activeInHierarchy_ ? found : nullptr;
    }
    return FindActive(*root_, nameOrPath);
}

Node* Scene::FindActive(const Node& under, std::string_view name) {
    for (const auto& child : under.children_) {
        // An inactive or destroyed node hides its whole subtree. Depth first means that an X
        // inside A is found before an X that follows A as a sibling.
        if (child->destroyed_ || !child->activeInHierarchy_) continue;
        if (child->name_ == name) return child.get();
        if (Node* found = FindActive(*child, name)) return found;
    }
    return nullptr;
}

// Only sets flags. Instantiate refreshes the components afterwards, so their hooks see the whole
// subtree in its new state.
void Scene::RecomputeActive(Node& node, bool parentActive) {
    node.activeInHierarchy_ = parentActive && node.activeSelf_;
    for (auto& child : node.children_) RecomputeActive(*child, node.activeInHierarchy_);
}

std::vector<Component*>& Scene::AcquireScratch() {
    // A deque keeps references to its elements valid when one is added at the end, so outer calls
    // can go on using their lists while a nested one takes a new list. Lists must be released in
    // reverse order.
    if (scratchDepth_ == scratch_.size()) scratch_.emplace_back().reserve(64);
    std::vector<Component*>& list = scratch_[scratchDepth_++];
    list.clear();
    return list;
}

void Scene::CollectComponents(Node& node, std::vector<Component*>& out) {
    for (auto& component : node.components_) out.push_back(component.get());
    for (auto& child : node.children_) CollectComponents(*child, out);
}

void Scene::RefreshLive(Node& node) {
    // Hooks may change the tree, so the walk goes over a collected list and not over the nodes'
    // own vectors.
    std::vector<Component*>& list = AcquireScratch();
    CollectComponents(node, list);
    for (Component* component : list) RefreshLive(*component);
    ReleaseScratch();
}

void Scene::RefreshLive(Component& component) {
    const Node& node = *component.node_;
    const bool present =
        node.activeInHierarchy_ && !node.destroyed_ && !component.destroyed_ && !tearingDown_;
    if (present && !component.awoken_) {
        // Set before the hook, so that a refresh started from within Awake does not run it again.
        component.awoken_ = true;
        RunGuarded(component, &Component::Awake, "Awake");
    }
    // The flags are read again because Awake may have changed them: if it calls SetEnabled(false),
    // the component is neither registered nor given OnEnable.
    const bool wanted =
        present && component.enabled_ && node.activeInHierarchy_ && !node.destroyed_;
    if (wanted && !component.live_) {
        // The state and the list entries are complete before OnEnable runs, so a component that
        // disables itself there is taken out again properly.
        component.live_ = true;
        Register(updateList_, component.updateSlot_, component);
        if (component.IsTimed()) Register(timedList_, component.timedSlot_, component);
        RunGuarded(component, &Component::OnEnable, "OnEnable");
    } else if (!wanted && component.live_) {
        component.live_ = false;
        Unregister(updateList_, component.updateSlot_, updateHoles_);
        if (component.IsTimed()) Unregister(timedList_, component.timedSlot_, timedHoles_);
        scheduler_.CancelOwner(component);
        RunGuarded(component, &Component::OnDisable, "OnDisable");
    }
}

void Scene::Register(std::vector<Component*>& list, std::size_t& slot, Component& component) {
    slot = list.size();
    list.push_back(&component);
}

void Scene::Unregister(std::vector<Component*>& list, std::size_t slot, bool& holes) {
    // Nulling instead of erasing keeps the other slots valid and lets a running loop go on by
    // index.
    list[slot] = nullptr;
    holes = true;
}

void Scene::Compact(std::vector<Component*>& list, bool& holes, bool timed) {
    if (!holes) return;
    std::size_t kept = 0;
    for (Component* component : list) {
        // Packs in place, since kept never passes the read position: [A, null, B] becomes [A, B]
        // and B's slot changes from 2 to 1.
        if (component == nullptr) continue;
        (timed ? component->timedSlot_ : component->updateSlot_) = kept;
        list[kept++] = component;
    }
    list.resize(kept);
    holes = false;
}

// Keeps one failing hook from ending the frame. Flags set before the call stay set, so a component
// whose Awake threw still counts as awoken.
void Scene::RunGuarded(Component& component, void (Component::*hook)(), const char* what) {
    try {
        (component.*hook)();
    } catch (const std::exception& error) {
        log_->Warning(std::string(what) + " of a component of \"" + component.node_->name_ +
                      "\" failed: " + error.what());
    } catch (...) {
        log_->Warning(std::string(what) + " of a component of \"" + component.node_->name_ +
                      "\" failed");
    }
}

void Scene::UpdateComponents() {
    const std::size_t count = updateList_.size();  // components enabled now start next frame
    // Goes by index because hooks may append to the list and so move its storage.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updateList_[i];
        if (component == nullptr) continue;
        if (!component->started_) {
            // Start runs once, right before the first Update; disabling and enabling again does
            // not repeat it.
            component->started_ = true;
            RunGuarded(*component, &Component::Start, "Start");
            // Start may have disabled or destroyed the component, which then gets no Update.
            if (!component->live_) continue;
        }
        RunGuarded(*component, &Component::Update, "Update");
    }
    Compact(updateList_, updateHoles_, false);
}

void Scene::AdvanceTimed() {
    scheduler_.Advance();
    tweens_.Advance();
    const std::size_t count = timedList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = timedList_[i];
        if (component == nullptr) continue;
        try {
            component->AdvanceTime(clock_);
        } catch (const std::exception& error) {
            log_->Warning(std::string("timed component of \"") + component->node_->name_ +
                          "\" failed: " + error.what());
        }
    }
    Compact(timedList_, timedHoles_, true);
}

void Scene::FlushDestroyed() {
    if (pendingDestroy_.empty()) return;
    // OnDestroy may destroy more nodes; they join this flush.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        std::vector<Component*>& list = AcquireScratch();
        CollectComponents(*pendingDestroy_[i], list);
        for (Component* component : list) {
            // A child destroyed before its parent is collected twice, once through its own entry
            // and once through the parent's.
            if (component->destroyed_) continue;
            component->destroyed_ = true;
            RefreshLive(*component);
            // Components that were never active got no Awake and so get no OnDestroy.
            if (component->awoken_) RunGuarded(*component, &Component::OnDestroy, "OnDestroy");
        }
        ReleaseScratch();
    }
    tweens_.PurgeDestroyedTargets();
    freeRoots_.clear();
    for (Node* node : pendingDestroy_) {
        // A node under a destroyed parent is freed with that parent, so only the topmost ones are
        // kept. The choice is finished before anything is freed, because it reads parent_.
        if (!node->parent_->destroyed_) freeRoots_.push_back(node);
    }
    pendingDestroy_.clear();
    for (Node* node : freeRoots_) node->DetachFromParent();  // frees the subtree
    freeRoots_.clear();
}

}  // namespace slidefall
