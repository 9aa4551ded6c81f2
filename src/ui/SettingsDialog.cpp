/*
 * Routes the settings buttons to one handler, OnBtnClk, which picks the action by string. Awake
 * looks up the nodes and binds the button table; Start stores the vibration value, picks the
 * layout and sets the switch buttons. A switch press goes through PressSwitch and then refreshes
 * the pairs, while close, or a restart that is allowed, ends by destroying the dialog.
 */
#include "ui/SettingsDialog.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/ManagerAudio.h"
#include "manager/ManagerDialog.h"
#include "models/AFData.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "store/ManagerLocalData.h"
#include "ui/DialogButton.h"
#include "ui/DialogContext.h"
#include "ui/GameScreenPeers.h"
#include "ui/SwitchButtons.h"

namespace slidefall {

namespace {

// The buttons under the dialog's "content", each with the string its press hands to OnBtnClk.
struct ButtonBinding {
    const char* path;
    const char* param;
};
constexpr ButtonBinding kButtons[] = {
    {"content/musicLine/btnMusicOpen", "music_open"},
    {"content/musicLine/btnMusicClose", "music_close"},
    {"content/soundLine/btnSoundOpen", "sound_open"},
    {"content/soundLine/btnSoundClose", "sound_close"},
    {"content/vibratorLine/btnVibrateOpen", "vibrate_open"},
    {"content/vibratorLine/btnVibrateClose", "vibrate_close"},
    {"content/btnReplay", "restart"},
    {"content/btnPrivacy", "privacy"},
    {"content/btnClose", "close"},
};

// Accepts null, so a row missing from the template is passed over.
void Show(Node* node, bool shown) {
    if (node != nullptr) node->SetActive(shown);
}

}  // namespace

void SettingsDialog::Awake() {
    Node& node = GetNode();
    btnMusicOpen = node.Find("content/musicLine/btnMusicOpen");
    btnMusicClose = node.Find("content/musicLine/btnMusicClose");
    btnSoundOpen = node.Find("content/soundLine/btnSoundOpen");
    btnSoundClose = node.Find("content/soundLine/btnSoundClose");
    vibratorLine = node.Find("content/vibratorLine");
    btnVibrateOpen = node.Find("content/vibratorLine/btnVibrateOpen");
    btnVibrateClose = node.Find("content/vibratorLine/btnVibrateClose");
    btnReplay = node.Find("content/btnReplay");
    btnPrivacy = node.Find("content/btnPrivacy");
    bG = node.Find("content/bG");
    for (const ButtonBinding& binding : kButtons) {
        if (auto* press = node.FindComponent<DialogButton>(binding.path)) {
            // The captured pointer refers to a string literal from kButtons, so it stays valid for
            // as long as the handler exists.
            press->SetOnClick([this, param = binding.param] { OnBtnClk(param); });
        }
    }
}

void SettingsDialog::Start() {
    ManagerLocalData& localData = context_->localData;
    // Vibration is not offered yet: the row stays hidden whatever was chosen before.
    localData.SetStringData(kVibrateKey, "dontShow");
    // The layout follows the value read back from the store, not the literal written above.
    const std::string stored = localData.GetStringData(kVibrateKey);
    GetScene().Log().Info("SettingDialog" + stored);
    GetScene().Log().Info("SettingDialog1 " + stored);
    if (stored == "dontShow") UseCompactLayout();
    ResetBtnStatus();
}

// Closes the gap left by the hidden row: replay and privacy each move up 120 units, from the
// template's -161.2 and -323.2, and the panel's height shrinks from 1240 to 1000.
void SettingsDialog::UseCompactLayout() {
    Show(vibratorLine, false);
    if (btnReplay != nullptr) btnReplay->SetY(kCompactReplayY);
    if (btnPrivacy != nullptr) btnPrivacy->SetY(kCompactPrivacyY);
    if (bG != nullptr) bG->SetSize(kCompactBackgroundSide, kCompactBackgroundSide);
}

// ShellKeys also calls this after its sound key, so an open dialog follows changes made outside
// it.
void SettingsDialog::ResetBtnStatus() {
    SwitchButtons{btnMusicOpen,  btnMusicClose,  btnSoundOpen,
                  btnSoundClose, btnVibrateOpen, btnVibrateClose}
        .Reset(context_->audio, context_->localData);
}

void SettingsDialog::OnBtnClk(const std::string& param) {
    DialogContext& context = *context_;
    context.audio.PlaySound("sound_ButtonDown", 0);
    // PressSwitch sees the string first; the names below are tried only when it returns false.
    if (PressSwitch(param, context.audio, context.localData)) {
        ResetBtnStatus();
    } else if (param == "privacy") {
        if (context.openPrivacyPolicy) context.openPrivacyPolicy();
    } else if (param == "restart") {
        // While the player can't move, a restart press only plays the click sound and the dialog
        // stays open.
        if (!context.player.UserCanMove) return;
        if (context.restartGame) context.restartGame(true);
        sendReplayClickAF();
        // Goes through the close branch, so a restart also requests the "ins" ad and removes the
        // dialog.
        OnBtnClk("close");
    } else if (param == "close") {
        context.ads.CallAds("ins", nullptr);
        // The registry destroys this component at the end of the frame.
        context.dialogs.DestroyDialog(kName);
    }
}

void SettingsDialog::sendReplayClickAF() {
    // Data is saved only when RaiseAFFlag returns true; otherwise the press writes nothing here.
    if (RaiseAFFlag(context_->constant.AFData, &AFData::setting_replay_click,
                    context_->localData)) {
        context_->localData.SaveData();
    }
}

}  // namespace slidefall
