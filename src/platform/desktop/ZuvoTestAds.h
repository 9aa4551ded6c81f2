#pragma once

// The desktop's stand-in for the advertising SDK: the activity the bridge calls when there is no
// phone. It shows our own sample pictures where the SDK would show an advertisement and answers
// with the SDK's callback texts: a banner along the bottom, a native patch above it, an
// interstitial with a close button, and a rewarded video that counts down a few seconds and can
// be closed at any time. Watching the video to its end sends "onAdComplete" and, once the player
// closes it, "onAdClose"; closing it earlier sends only "onAdClose". In failing mode every show
// request answers "onAdFailed" and shows nothing.
//
// While a full-screen sample is on show the game underneath is suspended, as a phone's is under
// the SDK's own screen: game time stands still and touches stop at the sample. Its pictures are
// drawn at their own size, so they are prepared with the others while the game loads.

#include <functional>
#include <string>

#include "services/AdActivity.h"

namespace slidefall {

class Scene;
class TouchManager;
class ZuvoTestAdsView;

class ZuvoTestAds final : public AdActivity {
public:
    static constexpr float kVideoSeconds = 5.0f;

    struct Options {
        // Every show request fails (--ads fail).
        bool fail = false;
        float videoSeconds = kVideoSeconds;
    };

    // The samples live on a node of their own ("ZuvoTestAds") for the whole run. Without a touch
    // manager only Close() closes them.
    ZuvoTestAds(Scene& scene, TouchManager* touchManager, Options options);
    ~ZuvoTestAds() override;
    ZuvoTestAds(const ZuvoTestAds&) = delete;
    ZuvoTestAds& operator=(const ZuvoTestAds&) = delete;

    std::string Call(const AdCall& call) override;
    void SetMessageTarget(MessageTarget target) override { target_ = std::move(target); }
    // "onQuitGame" is answered by leaving the game this way.
    void SetQuitHook(std::function<void()> quit) { quit_ = std::move(quit); }

    ZuvoTestAdsView& View() { return *view_; }

private:
    void Send(const char* callback, const char* type, std::int32_t param);
    bool ShowFullScreen(const AdCall& call, std::int32_t param);
    bool Hide(const std::string& method);

    Scene& scene_;
    Options options_;
    ZuvoTestAdsView* view_;
    MessageTarget target_;
    std::function<void()> quit_;
};

}  // namespace slidefall
