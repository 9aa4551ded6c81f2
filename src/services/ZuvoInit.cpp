/*
 * Builds the advertising objects in the order they depend on each other and takes the manager down
 * before the bridge it refers to. The channel's records either reach the manager during the build
 * or wait in pending_ until AnswerConsent hands them over. The manager and the tools sit on scene
 * nodes and are held here as plain pointers, so the scene must outlive this object.
 */
#include "services/ZuvoInit.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "services/ZuvoAppAdManager.h"
#include "services/ZuvoBridge.h"
#include "services/ZuvoGlobal.h"
#include "services/ZuvoTools.h"

namespace slidefall {

std::unique_ptr<ZuvoInit> ZuvoInit::AdManageInit(Scene& scene, Options options) {
    std::unique_ptr<ZuvoInit> init(new ZuvoInit());
    init->scene_ = &scene;
    init->bridge_ = std::make_unique<ZuvoBridge>(options.activity, options.tasks, scene.Log(),
                                                 std::move(options.systemLanguage));
    Node& managerNode = scene.CreateNode(ZuvoAppAdManager::kNodeName);
    init->manager_ = &managerNode.AddComponent<ZuvoAppAdManager>(options.settings, *init->bridge_);
    // A tools node already in the scene is used again, so a second build adds no second one.
    Node* toolsNode = scene.Root().FindChild(ZuvoTools::kNodeName);
    if (toolsNode == nullptr) toolsNode = &scene.CreateNode(ZuvoTools::kNodeName);
    init->tools_ = toolsNode->GetComponent<ZuvoTools>();
    if (init->tools_ == nullptr) init->tools_ = &toolsNode->AddComponent<ZuvoTools>();
    init->manager_->SetTools(init->tools_);

    const ZuvoType::Channel channel = options.settings.channel;
    // Must come before InitAdParam, because the init calls take the consent answer from the
    // bridge.
    init->bridge_->SetNonPersonalised(options.nonPersonalised);
    // Without a channel nothing is shown, so there is nothing to load.
    if (channel != ZuvoType::Channel::NONE) {
        const auto folder = options.adFolder / "Init" / std::string(ChannelName(channel));
        std::vector<AdData> records = LoadChannelRecords(folder, channel, scene.Log());
        if (options.waitForConsent) {
            init->pending_ = std::move(records);
        } else {
            init->manager_->InitAdParam(records);
        }
    }
    init->global_ = std::make_unique<ZuvoGlobal>(*init->manager_, *init->bridge_);
    init->global_->SetTools(init->tools_);
    return init;
}

void ZuvoInit::AnswerConsent(bool nonPersonalised) {
    // Compared before the setter overwrites the old answer.
    const bool changed = bridge_->NonPersonalised() != nonPersonalised;
    bridge_->SetNonPersonalised(nonPersonalised);
    if (pending_) {
        const std::vector<AdData> records = std::move(*pending_);
        // Cleared before the manager starts, so WaitingForConsent is already false during
        // InitAdParam.
        pending_.reset();
        manager_->InitAdParam(records);
    } else if (changed) {
        manager_->InitAgain();
    }
}

ZuvoInit::~ZuvoInit() {
    // The manager answers the bridge: it goes first.
    if (manager_ != nullptr) scene_->Destroy(manager_->GetNode());
    // Flushed in the destructor's body because bridge_ is released only after the body ends.
    scene_->FlushDestroyed();
}

}  // namespace slidefall
