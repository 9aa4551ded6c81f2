#pragma once

#include <memory>
#include <string>

#include "AppOptions.h"

namespace slidefall {

class EngineHost;
class MainThreadTask;
class TouchInput;
class ZuvoGlobal;
class ZuvoInit;
class ZuvoTestAds;

// The advertising objects of one run, made once at start-up and kept across scenes: the channel's
// settings from the asset folder (the command line may name another channel), our own sample
// advertisements standing in for the SDK where a channel is set, and the ad stack on them.
class AppAds {
public:
    // Null, with a message in error, when the options ask for what cannot be served.
    static std::unique_ptr<AppAds> Start(EngineHost& host, TouchInput& touch, MainThreadTask& tasks,
                                         const AppOptions& options, std::string& error);
    ~AppAds();
    AppAds(const AppAds&) = delete;
    AppAds& operator=(const AppAds&) = delete;

    ZuvoGlobal& Global();

private:
    AppAds() = default;
    std::unique_ptr<ZuvoTestAds> testAds_;
    std::unique_ptr<ZuvoInit> stack_;
};

}  // namespace slidefall
