#pragma once

// Requests become calls of named methods on the platform's activity; the SDK's callback texts
// become events carrying the request number. Callbacks are handed to the main thread through the
// task queue, so an activity may answer from any thread; they are read as untrusted text: one that
// does not parse, lacks a field or names an unknown type is logged and dropped.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace slidefall {

class AdActivity;
struct AdCall;
class Logger;
class MainThreadTask;

// The fields of a callback's JSON text.
struct CallBackInfo {
    std::string type;
    std::string param;
};

// The callback's fields, or none when the text is not a JSON object with the string fields "type"
// and "param".
std::optional<CallBackInfo> ParseCallBackInfo(std::string_view text);

// The failure toast in the player's language: English for "en", Chinese otherwise.
std::string AdFailedMessage(std::string_view language);

class ZuvoBridge {
public:
    using ParamEvent = std::function<void(const std::string& param)>;

    // activity may be null (a platform without the SDK): calls then go nowhere. Without a task
    // queue callbacks are handled where they arrive, which must be the main thread.
    ZuvoBridge(AdActivity* activity, MainThreadTask* tasks, Logger& log,
               std::function<std::string()> systemLanguage);
    ~ZuvoBridge();
    ZuvoBridge(const ZuvoBridge&) = delete;
    ZuvoBridge& operator=(const ZuvoBridge&) = delete;

    static constexpr std::string_view kObjectName = "SDKManager";

    // The init calls: adId, openId, param, limit and nonPersonalised — 1 when the player has
    // declined consent, which asks the SDK for advertisements not chosen from their data, else 0.
    void Init(std::string_view method, const std::string& adId, const std::string& openId,
              std::int32_t param, std::int32_t limit);
    // The show and close calls with the request number. A reward video also marks that a reward
    // was asked for.
    void Show(std::string_view method, std::int32_t param);
    void initSpecAd(const std::string& adId, const std::string& openId, std::int32_t param,
                    std::int32_t limit);
    void showSpecAd(std::int32_t param);
    std::string getWaterFallSetting(std::int32_t first, std::int32_t second);
    void onQuitGame();
    void jump(std::int32_t where);

    // The four callbacks, as the SDK calls them on the main thread.
    void onAdReady(std::string_view text);
    void onAdClose(std::string_view text);
    void onAdFailed(std::string_view text);
    void onAdComplete(std::string_view text);

    // The failure toast in the system language.
    std::string FailedToastText() const;

    // The player's consent as the init calls pass it on.
    void SetNonPersonalised(bool nonPersonalised) { nonPersonalised_ = nonPersonalised; }
    bool NonPersonalised() const { return nonPersonalised_; }

    bool IsRequestReward() const { return isRequestReward; }
    bool IsComplete() const { return isComplete; }

    ParamEvent RewardCompleteCallBack;
    ParamEvent RewardFailCallBack;
    // A reward video closed; with no completion before it, it was closed early.
    ParamEvent RewardCloseCallBack;
    ParamEvent IsRewardAdAvaliable;
    ParamEvent NativeBannerCloseCallBack;
    ParamEvent NativeInterstitialCloseCallBack;
    ParamEvent NativePatchCloseCallBack;
    ParamEvent InterstitialCloseCallBack;
    std::function<void(const std::string& msg)> ShowToast;

private:
    void Deliver(std::string_view callback, const std::string& text);
    std::optional<CallBackInfo> Parse(std::string_view callback, std::string_view text);
    // The close handling of onAdClose and onAdFailed; false for a type without one.
    bool CloseByType(const CallBackInfo& info);
    static void Raise(const ParamEvent& event, const std::string& param);
    void Send(const AdCall& call);

    AdActivity* activity_;
    MainThreadTask* tasks_;
    Logger& log_;
    std::function<std::string()> systemLanguage_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool isRequestReward = false;
    bool isComplete = false;
    bool nonPersonalised_ = false;
};

}  // namespace slidefall
