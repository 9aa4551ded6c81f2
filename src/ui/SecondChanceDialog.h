#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace slidefall {

class Label;
class Node;
struct DialogContext;

// The offer of a second chance when the board is full: watch a video to play on, or decline and
// see the game end. The template's countdown ticks down while the offer stands and declines it
// when it runs out.
class SecondChanceDialog final : public ComponentOf<SecondChanceDialog> {
public:
    static constexpr const char* kName = "SecondChanceDialog";
    // One tick of the countdown.
    static constexpr double kCountDownTick = 4.0 / 3.0;

    explicit SecondChanceDialog(DialogContext& context) : context_(&context) {}
    SecondChanceDialog(const SecondChanceDialog& other)
        : ComponentOf(other), context_(other.context_) {}

    void OnBtnClk(const std::string& btnType);
    void CompleteMethod(bool completed, const std::string& advertiser);
    // "countDown" now and again every tick for as long as the dialog lives.
    void PlayCountDownSound();

protected:
    void Awake() override;
    void Start() override;

private:
    void StartCountDown();
    void Decline();

    DialogContext* context_;
    // Lives as long as this dialog: a reward that completes after the offer has gone (declined,
    // or run out while the advertisement played) finds it expired and grants nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Node* content = nullptr;
    Node* btnNoThx = nullptr;
    Label* curScore = nullptr;
};

}  // namespace slidefall
