#pragma once

#include <string>
#include <vector>

#include "input/SyntheticTouchSource.h"
#include "input/TouchManager.h"

namespace slidefall {

class SteppedTouchClock final : public TouchClock {
public:
    double GameTime() const override { return time_; }
    float UnscaledDeltaTime() const override { return delta_; }
    void Step(float seconds) {
        delta_ = seconds;
        time_ += seconds;
    }

private:
    double time_ = 0.0;
    float delta_ = 0.0f;
};

class FixedTouchScreen final : public TouchScreen {
public:
    Vec2 SizePixels() const override { return size; }
    float Dpi() const override { return dpi; }
    Vec2 size{1080.0f, 1920.0f};
    float dpi = 200.0f;
};

// Answers every hit test with the hits it is given and counts the tests.
class CountingRaycaster final : public UiRaycaster {
public:
    bool Available() const override { return available; }
    void Raycast(Vec2, std::uint32_t, std::vector<UiHit>& results) override {
        ++calls;
        results.insert(results.end(), hits.begin(), hits.end());
    }
    bool available = true;
    std::vector<UiHit> hits;
    int calls = 0;
};

// A touch manager over fed touches and a stepped clock. Frames are 1/8 s so that durations add up
// exactly.
class TouchWorld {
public:
    static constexpr float kFrame = 0.125f;

    TouchWorld() : manager(source, screen, clock, raycaster) {}

    void Frame(float seconds = kFrame) {
        clock.Step(seconds);
        manager.InputManagerLoop();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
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

    SyntheticTouchSource source;
    FixedTouchScreen screen;
    SteppedTouchClock clock;
    CountingRaycaster raycaster;
    TouchManager manager;
    std::vector<std::string> events;
};

}  // namespace slidefall
