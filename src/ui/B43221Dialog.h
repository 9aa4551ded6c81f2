#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace slidefall {

class Node;
struct DialogContext;

// The banner that offers to split every long block for a rewarded video while the board is in
// danger. It slides in from the left, its warning glow pulses, and it closes itself a few slides
// after it appeared or when its video is asked for.
class B43221Dialog final : public ComponentOf<B43221Dialog> {
public:
    static constexpr const char* kName = "B43221Dialog";
    // The glow's resting transparency.
    static constexpr float kWarningRest = 100.0f / 255.0f;
    static constexpr float kSlideInTime = 0.5f;
    static constexpr float kShownScale = 2.0f;

    explicit B43221Dialog(DialogContext& context) : context_(&context) {}
    B43221Dialog(const B43221Dialog& other) : ComponentOf(other), context_(other.context_) {}

    void OnBtnClk(const std::string& btnType);
    // Closes the banner once the player has slid B43221RemoveSlideNumber times since it appeared.
    void CheckRemove();
    std::int32_t StartSlideNumber() const { return startSlideNumber; }

protected:
    void Awake() override;
    void Start() override;
    // After every move, CheckRemove.
    void Update() override;

private:
    std::int32_t SlideNumber() const;

    DialogContext* context_;
    Node* warningImg = nullptr;
    std::int32_t startSlideNumber = -1;
    std::int32_t seenSlideNumber_ = -1;
};

}  // namespace slidefall
