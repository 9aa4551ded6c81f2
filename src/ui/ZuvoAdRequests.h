#pragma once

#include <functional>
#include <string>
#include <utility>

#include "services/ZuvoGlobal.h"
#include "ui/GameScreenPeers.h"

namespace slidefall {

// The game screen's advertisement requests, made through the advertising entry point.
class ZuvoAdRequests final : public AdRequests {
public:
    explicit ZuvoAdRequests(ZuvoGlobal& global) : global_(global) {}
    void CallAds(const std::string& key, std::function<void()> callBack) override {
        global_.StartAds().CallAds(key, std::move(callBack));
    }

private:
    ZuvoGlobal& global_;
};

}  // namespace slidefall
