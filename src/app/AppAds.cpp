#include "AppAds.h"

#include "engine/EngineHost.h"
#include "engine/PlatformServices.h"
#include "engine/SceneRenderer.h"
#include "input/TouchInput.h"
#include "platform/desktop/ZuvoTestAds.h"
#include "services/AdData.h"
#include "services/AdSamplePictures.h"
#include "services/ZuvoGlobal.h"
#include "services/ZuvoInit.h"
#include "services/ZuvoTools.h"

namespace slidefall {

std::unique_ptr<AppAds> AppAds::Start(EngineHost& host, TouchInput& touch, MainThreadTask& tasks,
                                      const AppOptions& options, std::string& error) {
    const auto adFolder = host.Assets() != nullptr ? host.Assets()->Root() / "Ad" : "Ad";
    ZuvoAppAdEditor adSettings = LoadAdSettings(adFolder / "settings.json", host.Log());
    if (!options.adChannel.empty()) adSettings.channel = *ParseChannel(options.adChannel);
    if (options.adsFail && adSettings.channel == ZuvoType::Channel::NONE) {
        error = "--ads fail needs an advertising channel (--ad-channel NAME)";
        return nullptr;
    }
    for (const char* pictures : kAdSamplePictures) {
        host.Renderer().Images().LeaveToFirstDrawing(pictures);
    }
    std::unique_ptr<AppAds> ads(new AppAds);
    // Without a channel nothing is shown, so no stand-in is needed.
    if (adSettings.channel != ZuvoType::Channel::NONE) {
        ads->testAds_ = std::make_unique<ZuvoTestAds>(host.GetScene(), &touch.Manager(),
                                                      ZuvoTestAds::Options{options.adsFail});
        ads->testAds_->SetQuitHook([&host] { host.RequestQuit(); });
    }
    ads->stack_ = ZuvoInit::AdManageInit(host.GetScene(),
                                         {adSettings, adFolder, ads->testAds_.get(), &tasks,
                                          [&host] { return host.Platform().SystemLanguage(); }});
    ZuvoGlobal& global = ads->stack_->Global();
    global.SetQuitHook([&host] { host.RequestQuit(); });
    ads->stack_->Tools().SetScreenSize(static_cast<float>(host.Platform().Screen().pixelWidth),
                                       static_cast<float>(host.Platform().Screen().pixelHeight));
    return ads;
}

AppAds::~AppAds() = default;

ZuvoGlobal& AppAds::Global() {
    return stack_->Global();
}

}  // namespace slidefall
