/*
 * Builds a scene with the advertising tools and manager on top of a scripted activity, so tests
 * can show advertisements, send callbacks and read back what happened. Records come from
 * MakeRecord, time passes through StepSeconds, and results are read from the activity's calls, the
 * log and the toast nodes.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "services/AdData.h"
#include "services/ScriptedAdActivity.h"
#include "services/ZuvoAppAdManager.h"
#include "services/ZuvoBridge.h"
#include "services/ZuvoTools.h"

namespace slidefall {

// A record of the kind and key with whatever else the test sets.
inline AdData MakeRecord(std::string name, ZuvoType::InitAdType adType, std::string showKey,
                         const std::function<void(AdData&)>& tune = {}) {
    AdData data;
    data.name = name;
    data.adId = "id_" + name;
    data.adType = adType;
    data.showKey = std::move(showKey);
    data.param = StableRecordParam(name);
    // Runs last, so a test can override any field set above, the derived param included.
    if (tune) tune(data);
    return data;
}

// The manager of one channel on a scripted activity, stepped in frames of exactly 1/60 s.
class AdFixture {
public:
    explicit AdFixture(const std::vector<AdData>& records, ZuvoAppAdEditor settings = Settings()) {
        scene.SetLogger(log);
        tools = &scene.CreateNode(ZuvoTools::kNodeName).AddComponent<ZuvoTools>();
        manager = &scene.CreateNode(ZuvoAppAdManager::kNodeName)
                       .AddComponent<ZuvoAppAdManager>(settings, bridge);
        // The manager gets its tools before the records are initialised.
        manager->SetTools(tools);
        manager->InitAdParam(records);
        // Calls made during set-up are dropped, so Shows() counts from the start of the test
        // itself.
        activity.Clear();
    }

    static ZuvoAppAdEditor Settings() {
        ZuvoAppAdEditor settings;
        settings.channel = ZuvoType::Channel::OPPO;
        settings.isLog = true;
        settings.isRefresh = true;
        settings.setBannerIntervalTime = 30.0f;
        return settings;
    }

    void StepSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and steps 20, where a
        // plain cast would step 19.
        const auto frames = static_cast<long>(seconds * 60.0 + 0.5);
        for (long i = 0; i < frames; ++i) loop.Step(1.0 / 60.0);
    }
    std::size_t Shows(const std::string& method) const { return activity.CallsOf(method).size(); }
    bool Logged(const std::string& text) const {
        for (const auto& line : log.lines) {
            if (line.message.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // The texts of the toasts on show.
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        Node& canvas = tools->GetNode();
        for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
            Node* toast = canvas.Child(i);
            // A destroyed toast can still be among the children, so it is left out by its flag.
            if (toast->Name() != "Toast(Clone)" || toast->IsDestroyed()) continue;
            if (auto* label = toast->FindComponent<Label>("lines/line")) {
                texts.push_back(label->Text());
            }
        }
        return texts;
    }

    MemoryLogger log;
    ScriptedAdActivity activity;
    // Declared after the log and activity it is given and before the scene, so the scene's
    // components are destroyed while the bridge still exists.
    ZuvoBridge bridge{&activity, nullptr, log, [] { return std::string("en"); }};
    Scene scene;
    FrameLoop loop{scene};
    ZuvoTools* tools = nullptr;
    ZuvoAppAdManager* manager = nullptr;
};

}  // namespace slidefall
