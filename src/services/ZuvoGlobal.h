#pragma once

#include <functional>
#include <string>

#include "services/ZuvoType.h"

namespace slidefall {

class ZuvoAppAdManager;
class ZuvoBridge;
class ZuvoGlobal;
class ZuvoTools;

// One chain of advertisement requests, as the game makes them: StartAds().CallAds("ins", ...).
class ZuvoResolve {
public:
    // Asks for the advertisement of the key through the manager's gate. callBack (if given) runs
    // when an interstitial of the key closes or a reward video of the key completes; without a
    // channel at once, before this returns. failCallBack (if given) runs instead when a reward
    // video of the key fails, is closed before it completes or has no record.
    ZuvoResolve& CallAds(const std::string& key, std::function<void()> callBack = {},
                         std::function<void()> failCallBack = {});
    // Marks the banner of the key as wanted or not.
    ZuvoResolve& CallRefreshBanner(const std::string& key, bool isShow);

private:
    friend class ZuvoGlobal;
    explicit ZuvoResolve(ZuvoGlobal& global) : global_(&global) {}
    ZuvoGlobal* global_;
};

// The game's entry point to advertising. Without a manager (previews and tests of other parts)
// it is the channel NONE: every callback runs at once and no banner exists.
class ZuvoGlobal {
public:
    ZuvoGlobal() = default;
    ZuvoGlobal(ZuvoAppAdManager& manager, ZuvoBridge& bridge)
        : manager_(&manager), bridge_(&bridge) {}

    ZuvoResolve StartAds() { return ZuvoResolve(*this); }
    ZuvoType::Channel GetChannel() const;
    // The repeating-event canvas; Schedule needs it.
    void SetTools(ZuvoTools* tools) { tools_ = tools; }
    ZuvoTools* Tools() const { return tools_; }
    // After dealyTime seconds, runs action every intervalTime seconds of real time, for good;
    // a key already scheduled keeps its first action. Nothing without the tools object.
    void Schedule(const std::string& key, std::function<void()> action, float intervalTime,
                  float dealyTime);
    // More games, where the platform has them.
    void MoreGame();
    // The player asks to leave (Back or Escape with nothing to close): the platform answers,
    // on the desktop by closing the window through the normal quit path. Without an SDK the
    // quit hook runs at once.
    void QuitGame();
    void SetQuitHook(std::function<void()> quit) { quit_ = std::move(quit); }

    void ShowAD(const std::string& key, std::function<void()> callBack,
                std::function<void()> failBack = {});
    void SetShowBannerAble(const std::string& key, bool isShow);
    // A scene of this name has loaded: its banners are made wanted.
    void OnSceneLoaded(const std::string& sceneName);

private:
    ZuvoAppAdManager* manager_ = nullptr;
    ZuvoBridge* bridge_ = nullptr;
    ZuvoTools* tools_ = nullptr;
    std::function<void()> quit_;
};

}  // namespace slidefall
