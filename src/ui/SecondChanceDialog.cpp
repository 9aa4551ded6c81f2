/*
 * Carries the offer from opening to one of two ends. Awake wires the buttons; Start shows the
 * score, requests an ad and starts the countdown. Playing on requests a video whose callback
 * reaches CompleteMethod, which uses up the second chance and reports success. Pressing no-thanks
 * or letting the countdown finish reaches Decline, which calls for the game-over effect instead.
 * Both ends destroy the dialog.
 */
#include "ui/SecondChanceDialog.h"

#include <string>

#include "engine/AnimationPlayer.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/ManagerAudio.h"
#include "manager/ManagerDialog.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/SceneLayout.h"
#include "ui/DialogButton.h"
#include "ui/DialogContext.h"
#include "ui/GameScreenPeers.h"

namespace slidefall {

void SecondChanceDialog::Awake() {
    Node& node = GetNode();
    content = node.FindChild("content");
    btnNoThx = node.Find("content/btnNoThx");
    curScore = node.FindComponent<Label>("content/score/curScore");
    // A path with no DialogButton is skipped, so that button gets no handler and the others still
    // work.
    const auto bind = [&node, this](const char* path, const char* btnType) {
        if (auto* press = node.FindComponent<DialogButton>(path))
            press->SetOnClick([this, btnType] { OnBtnClk(btnType); });
    };
    bind("content/btnPlayOn", "playOn");
    bind("content/btnNoThx", "noThx");
}

void SecondChanceDialog::Start() {
    DialogContext& context = *context_;
    const std::int32_t score = context.player.GetCurScore();
    if (curScore != nullptr) {
        const std::string digits = std::to_string(score);
        curScore->SetText(digits);
        if (context.constant.Layout.secondChanceScoreCentred) {
            if (Node* parent = curScore->GetNode().Parent()) {
                // The shift to the left grows with the digit count: 4 digits give -(4 * 129) / 6 =
                // -86.
                parent->SetX(-(static_cast<float>(digits.size()) * 129.0f) / 6.0f);
            }
        }
    }
    context.constant.GameStatusData.continueShow = true;
    context.ads.CallAds("ins", nullptr);
    StartCountDown();
}

void SecondChanceDialog::StartCountDown() {
    Node* countDown = GetNode().Find("content/countDown");
    auto* clips = countDown != nullptr ? countDown->GetComponent<AnimationPlayer>() : nullptr;
    // Without a playable clip there is no ticking and no automatic decline, so the offer stands
    // until a button is pressed.
    if (clips == nullptr || !clips->Play("countDown")) return;
    PlayCountDownSound();
    clips->AddCompleteListener([this](const std::string& name) {
        if (name == "countDown") Decline();
    });
}

void SecondChanceDialog::PlayCountDownSound() {
    context_->audio.PlaySound("countDown", 0);
    // Each call queues the next one, so StartCountDown has to call this only once.
    GetScene().Delays().After(*this, kCountDownTick, [this] { PlayCountDownSound(); });
}

void SecondChanceDialog::OnBtnClk(const std::string& btnType) {
    DialogContext& context = *context_;
    context.audio.PlaySound("sound_ButtonDown", 0);
    if (btnType == "playOn") {
        GameStatus& status = context.constant.GameStatusData;
        status.continueClk = true;
        status.videoShow = true;
        context.constant.RewardVideoType = "secondChance";
        // The weak pointer is tested before `this` is used, because the countdown can destroy the
        // dialog while the video is still pending.
        context.ads.CallAds("video", [this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) CompleteMethod(true, "");
        });
    } else if (btnType == "noThx") {
        Decline();
    }
}

void SecondChanceDialog::Decline() {
    // The registry destroys this component at the end of the frame; what follows only calls out.
    DialogContext& context = *context_;
    context.dialogs.DestroyDialog(kName);
    if (context.showGameOverEff) context.showGameOverEff();
}

void SecondChanceDialog::CompleteMethod(bool completed, const std::string& advertiser) {
    DialogContext& context = *context_;
    GetScene().Log().Info("Closed rewarded from: " + advertiser + " -> Completed " +
                          (completed ? "True" : "False"));
    // An uncompleted video returns before anything is granted and leaves the dialog up.
    if (!completed) {
        GetScene().Log().Info("NO Reward");
        return;
    }
    context.player.UseSecondChance();
    if (context.secondChanceResult) context.secondChanceResult({{"success", true}});
    context.dialogs.DestroyDialog(kName);
}

}  // namespace slidefall
