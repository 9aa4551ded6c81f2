#include "ui/effects/ObjectPool.h"

#include <stdexcept>

#include "engine/Scene.h"

namespace slidefall {

void ObjectPool::CreateObject(Node& objBase, int count, bool worldPositionStays) {
    objBase_ = &objBase;
    worldPositionStays_ = worldPositionStays;
    for (int i = 0; i < count; ++i) {
        Node& instance = scene_.Instantiate(objBase, nullptr, worldPositionStays);
        instance.SetActive(false);
        _list.push_back(&instance);
    }
}

Node& ObjectPool::Get() {
    if (_list.empty()) {
        if (objBase_ == nullptr)
            throw std::logic_error("object pool used before it has a template");
        return scene_.Instantiate(*objBase_, nullptr, worldPositionStays_);
    }
    Node& instance = *_list.front();
    _list.pop_front();
    instance.SetActive(true);
    return instance;
}

void ObjectPool::Put(Node& obj) {
    obj.SetParent(nullptr);
    obj.SetActive(false);
    _list.push_back(&obj);
}

}  // namespace slidefall
