/*
 * Runs a banner that measures its life in the player's slides, not in time. Start notes the
 * current slide number and brings the banner in, Update calls CheckRemove whenever that number
 * changes, and both the count and the buttons end in OnBtnClk.
 */
#include "ui/B43221Dialog.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "manager/ManagerAudio.h"
#include "manager/ManagerDialog.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "ui/DialogButton.h"
#include "ui/DialogContext.h"

namespace slidefall {

void B43221Dialog::Awake() {
    Node& node = GetNode();
    warningImg = node.FindChild("warningImg");
    // btnType is captured as a bare pointer, so callers must pass text that outlives the button,
    // as the literals below do.
    const auto bind = [&node, this](const char* path, const char* btnType) {
        if (auto* press = node.FindComponent<DialogButton>(path))
            press->SetOnClick([this, btnType] { OnBtnClk(btnType); });
    };
    bind("btnAd", "ad");
    bind("btnClose", "close");
}

void B43221Dialog::Start() {
    startSlideNumber = SlideNumber();
    // Starting out equal keeps the first Update from taking the slides made before the banner for
    // a new one.
    seenSlideNumber_ = startSlideNumber;
    Node& node = GetNode();
    if (warningImg != nullptr) warningImg->SetOpacity(kWarningRest);
    node.SetPosition(-context_->constant.ScreenWidth, node.Position().y);
    node.SetScale(kShownScale);
    TweenManager& tweens = GetScene().Tweens();
    // The glow waits for the banner to arrive, then takes one second up and one second down
    // without end. Being unscaled, it keeps pulsing while the time scale is 0.
    tweens.MoveX(node, 0.0f, kSlideInTime).OnComplete([this] {
        if (warningImg == nullptr) return;
        TweenManager& pulse = GetScene().Tweens();
        pulse.Sequence()
            .Append(pulse.Fade(*warningImg, 1.0f, 1.0f))
            .Append(pulse.Fade(*warningImg, kWarningRest, 1.0f))
            .SetLoops(-1)
            .SetTarget(*warningImg)
            .SetUnscaled();
    });
}

void B43221Dialog::Update() {
    const std::int32_t slides = SlideNumber();
    if (slides == seenSlideNumber_) return;
    seenSlideNumber_ = slides;
    CheckRemove();
}

std::int32_t B43221Dialog::SlideNumber() const {
    return context_->constant.GameStatusData.SlideNumber;
}

void B43221Dialog::CheckRemove() {
    // A banner that appeared at slide 12 with a limit of 3 closes at slide 15.
    if (SlideNumber() - startSlideNumber >= context_->constant.B43221RemoveSlideNumber) {
        OnBtnClk("close");
    }
}

void B43221Dialog::OnBtnClk(const std::string& btnType) {
    DialogContext& context = *context_;
    if (btnType == "close") {
        // Nothing of this object is used after this call, because it takes the banner itself down.
        context.dialogs.DestroyDialog(kName);
        return;
    }
    // Closing works at any time, but the offer is ignored while the player cannot move.
    if (btnType != "ad" || !context.player.UserCanMove) return;
    context.audio.PlaySound("sound_ButtonDown", 0);
    // The screen closes this banner and asks for the reward.
    if (context.b43221AdClk) context.b43221AdClk(startSlideNumber);
}

}  // namespace slidefall
