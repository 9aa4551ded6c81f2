/*
 * Turns a press, or the showing of the node, into a panel message, an advertisement request or a
 * call for more games. Start decides once whether the button is wired: a UGUI button gets a
 * DialogButton that leads to Click, while a COLLISION button is tested against the pointer in
 * Update. OnEnable makes the ACCOMPANYING request apart from this and checks the channel itself.
 */
#include "ui/ZuvoBtn.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "input/TouchFinger.h"
#include "input/TouchManager.h"
#include "services/ZuvoGlobal.h"
#include "services/ZuvoTools.h"
#include "ui/DialogButton.h"
#include "ui/ZuvoPanels.h"

namespace slidefall {

// Leaves wired_ at false: a copy sits on its own node and has to pass through its own Start, whose
// click handler captures this.
ZuvoBtn::ZuvoBtn(const ZuvoBtn& other)
    : ComponentOf(other),
      channel(other.channel),
      isActive(other.isActive),
      btnType(other.btnType),
      useType(other.useType),
      key(other.key),
      callBack(other.callBack),
      zuvo_(other.zuvo_),
      touchManager_(other.touchManager_) {}

bool ZuvoBtn::Belongs() const {
    const ZuvoType::Channel current =
        zuvo_ != nullptr ? zuvo_->GetChannel() : ZuvoType::Channel::NONE;
    // NONE on the button matches whatever channel is current, while NONE as the current channel
    // matches only buttons set to NONE.
    return channel == ZuvoType::Channel::NONE || channel == current;
}

void ZuvoBtn::Start() {
    if (!Belongs()) {
        // Returning here leaves wired_ false, which is what makes Click and Update ignore a button
        // that is shown under another channel.
        GetNode().SetActive(isActive);
        return;
    }
    wired_ = true;
    if (useType != UseType::UGUI) return;
    auto* press = GetNode().GetComponent<DialogButton>();
    // A DialogButton already on the node is reused, so one press does not go through two of them.
    if (press == nullptr) press = &GetNode().AddComponent<DialogButton>(touchManager_);
    press->SetOnClick([this] { Click(); });
}

void ZuvoBtn::OnEnable() {
    if (btnType == BtnType::ACCOMPANYING && Belongs()) RequestKey();
}

void ZuvoBtn::RequestKey() {
    if (zuvo_ == nullptr || key.empty()) return;
    // The callback captures the entry point and the follow-up key, not this, so it does not need
    // the button to exist when it runs.
    ZuvoGlobal* zuvo = zuvo_;
    zuvo->StartAds().CallAds(key, [zuvo, then = callBack] {
        if (!then.empty()) zuvo->StartAds().CallAds(then);
    });
}

void ZuvoBtn::Click() {
    if (!wired_ || !IsLive()) return;
    switch (btnType) {
        case BtnType::AGE:
        case BtnType::PRIVACY: {
            Node* toolsNode = GetScene().Root().FindChild(ZuvoTools::kNodeName);
            ZuvoTools* tools =
                toolsNode != nullptr ? toolsNode->GetComponent<ZuvoTools>() : nullptr;
            if (tools == nullptr) {
                GetScene().Log().Warning("ZuvoBtn: no ZuvoTools to show the panel");
                return;
            }
            tools->SendMessage(btnType == BtnType::AGE ? ZuvoPanels::kShowAgeAppropriateTips
                                                       : ZuvoPanels::kShowPrivacyPolicy);
            return;
        }
        case BtnType::AD_CLICK_EVENT:
            RequestKey();
            return;
        case BtnType::MORE_GAME:
            if (zuvo_ != nullptr) zuvo_->MoreGame();
            return;
        case BtnType::ACCOMPANYING:
            return;  // it requests when shown, not when pressed
    }
}

// Maps the point from screen to canvas to the node's own space, so a moved, turned or scaled node
// is tested against its plain rectangle. A transform without an inverse, such as one with zero
// scale, counts as a miss. The caller checks touchManager_ for null first.
bool ZuvoBtn::HitBy(Vec2 screenPosition) const {
    const CanvasScaler screen = touchManager_->ScreenCanvas();
    const Vec2 canvasPoint{screen.ToCanvasX(screenPosition.x), screen.ToCanvasY(screenPosition.y)};
    Transform2D canvasToLocal;
    if (!GetNode().WorldTransform().Inverse(canvasToLocal)) return false;
    return GetNode().LocalRect().Contains(canvasToLocal.Apply(canvasPoint));
}

void ZuvoBtn::Update() {
    if (!wired_ || useType != UseType::COLLISION || touchManager_ == nullptr) return;
    // The primary pointer: the mouse, or the first finger on a touch screen.
    for (TouchFinger* finger : touchManager_->Fingers()) {
        if (finger->index == 0 && finger->Down() && HitBy(finger->screenPosition)) {
            Click();
            return;
        }
    }
}

}  // namespace slidefall
