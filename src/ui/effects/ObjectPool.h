#pragma once

// A pool of instances of one template, handed out first in, first out. Instances are made without
// a parent (under the scene root) and idle inactive; an instance made by Get on an empty pool joins
// the pool when it is put back, and the pool never shrinks. The pool does not own its instances:
// they live in the scene and must not be destroyed while idle in the pool.

#include <cstddef>
#include <deque>

namespace slidefall {

class Node;
class Scene;

class ObjectPool {
public:
    explicit ObjectPool(Scene& scene) : scene_(scene) {}

    // Stores the template, then makes count instances of it, each inactive, in the idle list.
    void CreateObject(Node& objBase, int count, bool worldPositionStays = false);
    // The oldest idle instance, made active; a new instance when none is idle. Throws
    // std::logic_error when the pool has no template.
    Node& Get();
    // Detaches obj from its parent (keeping its local placement), makes it inactive and queues it.
    // Putting the same instance twice queues it twice.
    void Put(Node& obj);
    bool HaveObjectBase() const { return objBase_ != nullptr; }

    std::size_t IdleCount() const { return _list.size(); }

private:
    Scene& scene_;
    Node* objBase_ = nullptr;
    bool worldPositionStays_ = false;
    std::deque<Node*> _list;
};

}  // namespace slidefall
