/*
 * Connects the on/off buttons to the audio manager and the stored vibration string. Reset reads
 * that state and sets which button of a pair is active; PressSwitch writes the state but touches
 * no button, so Reset has to run afterwards for the change to show.
 */
#include "ui/SwitchButtons.h"

#include "engine/Node.h"
#include "manager/ManagerAudio.h"
#include "store/ManagerLocalData.h"

namespace slidefall {

namespace {

void Show(Node* node, bool shown) {
    if (node != nullptr) node->SetActive(shown);
}

}  // namespace

void SwitchButtons::Reset(const ManagerAudio& audio, const ManagerLocalData& localData) const {
    const bool musicOn = audio.GetMusicEnabled();
    const bool soundOn = audio.GetSoundEnabled();
    Show(musicOpen, !musicOn);
    Show(musicClose, musicOn);
    Show(soundOpen, !soundOn);
    Show(soundClose, soundOn);
    // The string is matched exactly: with "dontShow", or a value other than "on" and "off", both
    // comparisons fail and the pair stays hidden.
    const std::string vibrate = localData.GetStringData(kVibrateKey);
    Show(vibrateOpen, vibrate == "off");
    Show(vibrateClose, vibrate == "on");
}

bool PressSwitch(const std::string& btnType, ManagerAudio& audio, ManagerLocalData& localData) {
    if (btnType == "music_open") {
        audio.SetMusicOn(false);
    } else if (btnType == "music_close") {
        audio.SetMusicOff();
    } else if (btnType == "sound_open") {
        audio.SetSoundOn(false);
    } else if (btnType == "sound_close") {
        audio.SetSoundOff();
    } else if (btnType == "vibrate_open" || btnType == "vibrate_close") {
        localData.SetStringData(SwitchButtons::kVibrateKey,
                                btnType == "vibrate_open" ? "on" : "off");
    } else {
        return false;
    }
    return true;
}

}  // namespace slidefall
