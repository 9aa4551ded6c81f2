/*
 * Shows a falling number on two digit nodes, then destroys its own node and calls the bound end
 * action. Bind must come before StartCountDown, which does nothing without the constants. After a
 * delay, CountDown draws the number, runs a fade sequence and calls itself again from the
 * completion with _remainingTime one lower.
 */
#include "ui/effects/SpecialEffGoldCountDown.h"

#include <algorithm>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Constant.h"
#include "services/Delay.h"

namespace slidefall {

namespace {

void ShowDigit(Node* node, const std::string& sprite) {
    if (node == nullptr) return;
    node->SetActive(true);
    if (auto* image = node->GetComponent<Image>()) image->SetSprite(sprite);
}

}  // namespace

void SpecialEffGoldCountDown::Awake() {
    num1 = GetNode().FindChild("num1");
    num2 = GetNode().FindChild("num2");
}

void SpecialEffGoldCountDown::StartCountDown() {
    if (_constant == nullptr) return;
    // The digits cover two places.
    _remainingTime = std::clamp(_constant->SpecialGoldCountDownNum, 0, 99);
    UpdateTimeText();
    Delay::Run([this] { CountDown(); }, _constant->UpAnimTime).StartOn(*this);
}

void SpecialEffGoldCountDown::UpdateTimeText() {
    // Clamped before the cast, since a negative value would become a huge index. 42 shows sprites
    // 4 and 2; 7 hides num1 and puts num2 at x 0.
    const auto t = static_cast<std::size_t>(std::clamp(_remainingTime, 0, 99));
    if (t < 10) {
        if (num1 != nullptr) num1->SetActive(false);
        ShowDigit(num2, numSpriteFrames[t]);
        if (num2 != nullptr) num2->SetPosition(0.0f, 0.0f);
    } else {
        ShowDigit(num1, numSpriteFrames[t / 10]);
        ShowDigit(num2, numSpriteFrames[t % 10]);
        if (num2 != nullptr) num2->SetPosition(18.0f, 0.0f);
    }
}

void SpecialEffGoldCountDown::CountDown() {
    UpdateTimeText();
    TweenManager& tweens = GetScene().Tweens();
    Node& node = GetNode();
    tweens.Sequence()
        .Append(tweens.Fade(node, 1.0f, 0.5f))
        .Append(tweens.Fade(node, 1.0f, 0.5f))
        .SetTarget(node)
        .OnComplete([this] {
            // Zero gets a full turn too: a start of 3 shows 3, 2, 1 and 0.
            if (_remainingTime <= 0) {
                // Copied out first, because destroying the node may take this component and _onEnd
                // with it.
                std::function<void()> onEnd = _onEnd;
                GetScene().Destroy(GetNode());
                if (onEnd) onEnd();
                return;
            }
            --_remainingTime;
            CountDown();
        });
}

}  // namespace slidefall
