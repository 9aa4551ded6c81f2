#include "ui/ShellKeys.h"

#include <string_view>

#include "engine/Node.h"
#include "manager/ManagerAudio.h"
#include "manager/SceneManagerDialog.h"
#include "ui/DialogButton.h"
#include "ui/DialogContext.h"
#include "ui/MenuGroupView.h"
#include "ui/SettingsDialog.h"

namespace slidefall {

namespace {

// The button that leaves each dialog; a dialog not listed is closed as it stands.
struct WayOut {
    std::string_view dialog;
    const char* button;
};
constexpr WayOut kWaysOut[] = {
    {"SettingsDialog", "content/btnClose"},
    {"SecondChanceDialog", "content/btnNoThx"},
    {"GameOverDialog", "btnAgain"},
};

}  // namespace

void ShellKeys::OnKey(AppKey key) {
    switch (key) {
        case AppKey::Back:
            Back();
            break;
        case AppKey::Sound:
            ToggleSound();
            break;
        case AppKey::Restart:
            Restart();
            break;
    }
}

void ShellKeys::Back() {
    const std::string topmost = dialogs_.TopmostDialog();
    if (topmost.empty()) {
        menu_.OnBtnClk(menu_.IsMenuShown() ? "setting_close" : "setting_open");
        return;
    }
    Node* dialog = dialogs_.ShownDialog(topmost);
    for (const WayOut& way : kWaysOut) {
        if (way.dialog != topmost) continue;
        // A way out not shown yet (the second chance's "no thanks" comes late) is not pressed.
        if (auto* button = dialog->FindComponent<DialogButton>(way.button)) button->Click();
        return;
    }
    dialogs_.DestroyDialog(topmost);
}

void ShellKeys::ToggleSound() {
    ManagerAudio& audio = context_.audio;
    if (audio.GetMusicEnabled() || audio.GetSoundEnabled()) {
        if (audio.GetMusicEnabled()) audio.SetMusicOff();
        if (audio.GetSoundEnabled()) audio.SetSoundOff();
    } else {
        audio.SetMusicOn(false);
        audio.SetSoundOn(false);
    }
    menu_.ResetBtnStatus();
    if (Node* settings = dialogs_.ShownDialog(SettingsDialog::kName)) {
        if (auto* dialog = settings->GetComponent<SettingsDialog>()) dialog->ResetBtnStatus();
    }
}

void ShellKeys::Restart() {
    if (Node* settings = dialogs_.ShownDialog(SettingsDialog::kName)) {
        if (auto* dialog = settings->GetComponent<SettingsDialog>()) dialog->OnBtnClk("restart");
        return;
    }
    // Over any other dialog (the game's end, the second chance) there is no move to restart from.
    if (!dialogs_.TopmostDialog().empty()) return;
    menu_.OnBtnClk("restart");
}

}  // namespace slidefall
