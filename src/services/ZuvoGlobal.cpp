#include "services/ZuvoGlobal.h"

#include <stdexcept>
#include <utility>

#include <string>
#include "services/ZuvoTools.h"

namespace slidefall {

ZuvoResolve& ZuvoResolve::CallAds(const std::string& key, std::function<void()> callBack,
                                  std::function<void()> /*failCallBack*/) {
    global_->ShowAD(key, callBack);
    return *this;
}

ZuvoResolve& ZuvoResolve::CallRefreshBanner(const std::string& /*key*/, bool /*isShow*/) {
    // Banners exist only with a channel's bridge; without one there is none to show or close.
    return *this;
}

ZuvoGlobal::ZuvoGlobal(ZuvoType::Channel channel) : channel_(channel) {
    if (channel_ != ZuvoType::Channel::NONE) {
        throw std::invalid_argument("this build has no advertising bridge for channel " +
                                    std::to_string(static_cast<int>(channel)));
    }
}

void ZuvoGlobal::Schedule(const std::string& key, std::function<void()> action, float intervalTime,
                          float dealyTime) {
    if (tools_ == nullptr) return;
    tools_->Execute(std::move(action), intervalTime, key, false, dealyTime);
}

void ZuvoGlobal::ShowAD(const std::string& /*key*/, const std::function<void()>& callBack) {
    // No channel: nothing is shown, and the caller goes on as if the advertisement had closed.
    if (callBack) callBack();
}

}  // namespace slidefall
