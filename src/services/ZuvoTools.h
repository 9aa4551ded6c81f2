#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace slidefall {

class Node;

// The persistent canvas of the advertising tools, on a node that stays for the whole run: toasts,
// and keyed repeating events on real time. Its canvas matches width and height in the proportion
// MatchValue(the larger screen side), so toasts keep their size on small and large screens alike.
class ZuvoTools final : public ComponentOf<ZuvoTools> {
public:
    static constexpr const char* kNodeName = "ZuvoTools";
    // How long a toast stays, its fades included, in real seconds.
    static constexpr float kToastSeconds = 2.4f;

    ZuvoTools() = default;
    // A template copy keeps no events or toasts.
    ZuvoTools(const ZuvoTools& other) : ComponentOf(other) {}

    // 1 − 1920 / largerSide kept within 0..1: a screen below 1920 pixels matches width only.
    static float MatchValue(float largerSide);
    // The tools canvas's pixels per unit over the game canvas's, for a screen of that size.
    static float CanvasScale(float pixelWidth, float pixelHeight);
    void SetScreenSize(float pixelWidth, float pixelHeight);
    // The screen's size in the canvas's own units (the reference size until a screen is set).
    Vec2 CanvasSize() const { return canvasSize_; }

    // Messages sent to the canvas by name ("ShowPrivacyPolicy"), answered by the handler that
    // registered for the name; a later handler of a name replaces the earlier one.
    void SetMessageHandler(const std::string& name, std::function<void()> handler);
    bool HasMessageHandler(std::string_view name) const;
    // Runs the message's handler; false, with a log line, when nothing answers it.
    bool SendMessage(std::string_view name);

    // A toast with the message, at fontSize, lines fontSize apart; it fades in, stays and removes
    // itself.
    void ShowToast(const std::string& msg, int fontSize);

    // After dealyTime seconds of game time, unless key is registered already, runs action every
    // intervalTime seconds of real time (once, with isOnce).
    void Execute(std::function<void()> action, float intervalTime, const std::string& key,
                 bool isOnce, float dealyTime);
    void RemoveKey(const std::string& key) { eventPool_.erase(key); }
    bool HasKey(const std::string& key) const { return eventPool_.contains(key); }

protected:
    void Update() override;

private:
    struct Event {
        double time = 0.0;
        double intervalTime = 0.0;
        bool isOnce = false;
        std::function<void()> action;
    };
    void Register(const std::string& key, Event event);
    Node& ToastTemplate();
    void RunEvents();

    std::map<std::string, Event, std::less<>> eventPool_;
    std::map<std::string, std::function<void()>, std::less<>> messageHandlers_;
    Vec2 canvasSize_{1080.0f, 1920.0f};
    Node* toastTemplate_ = nullptr;
    Node* newestToast_ = nullptr;
};

}  // namespace slidefall
