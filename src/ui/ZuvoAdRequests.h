#pragma once

#include <functional>
#include <string>
#include <utility>

#include "manager/ManagerAd.h"
#include "services/ZuvoGlobal.h"
#include "ui/GameScreenPeers.h"

namespace slidefall {

// The game screen's advertisement requests and the props' reward videos, made through the
// advertising entry point.
class ZuvoAdRequests final : public AdRequests, public RewardVideos {
public:
    explicit ZuvoAdRequests(ZuvoGlobal& global) : global_(global) {}
    void CallAds(const std::string& key, std::function<void()> callBack) override {
        global_.StartAds().CallAds(key, std::move(callBack));
    }
    void ShowRewardVideo(const std::string& key, std::function<void()> completed,
                         std::function<void()> failed) override {
        global_.StartAds().CallAds(key, std::move(completed), std::move(failed));
    }

private:
    ZuvoGlobal& global_;
};

}  // namespace slidefall
