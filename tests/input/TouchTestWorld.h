#pragma once

#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/HeadlessPlatformServices.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "input/SyntheticTouchSource.h"
#include "input/TouchManager.h"
#include "input/Touchable.h"

namespace slidefall {

// A scene with its frame loop, a 1080 x 1920 screen at 200 dpi (one pixel per canvas unit, canvas
// origin at pixel (540, 960)) and a touch manager at the loop's touch stage, fed by hand. Frames
// last 1/8 s so that durations add up exactly.
class TouchWorld {
public:
    static constexpr float kFrame = 0.125f;

    TouchWorld() : manager(scene, source, platform), loop(scene) {
        loop.AddHook(FrameStage::Touch, manager);
    }

    void Frame(float seconds = kFrame) { loop.Step(seconds); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    void SetDensity(float dpi) {
        ScreenInfo screen = platform.Screen();
        screen.density = dpi;
        platform.SetScreen(screen);
    }

    // A node that catches touches: an image of `size` canvas units centred at `position`.
    Node& Target(const char* name, Vec2 position, Vec2 size = {100, 100}, Node* parent = nullptr) {
        Node& node = scene.CreateNode(name, parent);
        node.SetPosition(position);
        node.SetSize(size);
        node.AddComponent<Image>();
        return node;
    }

    // Records "down 3", "move 3", "up 3", "tap 3", "swipe 3" for finger 3's events.
    std::vector<std::string>& RecordEvents() {
        auto record = [this](const char* name) {
            return [this, name](TouchFinger& finger) {
                events.push_back(std::string(name) + " " + std::to_string(finger.index));
            };
        };
        manager.OnTouchDown.Add(record("down"));
        manager.OnTouchMove.Add(record("move"));
        manager.OnTouchUp.Add(record("up"));
        manager.OnTouchTap.Add(record("tap"));
        manager.OnTouchSwipe.Add(record("swipe"));
        return events;
    }

    Scene scene;
    HeadlessPlatformServices platform{1080, 1920, 200.0f};
    SyntheticTouchSource source;
    TouchManager manager;
    FrameLoop loop;
    std::vector<std::string> events;
};

}  // namespace slidefall
