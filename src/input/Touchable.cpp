#include "input/Touchable.h"

#include <limits>

#include "input/TouchManager.h"

namespace slidefall {

Touchable::Touchable(TouchManager& manager) : manager_(manager) {}

Touchable::~Touchable() {
    manager_.ForgetTouchable(*this);
}

void Touchable::OnEnable() {
    manager_.AddTouchable(*this);
}

void Touchable::OnDisable() {
    manager_.RemoveTouchable(*this);
}

bool Touchable::ToLocal(Vec2, Vec2& localPos) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    localPos = {-kInf, -kInf};
    return false;
}

}  // namespace slidefall
