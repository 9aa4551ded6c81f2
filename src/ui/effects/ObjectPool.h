#pragma once

// A pool of instances of one template, handed out first in, first out. Instances are made without
// a parent (under the scene root) and idle inactive; an instance made by Get on an empty pool joins
// the pool when it is put back, and the pool never shrinks. The pool does not own its instances:
// they live in the scene and must not be destroyed while idle in the pool.

#include <cstddef>
#include <vector>

namespace slidefall {

class Node;
class Scene;

class ObjectPool {
public:
    explicit ObjectPool(Scene& scene) : scene_(scene) {}

    // Stores the template, then makes count instances of it, each inactive, in the idle list.
    void CreateObject(Node& objBase, int count, bool worldPositionStays = false);
    // Makes idle instances until the pool has made `count` in all, so a busy moment later finds
    // them ready instead of copying the template then. Nothing without a template.
    void Reserve(int count);
    // The oldest idle instance, made active; a new instance when none is idle. Throws
    // std::logic_error when the pool has no template.
    Node& Get();
    // Detaches obj from its parent (keeping its local placement), makes it inactive and queues it.
    // Putting the same instance twice queues it twice.
    void Put(Node& obj);
    bool HaveObjectBase() const { return objBase_ != nullptr; }

    std::size_t IdleCount() const { return _list.size(); }
    // Instances made so far, idle or handed out.
    std::size_t MadeCount() const { return made_; }

private:
    Node& Make();

    Scene& scene_;
    Node* objBase_ = nullptr;
    bool worldPositionStays_ = false;
    // Oldest idle first. A vector rather than a deque: taking from the front of a few dozen
    // pointers is cheap, and a deque cycling through its blocks allocates as it goes.
    std::vector<Node*> _list;
    std::size_t made_ = 0;
};

}  // namespace slidefall
