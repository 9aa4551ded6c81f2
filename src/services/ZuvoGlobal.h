#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace slidefall {

class ZuvoGlobal;
class ZuvoTools;

namespace ZuvoType {
// The distribution channel of the build. This build has no advertising SDK: only NONE is served.
enum class Channel : std::int32_t {
    NONE = 0,
    OPPO = 1,
    VIVO = 2,
    XIAOMI = 3,
    HUAWEI = 4,
    TOPON = 5,
    P_233 = 6,
    P_4399 = 7
};
}  // namespace ZuvoType

// One chain of advertisement requests, as the game makes them: StartAds().CallAds("ins", ...).
class ZuvoResolve {
public:
    // Asks for the advertisement of the key. Without a channel there is nothing to show and
    // callBack (if given) runs at once, before this returns. failCallBack is never called.
    ZuvoResolve& CallAds(const std::string& key, std::function<void()> callBack = {},
                         std::function<void()> failCallBack = {});
    // Marks the banner of the key as wanted or not; without a channel no banner exists.
    ZuvoResolve& CallRefreshBanner(const std::string& key, bool isShow);

private:
    friend class ZuvoGlobal;
    explicit ZuvoResolve(ZuvoGlobal& global) : global_(&global) {}
    ZuvoGlobal* global_;
};

// The game's entry point to advertising, created once by the app.
class ZuvoGlobal {
public:
    // Throws std::invalid_argument for a channel this build has no bridge for.
    explicit ZuvoGlobal(ZuvoType::Channel channel = ZuvoType::Channel::NONE);

    ZuvoResolve StartAds() { return ZuvoResolve(*this); }
    ZuvoType::Channel GetChannel() const { return channel_; }
    // The repeating-event canvas; Schedule needs it.
    void SetTools(ZuvoTools* tools) { tools_ = tools; }
    // After dealyTime seconds, runs action every intervalTime seconds of real time, for good;
    // a key already scheduled keeps its first action. Nothing without the tools object.
    void Schedule(const std::string& key, std::function<void()> action, float intervalTime,
                  float dealyTime);

    // The request gate: decides whether the advertisement of the key is shown and when callBack
    // runs.
    void ShowAD(const std::string& key, const std::function<void()>& callBack);

private:
    ZuvoType::Channel channel_;
    ZuvoTools* tools_ = nullptr;
};

}  // namespace slidefall
