#pragma once

#include <string>

#include "engine/Component.h"
#include "ui/GameScreenPeers.h"
#include "ui/SwitchButtons.h"

namespace slidefall {

class Node;
class Scene;
class TopMask;
class TouchManager;
struct DialogContext;

// The settings button of the top bar. In the game's layout it opens the settings dialog; in the
// older layouts it folds out a menu of round buttons (privacy, music, sound, vibration, restart)
// that slide out of it to the left, pushing the score panel aside. Of a switch pair the "open"
// button shows while the feature is off, the "close" button while it is on. Nothing here answers
// during the tutorial, not even with the click.
class MenuGroupView final : public ComponentOf<MenuGroupView>, public MenuGroup {
public:
    static constexpr const char* kVibrateKey = SwitchButtons::kVibrateKey;
    static constexpr float kShowFadeSeconds = 0.15f;
    static constexpr float kShowSlideSeconds = 0.3f;
    static constexpr float kHideSlideSeconds = 0.2f;
    static constexpr float kHideFadeSeconds = 0.21f;
    static constexpr float kScoreSlideSeconds = 0.2f;
    // Where Build puts the settings button, right of the score panel.
    static constexpr float kHomeX = 400.0f;

    // debugButtons: the "delAllData" and "addScore" buttons as well (a developer's option).
    MenuGroupView(DialogContext& context, bool debugButtons)
        : context_(&context), debugButtons_(debugButtons) {}
    MenuGroupView(const MenuGroupView& other)
        : ComponentOf(other), context_(other.context_), debugButtons_(other.debugButtons_) {}

    // The button, the menu and (with debugButtons) the debug row under parent, at the home x of
    // the settings button; groupScore is the score panel the open menu pushes aside.
    static MenuGroupView& Build(Scene& scene, Node* parent, DialogContext& context,
                                Node* groupScore, bool debugButtons);

    void OnBtnClk(const std::string& btnType);
    void AutoCloseMenuGroup() override;
    void ShowMenuGroup();
    void HideMenuGroup();
    void ResetBtnStatus();
    void sendClickSettingAF();
    void sendReplayClickAF();

    void SetGroupScore(Node* score) { groupScore = score; }
    // The top bar's light, which stops sweeping while the menu covers the bar.
    void SetTopMask(TopMask* light) { topMask_ = light; }
    bool IsMenuShown() const;
    bool IsAnimating() const { return _isAnimating; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SlideX(Node* node, float x, float seconds, bool endsAnimation);

    DialogContext* context_;
    bool debugButtons_;
    Node* btnSettingOpen = nullptr;
    Node* btnSettingClose = nullptr;
    Node* btnMusicGroup = nullptr;
    Node* btnMusicOpen = nullptr;
    Node* btnMusicClose = nullptr;
    Node* btnSoundGroup = nullptr;
    Node* btnSoundOpen = nullptr;
    Node* btnSoundClose = nullptr;
    Node* btnVibrateGroup = nullptr;
    Node* btnVibrateOpen = nullptr;
    Node* btnVibrateClose = nullptr;
    Node* btnRestart = nullptr;
    Node* btnPrivacy = nullptr;
    Node* groupMenu = nullptr;
    Node* groupScore = nullptr;
    TopMask* topMask_ = nullptr;
    bool _isAnimating = false;
    float _homeX = 0.0f;
    float _moveOffsetX = 0.0f;
    float _scoreHomeX = 0.0f;
};

}  // namespace slidefall
