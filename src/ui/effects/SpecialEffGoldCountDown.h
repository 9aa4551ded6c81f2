#pragma once

// The countdown on a gold block: from Constant::SpecialGoldCountDownNum down to 0, one step a
// second, then it removes itself and tells the game screen the gold block has run out.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace slidefall {

class Constant;
class Node;

class SpecialEffGoldCountDown final : public ComponentOf<SpecialEffGoldCountDown> {
public:
    SpecialEffGoldCountDown() = default;
    explicit SpecialEffGoldCountDown(std::array<std::string, 10> digits)
        : numSpriteFrames(std::move(digits)) {}
    SpecialEffGoldCountDown(const SpecialEffGoldCountDown& other)
        : ComponentOf(other), numSpriteFrames(other.numSpriteFrames) {}

    void Bind(const Constant& constant, std::function<void()> onEnd) {
        _constant = &constant;
        _onEnd = std::move(onEnd);
    }
    void StartCountDown();
    void UpdateTimeText();
    void CountDown();

    std::int32_t RemainingTime() const { return _remainingTime; }

    std::array<std::string, 10> numSpriteFrames;

protected:
    void Awake() override;

private:
    const Constant* _constant = nullptr;
    std::function<void()> _onEnd;
    Node* num1 = nullptr;
    Node* num2 = nullptr;
    std::int32_t _remainingTime = 0;
};

}  // namespace slidefall
