/*
 * Carries advertisement requests from the game to the platform's activity and brings its answers
 * back as events. A request method packs its name and arguments into an AdCall, which is dropped
 * when there is no activity. An answer travels from the message target, through the task queue if
 * there is one, to Deliver, which picks the handler; the handler parses the JSON text and raises
 * the event for its type code. Show and the complete, failed and close handlers share two flags,
 * so the outcome of one depends on which ran before.
 */
#include "services/ZuvoBridge.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "services/AdActivity.h"
#include "services/MainThreadTask.h"

namespace slidefall {

namespace {

// Callback types.
constexpr std::string_view kInterstitial = "30";
constexpr std::string_view kRewardVideo = "40";
constexpr std::string_view kNativeBanner = "60";
constexpr std::string_view kNativeInterstitial = "61";
constexpr std::string_view kFallsInterstitial = "120";
constexpr std::string_view kNativePatch = "80";
constexpr std::string_view kFallsRewardVideo = "140";

bool IsReward(std::string_view type) {
    return type == kRewardVideo || type == kFallsRewardVideo;
}

}  // namespace

std::optional<CallBackInfo> ParseCallBackInfo(std::string_view text) {
    const auto root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    const auto type = root.find("type");
    const auto param = root.find("param");
    // The end checks come first because an end iterator must not be dereferenced. Both values have
    // to be strings: {"type": 40, "param": "7"} gives none, {"type": "40", "param": "7"} passes.
    if (type == root.end() || param == root.end() || !type->is_string() || !param->is_string()) {
        return std::nullopt;
    }
    return CallBackInfo{type->get<std::string>(), param->get<std::string>()};
}

std::string AdFailedMessage(std::string_view language) {
    // Only the exact text "en" matches: "en-US" or "EN" gets the Chinese message.
    return language == "en" ? "Advertisement request failed" : "广告加载失败";
}

ZuvoBridge::ZuvoBridge(AdActivity* activity, MainThreadTask* tasks, Logger& log,
                       std::function<std::string()> systemLanguage)
    : activity_(activity), tasks_(tasks), log_(log), systemLanguage_(std::move(systemLanguage)) {
    if (activity_ == nullptr) return;
    // The target holds a plain pointer to this bridge, which the destructor takes away again, so
    // the activity must outlive the bridge.
    activity_->SetMessageTarget([this](std::string_view callback, std::string text) {
        if (tasks_ == nullptr) {
            Deliver(callback, text);
            return;
        }
        // A callback still queued when the bridge goes is dropped.
        tasks_->AddTask([this, alive = std::weak_ptr<bool>(alive_), name = std::string(callback),
                         text = std::move(text)] {
            // The weak pointer expires with the bridge but does not keep it alive during Deliver,
            // so the bridge must be destroyed on the thread that runs the tasks.
            if (alive.lock()) Deliver(name, text);
        });
    });
}

ZuvoBridge::~ZuvoBridge() {
    if (activity_ != nullptr) activity_->SetMessageTarget({});
}

std::string ZuvoBridge::FailedToastText() const {
    // The language is asked for at each toast, so a change shows in the next one; without a
    // language function the text is English.
    return AdFailedMessage(systemLanguage_ ? systemLanguage_() : "en");
}

void ZuvoBridge::Send(const AdCall& call) {
    if (activity_ != nullptr) activity_->Call(call);
}

void ZuvoBridge::Init(std::string_view method, const std::string& adId, const std::string& openId,
                      std::int32_t param, std::int32_t limit) {
    Send({std::string(method), {adId, openId, param, limit, nonPersonalised_ ? 1 : 0}});
}

void ZuvoBridge::Show(std::string_view method, std::int32_t param) {
    // The mark is set before sending because, without a task queue, the activity may answer inside
    // the call, and onAdFailed drops a reward failure that finds no request marked.
    if (method == "showRewardVideo" || method == "showWaterFallRewardAd") isRequestReward = true;
    if (method == "closeWaterFallBannerAd") log_.Info("关闭banner");
    Send({std::string(method), {param}});
}

void ZuvoBridge::initSpecAd(const std::string& adId, const std::string& openId, std::int32_t param,
                            std::int32_t limit) {
    Init("initSpecAd", adId, openId, param, limit);
}

void ZuvoBridge::showSpecAd(std::int32_t param) {
    Send({"showSpecAd", {param}});
}

std::string ZuvoBridge::getWaterFallSetting(std::int32_t first, std::int32_t second) {
    return activity_ != nullptr ? activity_->Call({"getWaterFallSetting", {first, second}})
                                : std::string();
}

void ZuvoBridge::onQuitGame() {
    Send({"onQuitGame", {}});
}

void ZuvoBridge::jump(std::int32_t where) {
    Send({"jump", {where}});
}

void ZuvoBridge::Deliver(std::string_view callback, const std::string& text) {
    if (callback == "onAdReady") {
        onAdReady(text);
    } else if (callback == "onAdClose") {
        onAdClose(text);
    } else if (callback == "onAdFailed") {
        onAdFailed(text);
    } else if (callback == "onAdComplete") {
        onAdComplete(text);
    } else {
        log_.Warning("advertisement callback " + std::string(callback) + " is unknown; ignored");
    }
}

std::optional<CallBackInfo> ZuvoBridge::Parse(std::string_view callback, std::string_view text) {
    auto info = ParseCallBackInfo(text);
    if (!info) {
        log_.Warning(std::string(callback) +
                     ": not a JSON object with the texts \"type\" and \"param\"; ignored");
    }
    return info;
}

void ZuvoBridge::Raise(const ParamEvent& event, const std::string& param) {
    // Calling an empty std::function throws, so an event nobody has set is skipped.
    if (event) event(param);
}

void ZuvoBridge::onAdReady(std::string_view text) {
    const auto info = Parse("onAdReady", text);
    if (info && info->type == kRewardVideo) Raise(IsRewardAdAvaliable, info->param);
}

void ZuvoBridge::onAdComplete(std::string_view text) {
    const auto info = Parse("onAdComplete", text);
    if (!info) return;
    if (!IsReward(info->type)) {
        log_.Warning("onAdComplete of type " + info->type + " has no reward; ignored");
        return;
    }
    // Both flags change before the event, so a handler that shows the next reward video keeps the
    // request mark that Show sets.
    isComplete = true;
    isRequestReward = false;
    Raise(RewardCompleteCallBack, info->param);
}

// "61" and "120" share one event. True means the type is known, even when no handler is set for
// its event.
bool ZuvoBridge::CloseByType(const CallBackInfo& info) {
    if (info.type == kNativeBanner) {
        Raise(NativeBannerCloseCallBack, info.param);
    } else if (info.type == kNativePatch) {
        Raise(NativePatchCloseCallBack, info.param);
    } else if (info.type == kNativeInterstitial || info.type == kFallsInterstitial) {
        Raise(NativeInterstitialCloseCallBack, info.param);
    } else if (info.type == kInterstitial) {
        Raise(InterstitialCloseCallBack, info.param);
    } else {
        return false;
    }
    return true;
}

void ZuvoBridge::onAdClose(std::string_view text) {
    const auto info = Parse("onAdClose", text);
    if (!info) return;
    // A reward video's own close: after its completion it changes nothing, before it the
    // video was closed early, which the manager reports to a request that waits for failures.
    if (IsReward(info->type)) {
        Raise(RewardCloseCallBack, info->param);
        return;
    }
    // A completed reward swallows the next native banner close: after onAdComplete of "40", the
    // first close of "60" only clears the flag and the second raises the event.
    if (info->type == kNativeBanner && isComplete) {
        isComplete = false;
        return;
    }
    if (!CloseByType(*info)) log_.Warning("onAdClose of unknown type " + info->type + "; ignored");
}

void ZuvoBridge::onAdFailed(std::string_view text) {
    const auto info = Parse("onAdFailed", text);
    if (!info) return;
    if (IsReward(info->type)) {
        // onAdComplete clears the mark, so a failure text that arrives after the completion does
        // nothing.
        if (!isRequestReward) return;
        // The request is over: a second failure text for it shows no second toast.
        isRequestReward = false;
        if (ShowToast) ShowToast(FailedToastText());
        Raise(RewardFailCallBack, info->param);
        return;
    }
    // A failed advertisement of another known type raises its close event, so whoever waits for
    // the close goes on.
    if (!CloseByType(*info)) log_.Warning("onAdFailed of unknown type " + info->type + "; ignored");
}

}  // namespace slidefall
