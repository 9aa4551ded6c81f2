/*
 * Answers the game's advertisement calls on the desktop by looking the method name up in two
 * tables, one for showing and one for closing. A show request goes to the view with the call's
 * first number and the callback type from the table. The view later hands both back through the
 * answer hook, and Send turns them into the text the message target receives. Answers sent before
 * a target is set are dropped.
 */
#include "platform/desktop/ZuvoTestAds.h"

#include <array>
#include <string_view>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/desktop/ZuvoTestAdsView.h"

namespace slidefall {

namespace {

using Sample = ZuvoTestAdsView::Sample;

// One request name, the sample it puts up and the type sent back with each of its callbacks. An
// empty type keeps the request silent.
struct ShowMethod {
    std::string_view method;
    Sample sample;
    // The callback type the SDK answers this kind with.
    const char* type;
};

// Methods may share a sample and still answer differently: showInterstitialAd and
// showNativeInterstitialAd put up the same screen but reply with "30" and "61".
constexpr std::array<ShowMethod, 11> kShows{{
    {"showBanner", Sample::Banner, "60"},
    {"showNativeBanner", Sample::Banner, "60"},
    {"showWaterFallBannerAd", Sample::Banner, "60"},
    {"showInterstitialAd", Sample::Interstitial, "30"},
    {"showNativeInterstitialAd", Sample::Interstitial, "61"},
    {"showWaterFallInterstitialAd", Sample::Interstitial, "120"},
    {"showRewardVideo", Sample::RewardVideo, "40"},
    {"showWaterFallRewardAd", Sample::RewardVideo, "140"},
    // The full video has no callback of its own.
    {"showFullVideo", Sample::FullVideo, ""},
    {"showNativePatch", Sample::Patch, "80"},
    {"showWaterFallPatchAd", Sample::Patch, "80"},
}};

// Names are compared with case, so closeNativeBanner and CloseNativeBanner each need a row.
constexpr std::array<std::pair<std::string_view, Sample>, 7> kCloses{{
    {"closeBanner", Sample::Banner},
    {"closeNativeBanner", Sample::Banner},
    {"closeWaterFallBannerAd", Sample::Banner},
    {"CloseNativeBanner", Sample::Banner},
    {"closeNativePatch", Sample::Patch},
    {"closeWaterFallPatchAd", Sample::Patch},
    {"closeNativeInterstitialAd", Sample::Interstitial},
}};

// Arguments of other types are skipped: "a", 7, 9 gives 7. Without a number the result is 0, the
// same as a real 0.
std::int32_t FirstNumber(const AdCall& call) {
    for (const AdArgument& arg : call.args) {
        if (const auto* number = std::get_if<std::int32_t>(&arg)) return *number;
    }
    return 0;
}

}  // namespace

ZuvoTestAds::ZuvoTestAds(Scene& scene, TouchManager* touchManager, Options options)
    : scene_(scene), options_(options) {
    Node& node = scene.CreateNode(ZuvoTestAdsView::kNodeName);
    view_ = &node.AddComponent<ZuvoTestAdsView>(touchManager, options.videoSeconds);
    // The hook captures this object, so the view must not outlive it; the destructor destroys the
    // view's node first.
    view_->SetAnswer([this](const char* callback, const char* type, std::int32_t param) {
        Send(callback, type, param);
    });
}

ZuvoTestAds::~ZuvoTestAds() {
    // The samples listen to the touch manager, which may go right after this.
    scene_.Destroy(view_->GetNode());
    scene_.FlushDestroyed();
}

// The number travels as quoted text: type "40" with 7 becomes {"type":"40","param":"7"}. Nothing
// is escaped, so a type must be plain text.
void ZuvoTestAds::Send(const char* callback, const char* type, std::int32_t param) {
    if (!target_ || *type == '\0') return;
    target_(callback,
            std::string("{\"type\":\"") + type + "\",\"param\":\"" + std::to_string(param) + "\"}");
}

std::string ZuvoTestAds::Call(const AdCall& call) {
    const std::int32_t param = FirstNumber(call);
    if (call.method == "onQuitGame") {
        if (quit_) quit_();
        return {};
    }
    if (call.method == "getWaterFallSetting") return "{}";
    if (call.method.starts_with("init")) return {};
    // Hide is tried only when no show row matched, so the log line is reached only by names in
    // neither table.
    if (ShowFullScreen(call, param) || Hide(call.method)) return {};
    scene_.Log().Info("desktop advertisements: " + call.method + " has nothing to show");
    return {};
}

// True means the name was known, even if the request was refused.
bool ZuvoTestAds::ShowFullScreen(const AdCall& call, std::int32_t param) {
    for (const ShowMethod& show : kShows) {
        if (show.method != call.method) continue;
        // One full-screen sample at a time, as the SDK has one advertisement ready at a time.
        const bool busy = view_->Showing(Sample::RewardVideo) ||
                          view_->Showing(Sample::Interstitial) || view_->Showing(Sample::FullVideo);
        const bool fullScreen = show.sample != Sample::Banner && show.sample != Sample::Patch;
        // Failing mode refuses strips too, but a busy screen refuses only full-screen samples, so
        // a banner can still appear during a video.
        if (options_.fail || (busy && fullScreen)) {
            Send("onAdFailed", show.type, param);
            return true;
        }
        view_->Show(show.sample, param, show.type);
        return true;
    }
    return false;
}

// Closing by call sends no callback, and a known name counts as handled even when its sample isn't
// on show.
bool ZuvoTestAds::Hide(const std::string& method) {
    for (const auto& [name, sample] : kCloses) {
        if (name == method) {
            view_->Hide(sample);
            return true;
        }
    }
    return false;
}

}  // namespace slidefall
