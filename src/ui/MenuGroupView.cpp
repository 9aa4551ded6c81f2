/*
 * Builds the settings button with its fold-out menu and turns presses into switches, ads, dialogs,
 * restarts and slides. Build creates the nodes, Awake finds them again by path and binds each
 * button to a type string, and Start records the home positions that the slides return to.
 * OnBtnClk receives those strings and dispatches them. ShowMenuGroup and HideMenuGroup share
 * _isAnimating, so a request made while either one runs is dropped, not queued. When the layout
 * opens a dialog instead, Start stops early and the folding part stays unused.
 */
#include "ui/MenuGroupView.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "manager/ManagerAudio.h"
#include "manager/ManagerDialog.h"
#include "models/AFData.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "store/ManagerLocalData.h"
#include "ui/DialogButton.h"
#include "ui/DialogContext.h"
#include "ui/SettingsDialog.h"
#include "ui/SwitchButtons.h"
#include "ui/TopMask.h"
#include "ui/UiBuild.h"

namespace slidefall {

namespace {

// Ties a button's path under the view's node to the string OnBtnClk receives for it.
struct ButtonBinding {
    const char* path;
    const char* btnType;
};
// The paths must match the names Build gives its nodes. Those of the switches are put together in
// AddSwitchGroup, so a name changed there has to change here and in Awake too. A path that finds
// no button is skipped when binding, as happens with the debugGroup entries when no debug row was
// built.
constexpr ButtonBinding kButtons[] = {
    {"btnSettingOpen", "setting_open"},
    {"btnSettingClose", "setting_close"},
    {"groupMenu/btnMusicGroup/btnMusicOpen", "music_open"},
    {"groupMenu/btnMusicGroup/btnMusicClose", "music_close"},
    {"groupMenu/btnSoundGroup/btnSoundOpen", "sound_open"},
    {"groupMenu/btnSoundGroup/btnSoundClose", "sound_close"},
    {"groupMenu/btnVibrateGroup/btnVibrateOpen", "vibrate_open"},
    {"groupMenu/btnVibrateGroup/btnVibrateClose", "vibrate_close"},
    {"groupMenu/btnRestart", "restart"},
    {"groupMenu/btnPrivacy", "privacy"},
    {"debugGroup/btnDelAllData", "delAllData"},
    {"debugGroup/btnAddScore", "addScore"},
};

constexpr std::int32_t kDebugScore = 100000;

constexpr Vec2 kRoundButton{120.0f, 120.0f};

// Accepts null, so callers can pass the result of a lookup without checking it first.
void Show(Node* node, bool shown) {
    if (node != nullptr) node->SetActive(shown);
}

Node& AddRoundButton(Scene& scene, Node* parent, const char* name, const char* picture, float x,
                     TouchManager* touchManager) {
    Node& button = scene.CreateNode(name, parent);
    button.SetSize(kRoundButton);
    button.SetX(x);
    button.AddComponent<Image>(picture);  // catches the finger
    button.AddComponent<DialogButton>(touchManager);
    return button;
}

// A switch of the menu: the group slides, its "open" button (the struck-out icon: the feature is
// off) or its "close" button shows.
void AddSwitchGroup(Scene& scene, Node& menu, const std::string& feature, float x,
                    TouchManager* touchManager) {
    const std::string picture = "Images3/UI/icon_" + feature;
    std::string name = feature;
    // Capitalises the first letter by its ASCII offset, so feature must be non-empty and start
    // with a lower-case letter: "music" becomes "Music", which gives btnMusicGroup, btnMusicOpen
    // and btnMusicClose.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    Node& group = scene.CreateNode("btn" + name + "Group", &menu);
    group.SetX(x);
    // Both buttons sit at x 0 of the group, one over the other. ResetBtnStatus hands the pair to
    // SwitchButtons to settle which one is seen.
    AddRoundButton(scene, &group, ("btn" + name + "Open").c_str(), (picture + "_off").c_str(), 0.0f,
                   touchManager);
    AddRoundButton(scene, &group, ("btn" + name + "Close").c_str(), (picture + "_on").c_str(), 0.0f,
                   touchManager);
}

void AddDebugRow(Scene& scene, Node& root, TouchManager* touchManager) {
    Node& row = scene.CreateNode("debugGroup", &root);
    row.SetY(-150.0f);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const struct {
        const char* name;
        const char* text;
        float x;
    } buttons[] = {{"btnDelAllData", "DELETE ALL DATA", -220.0f},
                   {"btnAddScore", "+100000", 220.0f}};
    for (const auto& entry : buttons) {
        Node& button = scene.CreateNode(entry.name, &row);
        button.SetSize(380.0f, 90.0f);
        button.SetX(entry.x);
        button.AddComponent<Image>("Images3/Dialog/btn_grey");
        button.AddComponent<DialogButton>(touchManager);
        MakeLabelNode(scene, "text", &button, entry.text, 34, white, {360, 80});
    }
}

}  // namespace

MenuGroupView& MenuGroupView::Build(Scene& scene, Node* parent, DialogContext& context,
                                    Node* groupScore, bool debugButtons) {
    TouchManager* touch = context.touchManager;
    Node& root = scene.CreateNode("MenuGroup", parent);
    // The panel first, so that its buttons fold out from under the settings button.
    Node& menu = MakeImageNode(scene, "groupMenu", &root, "Images3/UI/menu_panel", {1040, 170});
    // Starts transparent, so the first ShowMenuGroup has a full fade to run.
    menu.SetOpacity(0.0f);
    // The menu's buttons all start stacked at the settings button's x. ShowMenuGroup spreads them
    // out from there.
    AddRoundButton(scene, &menu, "btnPrivacy", "Images3/UI/icon_privacy", kHomeX, touch);
    AddSwitchGroup(scene, menu, "music", kHomeX, touch);
    AddSwitchGroup(scene, menu, "sound", kHomeX, touch);
    AddSwitchGroup(scene, menu, "vibrate", kHomeX, touch);
    AddRoundButton(scene, &menu, "btnRestart", "Images3/UI/icon_restart", kHomeX, touch);
    AddRoundButton(scene, &root, "btnSettingOpen", "Images3/UI/btn_settings", kHomeX, touch);
    AddRoundButton(scene, &root, "btnSettingClose", "Images3/UI/btn_settings_close", kHomeX, touch)
        .SetActive(false);
    if (debugButtons) AddDebugRow(scene, root, touch);
    // Added after the children, so that they exist whenever Awake looks them up.
    MenuGroupView& view = root.AddComponent<MenuGroupView>(context, debugButtons);
    // Has to be set before Start, which takes the panel's current x as the place to bring it back
    // to.
    view.SetGroupScore(groupScore);
    return view;
}

void MenuGroupView::Awake() {
    Node& node = GetNode();
    btnSettingOpen = node.Find("btnSettingOpen");
    btnSettingClose = node.Find("btnSettingClose");
    groupMenu = node.Find("groupMenu");
    btnMusicGroup = node.Find("groupMenu/btnMusicGroup");
    btnMusicOpen = node.Find("groupMenu/btnMusicGroup/btnMusicOpen");
    btnMusicClose = node.Find("groupMenu/btnMusicGroup/btnMusicClose");
    btnSoundGroup = node.Find("groupMenu/btnSoundGroup");
    btnSoundOpen = node.Find("groupMenu/btnSoundGroup/btnSoundOpen");
    btnSoundClose = node.Find("groupMenu/btnSoundGroup/btnSoundClose");
    btnVibrateGroup = node.Find("groupMenu/btnVibrateGroup");
    btnVibrateOpen = node.Find("groupMenu/btnVibrateGroup/btnVibrateOpen");
    btnVibrateClose = node.Find("groupMenu/btnVibrateGroup/btnVibrateClose");
    btnRestart = node.Find("groupMenu/btnRestart");
    btnPrivacy = node.Find("groupMenu/btnPrivacy");
    // The lambda copies only the pointer to a string literal, which lives as long as the program,
    // so the binding stays valid after the loop.
    for (const ButtonBinding& binding : kButtons) {
        if (auto* press = node.FindComponent<DialogButton>(binding.path)) {
            press->SetOnClick([this, btnType = binding.btnType] { OnBtnClk(btnType); });
        }
    }
    Show(node.Find("debugGroup"), debugButtons_);
}

void MenuGroupView::Start() {
    ManagerLocalData& localData = context_->localData;
    localData.SetStringData(kVibrateKey, "dontShow");
    GetScene().Log().Info("SettingDialog" + localData.GetStringData(kVibrateKey));
    const Constant& constant = context_->constant;
    if (constant.Layout.settingsOpensDialog) {
        // The button opens the dialog: the fold-out menu is never shown.
        Show(groupMenu, false);
        return;
    }
    // ShowMenuGroup and HideMenuGroup test the same constant and leave this group out of their
    // slides.
    if (!constant.VibratorSwitch) Show(btnVibrateGroup, false);
    if (btnSettingOpen != nullptr) _homeX = btnSettingOpen->Position().x;
    // Twice the home x makes the far end of the menu the mirror image of the button: from 400, an
    // offset of 800 puts the leftmost button at -400.
    _moveOffsetX = 2.0f * _homeX;
    if (groupScore != nullptr) _scoreHomeX = groupScore->Position().x;
    ResetBtnStatus();
    // Closes the menu through the usual path. It stays active but transparent until the fade ends,
    // and a request to open it before then is dropped because _isAnimating is set.
    HideMenuGroup();
}

void MenuGroupView::ResetBtnStatus() {
    SwitchButtons{btnMusicOpen,  btnMusicClose,  btnSoundOpen,
                  btnSoundClose, btnVibrateOpen, btnVibrateClose}
        .Reset(context_->audio, context_->localData);
}

void MenuGroupView::OnBtnClk(const std::string& btnType) {
    DialogContext& context = *context_;
    if (context.player.IsInGuide()) return;
    context.audio.PlaySound("sound_ButtonDown", 0);
    // A true result ends the press here. The pairs are then refreshed, so the button on show
    // follows the new setting.
    if (PressSwitch(btnType, context.audio, context.localData)) {
        ResetBtnStatus();
    } else if (btnType == "setting_open") {
        sendClickSettingAF();
        context.ads.CallAds("ins", nullptr);
        if (!context.constant.Layout.settingsOpensDialog) {
            // In the dialog layout the press opens nothing while the player may not move, while no
            // callback is set, or while the dialog is already up. The click sound and the ad call
            // have happened by then.
            ShowMenuGroup();
        } else if (context.player.UserCanMove && context.showSettingsDialog &&
                   !context.dialogs.IsExistDialog(SettingsDialog::kName)) {
            context.showSettingsDialog();
        }
    } else if (btnType == "setting_close") {
        context.ads.CallAds("ins", nullptr);
        HideMenuGroup();
    } else if (btnType == "restart") {
        // A refused restart also leaves the menu open and raises no replay flag.
        if (!context.player.UserCanMove) return;
        if (context.restartGame) context.restartGame(true);
        AutoCloseMenuGroup();
        sendReplayClickAF();
    } else if (btnType == "delAllData" && debugButtons_) {
        context.localData.DeleteAll();
        context.localData.SaveData();
    } else if (btnType == "addScore" && debugButtons_) {
        context.player.SetCurScore(kDebugScore);
    }
}

// Remains true during the closing fade, since the node is switched off only when that fade
// completes.
bool MenuGroupView::IsMenuShown() const {
    return groupMenu != nullptr && groupMenu->ActiveSelf();
}

// endsAnimation marks the slide whose completion unlocks the menu. Opening passes it for
// btnRestart alone; closing passes it for none, because there the fade does the unlocking.
void MenuGroupView::SlideX(Node* node, float x, float seconds, bool endsAnimation) {
    if (node == nullptr) return;
    Tween slide = GetScene().Tweens().MoveX(*node, x, seconds).SetEase(Ease::OutCubic);
    if (endsAnimation) slide.OnComplete([this] { _isAnimating = false; });
}

void MenuGroupView::ShowMenuGroup() {
    if (_isAnimating || groupMenu == nullptr) return;
    _isAnimating = true;
    TweenManager& tweens = GetScene().Tweens();
    groupMenu->SetActive(true);
    // Drops a fade still attached to the menu, so that two tweens never drive its opacity at once.
    tweens.KillTarget(*groupMenu);
    tweens.Fade(*groupMenu, 1.0f, kShowFadeSeconds);
    const float h = _homeX;
    const float o = _moveOffsetX;
    SlideX(btnPrivacy, h - o, kShowSlideSeconds, false);
    // Spreads the buttons evenly between the far end and the settings button. With home 400 and
    // offset 800, five buttons land at -400, -240, -80, 80 and 240, steps of 160 that end one step
    // short of 400. Without vibration, four land at -400, -200, 0 and 200. Adding a button means
    // changing the divisor in every line of the branch.
    if (context_->constant.VibratorSwitch) {
        SlideX(btnMusicGroup, h - o + o * 1.0f / 5.0f, kShowSlideSeconds, false);
        SlideX(btnSoundGroup, h - o + o * 2.0f / 5.0f, kShowSlideSeconds, false);
        SlideX(btnVibrateGroup, h - o + o * 3.0f / 5.0f, kShowSlideSeconds, false);
        SlideX(btnRestart, h - o + o * 4.0f / 5.0f, kShowSlideSeconds, true);
    } else {
        SlideX(btnMusicGroup, h - o + o * 1.0f / 4.0f, kShowSlideSeconds, false);
        SlideX(btnSoundGroup, h - o + o * 2.0f / 4.0f, kShowSlideSeconds, false);
        SlideX(btnRestart, h - o + o * 3.0f / 4.0f, kShowSlideSeconds, true);
    }
    Show(btnSettingOpen, false);
    Show(btnSettingClose, true);
    if (topMask_ != nullptr) topMask_->HideLight();
    if (groupScore != nullptr) {
        // Scales with the screen so the panel moves far to the left: a width of 1000 gives x
        // -1500.
        tweens.MoveX(*groupScore, -1.5f * context_->constant.ScreenWidth, kScoreSlideSeconds);
    }
}

void MenuGroupView::HideMenuGroup() {
    if (_isAnimating || groupMenu == nullptr) return;
    _isAnimating = true;
    TweenManager& tweens = GetScene().Tweens();
    for (Node* button : {btnPrivacy, btnMusicGroup, btnSoundGroup, btnRestart}) {
        SlideX(button, _homeX, kHideSlideSeconds, false);
    }
    if (context_->constant.VibratorSwitch)
        SlideX(btnVibrateGroup, _homeX, kHideSlideSeconds, false);
    tweens.KillTarget(*groupMenu);
    // The fade takes 0.21 seconds and the slides 0.2, so the buttons have time to get home before
    // the menu is switched off and a new opening is allowed.
    tweens.Fade(*groupMenu, 0.0f, kHideFadeSeconds).OnComplete([this] {
        groupMenu->SetActive(false);
        _isAnimating = false;
    });
    Show(btnSettingOpen, true);
    Show(btnSettingClose, false);
    // Asks for the light only if it is hiding, so the closing call from Start leaves a light that
    // already shows alone.
    if (topMask_ != nullptr && topMask_->IsHiding()) topMask_->ShowLight();
    if (groupScore != nullptr) tweens.MoveX(*groupScore, _scoreHomeX, kScoreSlideSeconds);
}

void MenuGroupView::AutoCloseMenuGroup() {
    // Start recorded no home positions in this layout, so HideMenuGroup would slide the nodes to x
    // 0.
    if (context_->constant.Layout.settingsOpensDialog) return;
    if (IsMenuShown()) HideMenuGroup();
}

void MenuGroupView::sendClickSettingAF() {
    // Saves only when RaiseAFFlag reports true, which spares a write on other presses.
    if (RaiseAFFlag(context_->constant.AFData, &AFData::setting_click, context_->localData)) {
        context_->localData.SaveData();
    }
}

void MenuGroupView::sendReplayClickAF() {
    if (RaiseAFFlag(context_->constant.AFData, &AFData::setting_replay_click,
                    context_->localData)) {
        context_->localData.SaveData();
    }
}

}  // namespace slidefall
