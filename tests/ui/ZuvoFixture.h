#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../services/AdFixture.h"
#include "engine/FrameLoop.h"
#include "engine/HeadlessPlatformServices.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TextMetrics.h"
#include "input/SyntheticTouchSource.h"
#include "input/TouchManager.h"
#include "services/AdData.h"
#include "services/ScriptedAdActivity.h"
#include "services/ZuvoAppAdManager.h"
#include "services/ZuvoBridge.h"
#include "services/ZuvoGlobal.h"
#include "services/ZuvoTools.h"

namespace slidefall {

// Text that takes a set height whatever it says.
class FixedTextMetrics final : public TextMetrics {
public:
    float WrappedHeight(const Label& label) override {
        return label.Text().empty() ? 0.0f : height;
    }
    float height = 0.0f;
};

// The advertising tools of one channel on a 1080 × 1920 screen (one pixel a canvas unit), with
// a scripted activity, the mouse and fingers fed by hand and frames of exactly 1/60 s.
class ZuvoWorld {
public:
    explicit ZuvoWorld(ZuvoType::Channel channel, std::vector<AdData> records = {}) {
        scene.SetLogger(log);
        scene.SetTextMetrics(&metrics);
        loop.AddHook(FrameStage::Touch, touch);
        tools = &scene.CreateNode(ZuvoTools::kNodeName).AddComponent<ZuvoTools>();
        ZuvoAppAdEditor settings;
        settings.channel = channel;
        manager = &scene.CreateNode(ZuvoAppAdManager::kNodeName)
                       .AddComponent<ZuvoAppAdManager>(settings, bridge);
        manager->SetTools(tools);
        manager->InitAdParam(records);
        global = std::make_unique<ZuvoGlobal>(*manager, bridge);
        global->SetTools(tools);
        activity.Clear();
    }
    ~ZuvoWorld() {
        loop.RemoveHook(touch);
        // The buttons let go of the touch manager while it is still there.
        for (std::size_t i = scene.Root().ChildCount(); i-- > 0;)
            scene.Destroy(*scene.Root().Child(i));
        scene.FlushDestroyed();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) loop.Step(1.0 / 60.0);
    }
    // A finger (the mouse's id 0) down at a screen pixel, moved, lifted, a frame each.
    void Drag(Vec2 from, Vec2 to) {
        source.SetTouch(0, from);
        Step();
        source.SetTouch(0, to);
        Step();
        source.LiftTouch(0);
        Step();
    }
    std::size_t Warnings() const {
        std::size_t count = 0;
        for (const auto& line : log.lines) count += line.level == LogLevel::Warning ? 1 : 0;
        return count;
    }

    MemoryLogger log;
    ScriptedAdActivity activity;
    ZuvoBridge bridge{&activity, nullptr, log, {}};
    FixedTextMetrics metrics;
    HeadlessPlatformServices platform{1080, 1920};
    SyntheticTouchSource source;
    Scene scene;
    FrameLoop loop{scene};
    TouchManager touch{scene, source, platform};
    ZuvoTools* tools = nullptr;
    ZuvoAppAdManager* manager = nullptr;
    std::unique_ptr<ZuvoGlobal> global;
};

}  // namespace slidefall
