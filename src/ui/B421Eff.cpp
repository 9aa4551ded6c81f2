/*
 * Turns a press on this node's own button into a call to the game screen; a type other than "ad"
 * does nothing.
 */
#include "ui/B421Eff.h"

#include "engine/Node.h"
#include "ui/DialogButton.h"
#include "ui/GamePlayDialog.h"

namespace slidefall {

void B421Eff::Awake() {
    if (auto* button = GetNode().GetComponent<DialogButton>()) {
        button->SetOnClick([this] { OnBtnClk("ad"); });
    }
}

void B421Eff::OnBtnClk(const std::string& btnType) {
    if (btnType == "ad") screen_->OnB421AdClk();
}

}  // namespace slidefall
