/*
 * Gives the game one object to call for advertising and forwards each call to the manager, the
 * bridge or the tools object. Null pointers are a normal state here, so ZuvoGlobal checks each of
 * them before use. A ZuvoResolve only points back at its ZuvoGlobal, which must therefore outlive
 * the chain of calls.
 */
#include "services/ZuvoGlobal.h"

#include <utility>

#include "services/ZuvoAppAdManager.h"
#include "services/ZuvoBridge.h"
#include "services/ZuvoTools.h"

namespace slidefall {

ZuvoResolve& ZuvoResolve::CallAds(const std::string& key, std::function<void()> callBack,
                                  std::function<void()> failCallBack) {
    global_->ShowAD(key, std::move(callBack), std::move(failCallBack));
    return *this;
}

ZuvoResolve& ZuvoResolve::CallRefreshBanner(const std::string& key, bool isShow) {
    global_->SetShowBannerAble(key, isShow);
    return *this;
}

ZuvoType::Channel ZuvoGlobal::GetChannel() const {
    return manager_ != nullptr ? manager_->GetChannel() : ZuvoType::Channel::NONE;
}

void ZuvoGlobal::Schedule(const std::string& key, std::function<void()> action, float intervalTime,
                          float dealyTime) {
    if (tools_ == nullptr) return;
    tools_->Execute(std::move(action), intervalTime, key, false, dealyTime);
}

void ZuvoGlobal::MoreGame() {
    if (bridge_ != nullptr) bridge_->jump(3);
}

void ZuvoGlobal::QuitGame() {
    // A bridge alone is not enough: with channel NONE the quit hook runs instead. With a channel
    // the hook is left alone, since the platform is asked to handle the exit.
    if (bridge_ != nullptr && GetChannel() != ZuvoType::Channel::NONE) {
        bridge_->onQuitGame();
        return;
    }
    if (quit_) quit_();
}

void ZuvoGlobal::ShowAD(const std::string& key, std::function<void()> callBack,
                        std::function<void()> failBack) {
    // failBack is used in this branch only; without a manager it is dropped and callBack alone
    // runs.
    if (manager_ != nullptr) {
        manager_->ShowAD(key, std::move(callBack), std::move(failBack));
        return;
    }
    // No channel: nothing is shown, and the caller goes on as if the advertisement had closed.
    if (callBack) callBack();
}

void ZuvoGlobal::SetShowBannerAble(const std::string& key, bool isShow) {
    if (manager_ != nullptr) manager_->SetShowBannerAble(key, isShow);
}

}  // namespace slidefall

namespace slidefall {

void ZuvoGlobal::OnSceneLoaded(const std::string& sceneName) {
    if (manager_ != nullptr) manager_->OnSceneLoaded(sceneName);
}

}  // namespace slidefall
