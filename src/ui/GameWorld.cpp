/*
 * Assembles a running game and takes it apart again. The constructor's initialisers note the
 * scene's existing root nodes, then make the rules core and the presenter; its body builds the
 * screen and afterwards connects the callbacks that reach into it. BuildScreen passes the
 * presenter's parts to scene set-up and to the game scene as peers. The destructor works
 * backwards, so that no node outlives the core it points at.
 */
#include "ui/GameWorld.h"

#include "engine/AppLifecycle.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/SceneLayout.h"
#include "ui/GameEffects.h"
#include "ui/GamePlayDialog.h"
#include "ui/GameScreenPeers.h"
#include "ui/RootNodes.h"
#include "ui/SceneInit.h"
#include "ui/effects/SceneEffectController.h"

namespace slidefall {

// The initialisers run in the order the members are declared. The root snapshot must precede the
// presenter, or nodes the presenter makes would count as the scene's own and survive the world.
// The core must precede it too, because Models() reads core_.
GameWorld::GameWorld(Scene& scene, const GameDevices& devices, std::uint64_t seed,
                     const SceneLayout& layout, const MakePresenter& makePresenter)
    : scene_(scene),
      lifecycle_(devices.lifecycle),
      before_(RootChildren(scene)),
      core_(devices.store, devices.clock, seed,
            {devices.screenWidthPixels, devices.screenHeightPixels},
            [&log = devices.log](std::string_view message) { log.Warning(message); }),
      presenter_(makePresenter(scene, Models())) {
    // Filled before BuildScreen, which hands the reporter's address to the screen's peers.
    if (devices.analytics != nullptr) {
        milestones_.emplace(core_.localData, devices.clock, *devices.analytics);
    }
    // Particles and every other cosmetic draw come from the game's one cosmetic stream.
    scene.SetCosmeticSource(core_.tools.CosmeticRan());
    BuildScreen(devices, layout);
    // Both this query and the pause listener use built_.screen, which is null until BuildScreen
    // has returned.
    core_.blocks.SetReadyGroupQuery([this](std::int32_t type, std::int32_t count) {
        return built_.screen->ReadyGroupHaveBlockSpecialType(type, count);
    });
    if (lifecycle_ != nullptr) {
        lifecycleListener_ = lifecycle_->AddListener(
            [screen = built_.screen](bool paused) { screen->OnApplicationPause(paused); });
    }
}

// The screen's components point at the core, the presenter and the touch manager: they go first.
GameWorld::~GameWorld() {
    // The listener holds a plain pointer to the screen, so it goes before the nodes do.
    if (lifecycle_ != nullptr) lifecycle_->RemoveListener(lifecycleListener_);
    DestroyNow(scene_, RootChildrenSince(scene_, before_));
    // The source set in the constructor belongs to core_, which is destroyed after this body,
    // while the scene lives on.
    scene_.UseOwnCosmeticSource();
}

GameModels GameWorld::Models() {
    return {core_.constant, core_.tools, core_.blocks, core_.player, core_.localData};
}

void GameWorld::BuildScreen(const GameDevices& devices, const SceneLayout& layout) {
    GamePresenter& presenter = *presenter_;
    EffectController* effects = presenter.EffectsStandIn();
    if (effects == nullptr) {
        sceneEffects_ =
            &scene_.CreateNode("EffectController")
                 .AddComponent<SceneEffectController>(EffectWorld{
                     core_.constant, core_.blocks, core_.player, core_.tools, presenter.Audio()});
        effects = sceneEffects_;
    }
    Node& sceneInitNode = scene_.CreateNode("SceneInit");
    SceneInit sceneInit(core_.constant, layout);
    sceneInit.tunables = devices.tunables;
    sceneInit.SetUp(
        {core_.localData, core_.player, *effects, presenter.Audio(), presenter.Dialogs(),
         presenter.DialogRoot(), &sceneInitNode, presenter.RewardAds()},
        devices.screenWidthPixels, devices.screenHeightPixels);
    // Comes after SetUp, since the score display and the game scene are laid out from the sizes
    // that set-up measures.
    ScoreGroup& score = presenter.BuildScore(*effects);
    const GameScreenPeers peers{*effects,
                                presenter.Dialogs(),
                                presenter.Audio(),
                                score,
                                presenter.Menu(),
                                presenter.Achievements(),
                                presenter.Backdrop(),
                                presenter.Ads(),
                                presenter.Notice(),
                                milestones_ ? &*milestones_ : nullptr};
    built_ = GameScene::Build(scene_, Models(), peers, devices.touchManager);
    if (sceneEffects_ != nullptr) {
        AttachGameEffects(*sceneEffects_, scene_, core_.constant, built_, &presenter.Backdrop(),
                          presenter.CharacterCues());
    }
    // Called last, so the presenter receives a filled built_ with its effects already attached.
    presenter.ScreenBuilt(built_);
}

}  // namespace slidefall
