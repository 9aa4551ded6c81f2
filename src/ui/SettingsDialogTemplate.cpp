// The settings dialog's template: switch rows, replay and privacy on the dialog panel.
#include <string>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "ui/DialogButton.h"
#include "ui/DialogContext.h"
#include "ui/DialogTemplates.h"
#include "ui/PolicyButtons.h"
#include "ui/SettingsDialog.h"
#include "ui/UiBuild.h"

namespace slidefall {

namespace {

constexpr Vec2 kSwitchSize{200.0f, 105.0f};
// Below the compact layout's privacy button (its lower edge at -268).
constexpr float kPolicyLineY = -370.0f;
constexpr float kPolicyButtonSpacing = 320.0f;

// One switch row: its icon and word picture, and the two buttons "btn<Feature>Open" (shown
// while the feature is off) and "btn<Feature>Close" (shown while it is on).
struct SwitchLine {
    const char* name;
    const char* picture;  // "music" names "Images3/UI/icon_music_on", "Images3/Dialog/music_word"
    const char* feature;  // "Music" names "btnMusicOpen", "btnMusicClose"
    Vec2 wordSize;
    float y;
};

void AddSwitchLine(Scene& scene, Node& content, const SwitchLine& row, DialogContext& context) {
    Node& line = scene.CreateNode(row.name, &content);
    line.SetY(row.y);
    const std::string picture = row.picture;
    MakeImageNode(scene, "icon", &line, "Images3/UI/icon_" + picture + "_on", {120, 120})
        .SetX(-330.0f);
    Node& word =
        MakeImageNode(scene, "word", &line, "Images3/Dialog/" + picture + "_word", row.wordSize);
    word.SetPivot({0.0f, 0.5f});
    word.SetX(-240.0f);
    for (const bool on : {false, true}) {
        Node& toggle =
            scene.CreateNode(std::string("btn") + row.feature + (on ? "Close" : "Open"), &line);
        toggle.SetSize(kSwitchSize);
        toggle.SetX(300.0f);
        toggle.AddComponent<Image>(on ? "Images3/UI/toggle_on" : "Images3/UI/toggle_off");
        toggle.AddComponent<DialogButton>(context.touchManager);
    }
}

constexpr SwitchLine kLines[] = {
    {"musicLine", "music", "Music", {193, 77}, 280.0f},
    {"soundLine", "sound", "Sound", {214, 77}, 130.0f},
    {"vibratorLine", "vibrate", "Vibrate", {331, 77}, -20.0f},
};

}  // namespace

Node& BuildSettingsDialog(Scene& scene, Node& holder, DialogContext& context) {
    Node& dialog = scene.CreateNode(SettingsDialog::kName, &holder);
    dialog.SetSize(1080.0f, 1920.0f);
    AddDialogMask(scene, dialog);
    Node& content = scene.CreateNode("content", &dialog);
    // The layout with the vibration row; the dialog switches to the compact one as it opens.
    MakeImageNode(scene, "bG", &content, "Images3/Dialog/panel", {1000, 1240});
    Node& ribbon = MakeImageNode(scene, "ribbon", &content, "Images3/Dialog/ribbon", {800, 170});
    ribbon.SetY(500.0f);
    MakeImageNode(scene, "title", &ribbon, "Images3/Dialog/settings_word", {432, 107}).SetY(12.0f);
    for (const SwitchLine& line : kLines) AddSwitchLine(scene, content, line, context);

    Node& replay = AddDialogButton(scene, &content, "btnReplay", "Images3/Dialog/btn_green",
                                   {540, 160}, "Images3/Dialog/restart_word", {338, 89}, context);
    replay.SetY(-161.2f);
    Node& privacy = AddDialogButton(scene, &content, "btnPrivacy", "Images3/Dialog/btn_blue",
                                    {540, 130}, "Images3/Dialog/privacy_word", {431, 65}, context);
    privacy.SetY(-323.2f);
    // Under the privacy page's button: the in-game notice, the age rating and the consent
    // question, in the compact layout's room above the panel's lower edge.
    Node& policy = scene.CreateNode("policyLine", &content);
    policy.SetY(kPolicyLineY);
    AddPolicyButton(scene, policy, "btnPrivacyNotice", ZuvoBtn::BtnType::PRIVACY, "Privacy notice",
                    {-320.0f, 0.0f}, context.zuvo, context.touchManager);
    AddPolicyButton(scene, policy, "btnAge", ZuvoBtn::BtnType::AGE, "Age 8+", {0.0f, 0.0f},
                    context.zuvo, context.touchManager);
    AddConsentButton(scene, policy, {320.0f, 0.0f}, context.touchManager);
    policy.AddComponent<ButtonRow>(kPolicyButtonSpacing);

    Node& close = scene.CreateNode("btnClose", &content);
    close.SetSize(110.0f, 114.0f);
    close.SetPosition(440.0f, 440.0f);
    close.AddComponent<Image>("Images3/Dialog/btn_close");
    close.AddComponent<DialogButton>(context.touchManager);

    dialog.AddComponent<SettingsDialog>(context);
    return dialog;
}

}  // namespace slidefall
