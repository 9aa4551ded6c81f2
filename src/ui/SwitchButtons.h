#pragma once

#include <string>

namespace slidefall {

class ManagerAudio;
class ManagerLocalData;
class Node;

// The switch pairs of the settings dialog and the menu: of each pair the "open" button shows while
// the feature is off and turns it on, the "close" button shows while it is on and turns it off.
// Vibration is stored under "VIBRATE_SWITCH" ("on", "off", or "dontShow": neither button).
struct SwitchButtons {
    static constexpr const char* kVibrateKey = "VIBRATE_SWITCH";

    Node* musicOpen = nullptr;
    Node* musicClose = nullptr;
    Node* soundOpen = nullptr;
    Node* soundClose = nullptr;
    Node* vibrateOpen = nullptr;
    Node* vibrateClose = nullptr;

    // Shows the button of each pair that fits the feature's state now.
    void Reset(const ManagerAudio& audio, const ManagerLocalData& localData) const;
};

// Turns the feature that a switch button names ("music_open", "sound_close", "vibrate_open" ...);
// false, changing nothing, for any other name.
bool PressSwitch(const std::string& btnType, ManagerAudio& audio, ManagerLocalData& localData);

}  // namespace slidefall
