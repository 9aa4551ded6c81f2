/*
 * Builds the advertising side of a run in dependency order and takes it down again. The channel is
 * settled first, then the stored consent answer decides how the ad stack starts, and the panels
 * are built on the tools of that stack. Later objects keep plain pointers to earlier ones, so the
 * order of the steps in Start and of the members in the class both matter. A consent answer
 * travels from the consent node through a callback into the stack, and the Back key reaches the
 * panels through a claim on the host's keys.
 */
#include "AppAds.h"

#include "engine/EngineHost.h"
#include "engine/Node.h"
#include "engine/PlatformServices.h"
#include "input/TouchInput.h"
#include "models/Consent.h"
#include "platform/desktop/ZuvoTestAds.h"
#include "services/AdData.h"
#include "services/ConsentChannels.h"
#include "services/ZuvoGlobal.h"
#include "services/ZuvoInit.h"
#include "services/ZuvoTools.h"
#include "ui/AdManager.h"
#include "ui/ScrollText.h"
#include "ui/ZuvoPanels.h"

namespace slidefall {

std::unique_ptr<AppAds> AppAds::Start(EngineHost& host, TouchInput& touch, MainThreadTask& tasks,
                                      const AppOptions& options, ManagerLocalData& localData,
                                      std::string& error) {
    const auto assetsRoot = host.Assets() != nullptr ? host.Assets()->Root() : "";
    const auto adFolder = assetsRoot / "Ad";
    ZuvoAppAdEditor adSettings = LoadAdSettings(adFolder / "settings.json", host.Log());
    // The command line wins over the settings file. ParseChannel is dereferenced unchecked because
    // ParseAppOptions has already refused unknown names; options filled in any other way must keep
    // to that.
    if (!options.adChannel.empty()) adSettings.channel = *ParseChannel(options.adChannel);
    // Tested after the override, so "--ad-channel NONE --ads fail" is refused even when the
    // settings file names a channel.
    if (options.adsFail && adSettings.channel == ZuvoType::Channel::NONE) {
        error = "--ads fail needs an advertising channel (--ad-channel NAME)";
        return nullptr;
    }
    std::unique_ptr<AppAds> ads(new AppAds(host));
    // Without a channel nothing is shown, so no stand-in is needed.
    if (adSettings.channel != ZuvoType::Channel::NONE) {
        ads->testAds_ = std::make_unique<ZuvoTestAds>(host.GetScene(), &touch.Manager(),
                                                      ZuvoTestAds::Options{options.adsFail});
        ads->testAds_->SetQuitHook([&host] { host.RequestQuit(); });
    }
    const ConsentChannels consentChannels =
        LoadConsentChannels(assetsRoot / ConsentChannels::kDataFile, host.Log());
    const ConsentStart consent =
        PlanConsent(consentChannels, adSettings.channel, ReadConsent(localData));
    // The stack gets a plain pointer to the sample advertisements, null on NONE. testAds_ is
    // declared before stack_ and so outlives it.
    ZuvoInit::Options init{adSettings, adFolder, ads->testAds_.get(), &tasks,
                           [&host] { return host.Platform().SystemLanguage(); }};
    // Both consent values must be in place before init is moved into the stack.
    init.nonPersonalised = consent.nonPersonalised;
    init.waitForConsent = consent.waitForConsent;
    ads->stack_ = ZuvoInit::AdManageInit(host.GetScene(), std::move(init));
    ZuvoGlobal& global = ads->stack_->Global();
    global.SetQuitHook([&host] { host.RequestQuit(); });
    ZuvoTools& tools = ads->stack_->Tools();
    tools.SetScreenSize(static_cast<float>(host.Platform().Screen().pixelWidth),
                        static_cast<float>(host.Platform().Screen().pixelHeight));
    ads->panels_ = std::make_unique<ZuvoPanels>(tools, &global, &touch.Manager(),
                                                ZuvoPanels::Load(assetsRoot, host.Log()));
    // Asks depends on the channel alone, so the consent node exists even when the player has
    // answered before; consent.ask only decides whether its panel opens now.
    if (consentChannels.Asks(adSettings.channel)) ads->StartConsent(touch, localData, consent.ask);
    // The panels stand over every scene, so Back closes them before any scene sees it.
    host.Keys().SetClaim([raw = ads.get()](AppKey key) {
        return key == AppKey::Back && raw->panels_->Back(raw->consent_);
    });
    return ads;
}

AppAds::AppAds(EngineHost& host) : host_(host) {}

void AppAds::ShowPanel(const std::string& name, float share) {
    if (name == "age") {
        panels_->ShowAgeAppropriateTips();
        return;
    }
    // PrivacyPolicy() is dereferenced next, so a panel that was not shown ends the call here. A
    // share of 0.5 over a range of 800 scrolls to 400.
    if (!panels_->ShowPrivacyPolicy()) return;
    if (auto* scroll = panels_->PrivacyPolicy()->FindComponent<ScrollText>("panel/maskView")) {
        scroll->ScrollTo(share * scroll->Range());
    }
}

void AppAds::StartConsent(TouchInput& touch, ManagerLocalData& localData, bool ask) {
    ZuvoInit* stack = stack_.get();
    Node& node = host_.GetScene().CreateNode(AdManager::kNodeName);
    consent_ = &node.AddComponent<AdManager>(
        localData, stack->Tools(), &touch.Manager(),
        [stack](ConsentAnswer answer) { stack->AnswerConsent(answer == ConsentAnswer::Declined); });
    if (ask) consent_->ShowGDPR();
}

AppAds::~AppAds() {
    // The claim holds a plain pointer to this object, so it is withdrawn before anything is taken
    // apart.
    host_.Keys().SetClaim(nullptr);
    // The consent panel answers the ad stack: it goes first.
    if (consent_ != nullptr) {
        if (Node* panel = consent_->Panel()) host_.GetScene().Destroy(*panel);
        host_.GetScene().Destroy(consent_->GetNode());
        // Flushed at once, so the nodes and their callback into stack_ are gone before the members
        // are destroyed.
        host_.GetScene().FlushDestroyed();
    }
}

ZuvoGlobal& AppAds::Global() {
    return stack_->Global();
}

}  // namespace slidefall
