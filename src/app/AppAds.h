#pragma once

#include <memory>
#include <string>

#include "AppOptions.h"

namespace slidefall {

class AdManager;
class EngineHost;
class MainThreadTask;
class ManagerLocalData;
class TouchInput;
class ZuvoGlobal;
class ZuvoInit;
class ZuvoPanels;
class ZuvoTestAds;

// The advertising objects of one run, made once at start-up and kept across scenes: the channel's
// settings from the asset folder (the command line may name another channel), our own sample
// advertisements standing in for the SDK where a channel is set, the ad stack on them, the
// policy panels, and on a channel that asks for it the consent panel, shown at once while the
// player has not answered it (nothing is initialised for advertising until then).
class AppAds {
public:
    // Null, with a message in error, when the options ask for what cannot be served.
    static std::unique_ptr<AppAds> Start(EngineHost& host, TouchInput& touch, MainThreadTask& tasks,
                                         const AppOptions& options, ManagerLocalData& localData,
                                         std::string& error);
    ~AppAds();
    AppAds(const AppAds&) = delete;
    AppAds& operator=(const AppAds&) = delete;

    ZuvoGlobal& Global();
    ZuvoPanels& Panels() { return *panels_; }
    // Shows the privacy notice ("privacy", its text scrolled by share of its length) or the age
    // rating ("age").
    void ShowPanel(const std::string& name, float share);
    // The consent panel's holder; null on a channel that does not ask for consent.
    AdManager* Consent() const { return consent_; }

private:
    explicit AppAds(EngineHost& host);
    void StartConsent(TouchInput& touch, ManagerLocalData& localData, bool ask);

    EngineHost& host_;
    std::unique_ptr<ZuvoTestAds> testAds_;
    std::unique_ptr<ZuvoInit> stack_;
    std::unique_ptr<ZuvoPanels> panels_;
    AdManager* consent_ = nullptr;
};

}  // namespace slidefall
