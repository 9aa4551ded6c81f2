#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/AdData.h"

namespace slidefall {

class AdActivity;
class MainThreadTask;
class Scene;
class ZuvoAppAdManager;
class ZuvoBridge;
class ZuvoGlobal;
class ZuvoTools;

// The advertising objects of one run, made once at start-up and kept across scenes: the bridge
// to the platform's activity, the manager with the channel's records on its node
// "ZuvoAppAdMananger", the tools canvas "ZuvoTools" and the game's entry point.
class ZuvoInit {
public:
    struct Options {
        ZuvoAppAdEditor settings;
        // The folder holding Init/<channel>/.
        std::filesystem::path adFolder;
        // None: a platform without an SDK.
        AdActivity* activity = nullptr;
        // None: callbacks are handled where they arrive (tests on the main thread).
        MainThreadTask* tasks = nullptr;
        std::function<std::string()> systemLanguage;
        // The player has declined consent: the init calls ask for non-personalised
        // advertisements.
        bool nonPersonalised = false;
        // The player has not answered the consent the channel asks for: nothing is initialised
        // (so nothing is shown) until AnswerConsent.
        bool waitForConsent = false;
    };

    static std::unique_ptr<ZuvoInit> AdManageInit(Scene& scene, Options options);
    ~ZuvoInit();
    ZuvoInit(const ZuvoInit&) = delete;
    ZuvoInit& operator=(const ZuvoInit&) = delete;

    ZuvoGlobal& Global() { return *global_; }
    ZuvoAppAdManager& Manager() { return *manager_; }
    ZuvoBridge& Bridge() { return *bridge_; }
    ZuvoTools& Tools() { return *tools_; }

    // The player answered the consent panel: the channel's placements are initialised with the
    // answer if they were waiting for it, or initialised again when the answer changed.
    void AnswerConsent(bool nonPersonalised);
    bool WaitingForConsent() const { return pending_.has_value(); }

private:
    ZuvoInit() = default;

    Scene* scene_ = nullptr;
    std::unique_ptr<ZuvoBridge> bridge_;
    std::unique_ptr<ZuvoGlobal> global_;
    ZuvoAppAdManager* manager_ = nullptr;
    ZuvoTools* tools_ = nullptr;
    std::optional<std::vector<AdData>> pending_;
};

}  // namespace slidefall
