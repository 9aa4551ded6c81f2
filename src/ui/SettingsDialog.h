#pragma once

#include <string>

#include "engine/Component.h"
#include "ui/SwitchButtons.h"

namespace slidefall {

class Node;
struct DialogContext;

// The settings over a game: music and sound switches, the vibration row (hidden for now, with its
// compact layout), replay and the privacy-policy page. Of a switch pair the "open" button shows
// while the feature is off and turns it on, the "close" button shows while it is on.
class SettingsDialog final : public ComponentOf<SettingsDialog> {
public:
    static constexpr const char* kName = "SettingsDialog";
    static constexpr const char* kVibrateKey = SwitchButtons::kVibrateKey;
    // The compact layout without the vibration row.
    static constexpr float kCompactReplayY = -41.2f;
    static constexpr float kCompactPrivacyY = -203.2f;
    static constexpr float kCompactBackgroundSide = 1000.0f;

    explicit SettingsDialog(DialogContext& context) : context_(&context) {}
    SettingsDialog(const SettingsDialog& other) : ComponentOf(other), context_(other.context_) {}

    void OnBtnClk(const std::string& param);
    void ResetBtnStatus();
    void sendReplayClickAF();

protected:
    void Awake() override;
    void Start() override;

private:
    void UseCompactLayout();

    DialogContext* context_;
    Node* btnMusicOpen = nullptr;
    Node* btnMusicClose = nullptr;
    Node* btnSoundOpen = nullptr;
    Node* btnSoundClose = nullptr;
    Node* btnVibrateOpen = nullptr;
    Node* btnVibrateClose = nullptr;
    Node* vibratorLine = nullptr;
    Node* btnReplay = nullptr;
    Node* btnPrivacy = nullptr;
    Node* bG = nullptr;
};

}  // namespace slidefall
