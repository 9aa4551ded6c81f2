#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "input/Multicast.h"

namespace slidefall {

class Label;
class Image;
class Node;
class TouchFinger;
class TouchManager;

// The sample advertisements on screen: which is shown, its picture, the video's countdown and
// the close buttons. It tells its owner what the player did through the answer callback.
class ZuvoTestAdsView final : public ComponentOf<ZuvoTestAdsView> {
public:
    static constexpr const char* kNodeName = "ZuvoTestAds";
    enum class Sample { Banner, Patch, Interstitial, RewardVideo, FullVideo };
    using Answer = std::function<void(const char* callback, const char* type, std::int32_t param)>;

    ZuvoTestAdsView(TouchManager* touchManager, float videoSeconds)
        : touchManager_(touchManager), videoSeconds_(videoSeconds) {}
    // A template copy: the settings, nothing on show.
    ZuvoTestAdsView(const ZuvoTestAdsView& other)
        : ComponentOf(other),
          touchManager_(other.touchManager_),
          videoSeconds_(other.videoSeconds_) {}

    void SetAnswer(Answer answer) { answer_ = std::move(answer); }
    // Shows one of the four sample pictures, chosen on the cosmetic stream.
    void Show(Sample sample, std::int32_t param, const char* type);
    // Hidden at the SDK's request: nothing is answered.
    void Hide(Sample sample);
    bool Showing(Sample sample) const;
    // As the player's press of the sample's close button.
    void Close(Sample sample);
    // Seconds the rewarded video still runs (0 once it has been watched).
    double VideoSecondsLeft() const { return videoLeft_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Slot {
        Node* node = nullptr;
        Image* picture = nullptr;
        Label* title = nullptr;
        Node* close = nullptr;
        std::int32_t param = 0;
        const char* type = "";
        bool shown = false;
    };

    Slot& SlotOf(Sample sample);
    const Slot& SlotOf(Sample sample) const;
    void Build();
    Slot BuildFullScreen(const char* name);
    Slot BuildStrip(const char* name, float y, bool closable);
    void Suspend();
    void ResumeGame();
    void StepVideo(double delta);
    void UpdateCountdown();
    void OnTouchUp(TouchFinger& finger);

    TouchManager* touchManager_;
    float videoSeconds_;
    Answer answer_;
    // Banner, patch, interstitial and the video screen both videos share.
    std::array<Slot, 4> slots_{};
    Label* countdown_ = nullptr;
    Label* caption_ = nullptr;
    double videoLeft_ = 0.0;
    int shownSecond_ = -1;
    bool rewardVideo_ = false;
    bool suspended_ = false;
    double scaleBeforeSuspend_ = 1.0;
    bool subscribed_ = false;
    Multicast<TouchFinger&>::Id upHandler_{};
};

}  // namespace slidefall
