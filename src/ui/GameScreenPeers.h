#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace slidefall {

class EffectController;
class ManagerAudio;
class ManagerDialog;
class MilestoneReporter;
class ScoreGroup;

// The menu bar: the game screen closes it when the player moves a block.
class MenuGroup {
public:
    virtual ~MenuGroup() = default;
    virtual void AutoCloseMenuGroup() = 0;
};

// The queue of achievement banners shown during a game (it ignores tips while achievements are
// off).
class AchievementTips {
public:
    virtual ~AchievementTips() = default;
    virtual void AddAchievementTip(const std::string& title, std::int32_t num) = 0;
};

// The backdrop, which may change its effects with the level.
class BgGroupEff {
public:
    virtual ~BgGroupEff() = default;
    virtual void UpdateEffByLevel(std::int32_t level) = 0;
};

// Advertisement requests by key ("ins", "sp", ...); `callBack` (may be empty) runs when the
// advertisement has closed or completed.
class AdRequests {
public:
    virtual ~AdRequests() = default;
    virtual void CallAds(const std::string& key, std::function<void()> callBack) = 0;
};

// A short line of news the game shows for a few seconds without asking anything of the player.
class Notices {
public:
    virtual ~Notices() = default;
    virtual void ShowNotice(std::string_view text) = 0;
};

// Everything outside the board that the game screen asks for by name.
struct GameScreenPeers {
    EffectController& effects;
    ManagerDialog& dialogs;
    ManagerAudio& audio;
    ScoreGroup& score;
    MenuGroup& menu;
    AchievementTips& achievements;
    BgGroupEff& backdrop;
    AdRequests& ads;
    Notices& notices;
    // Hears the milestones at every start of the screen; none: they stay in the store.
    MilestoneReporter* milestones = nullptr;
};

}  // namespace slidefall
