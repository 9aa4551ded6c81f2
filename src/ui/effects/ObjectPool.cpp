/*
 * Keeps idle copies of a template in a queue: Get takes from the front, Put appends at the back,
 * and Make copies the template whenever more are needed.
 */
#include "ui/effects/ObjectPool.h"

#include <stdexcept>

#include "engine/Scene.h"

namespace slidefall {

void ObjectPool::CreateObject(Node& objBase, int count, bool worldPositionStays) {
    objBase_ = &objBase;
    worldPositionStays_ = worldPositionStays;
    for (int i = 0; i < count; ++i) Put(Make());
}

// The count includes instances handed out: with 24 made, Reserve(64) adds 40, however many are
// idle.
void ObjectPool::Reserve(int count) {
    if (objBase_ == nullptr) return;
    while (made_ < static_cast<std::size_t>(count)) Put(Make());
}

Node& ObjectPool::Make() {
    if (objBase_ == nullptr) throw std::logic_error("object pool used before it has a template");
    ++made_;
    return scene_.Instantiate(*objBase_, nullptr, worldPositionStays_);
}

Node& ObjectPool::Get() {
    if (_list.empty()) return Make();
    Node& instance = *_list.front();
    _list.erase(_list.begin());
    instance.SetActive(true);
    return instance;
}

void ObjectPool::Put(Node& obj) {
    obj.SetParent(nullptr);
    obj.SetActive(false);
    _list.push_back(&obj);
}

}  // namespace slidefall
