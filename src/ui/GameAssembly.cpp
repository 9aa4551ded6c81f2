#include "ui/GameAssembly.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AppKeys.h"
#include "engine/AppLifecycle.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/SceneLayout.h"
#include "models/Tools.h"
#include "services/PrivacyPolicy.h"
#include "store/ManagerLocalData.h"
#include "ui/Backdrop.h"
#include "ui/GameEffects.h"
#include "ui/GamePlayDialog.h"
#include "ui/GamePresentation.h"
#include "ui/GameScene.h"
#include "ui/GameScreenPeers.h"
#include "ui/GameShell.h"
#include "ui/Man.h"
#include "ui/MenuGroupView.h"
#include "ui/RootNodes.h"
#include "ui/SceneInit.h"
#include "ui/ScoreGroupView.h"
#include "ui/ShellKeys.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/SceneEffectController.h"

namespace slidefall {

namespace {

// Achievements are off in the game's layout, and tips are ignored while they are off.
class AchievementsOff final : public AchievementTips {
public:
    void AddAchievementTip(const std::string&, std::int32_t) override {}
};

void CueCharacter(Man& man, CharacterCue cue) {
    switch (cue) {
        case CharacterCue::Combo:
            man.ShowXingFen();
            break;
        case CharacterCue::DeadWarning:
            man.ShowKun();
            break;
        case CharacterCue::NewBest:
            man.ShowNewBest();
            break;
        case CharacterCue::GameOver:
            man.ShowJuSang();
            break;
    }
}

}  // namespace

struct GameAssembly::World {
    World(Scene& scene, const Platform& platform, std::uint64_t seed,
          const std::string& sceneVersion)
        : scene(scene),
          lifecycle(platform.lifecycle),
          keys(platform.keys),
          before(RootChildren(scene)),
          localData(platform.store,
                    [&log = platform.log](std::string_view message) { log.Warning(message); }),
          constant(static_cast<float>(platform.screenWidthPixels),
                   static_cast<float>(platform.screenHeightPixels)),
          tools(seed, platform.clock),
          player(localData, constant, platform.clock),
          blocks(constant, tools, player),
          presentation(scene, platform.audio, {constant, tools, blocks, player, localData},
                       &platform.touchManager, platform.zuvo),
          // Made first of what draws, so the sky stays behind everything.
          bgGroup(scene.CreateNode("bgGroup")) {
        effects = &scene.CreateNode("EffectController")
                       .AddComponent<SceneEffectController>(
                           EffectWorld{constant, blocks, player, tools, presentation.Audio()});
        Node& sceneInitNode = scene.CreateNode("SceneInit");
        SceneInit(constant, SceneLayoutOf(sceneVersion))
            .SetUp({localData, player, *effects, presentation.Audio(), presentation.Dialogs(),
                    nullptr, &sceneInitNode},
                   platform.screenWidthPixels, platform.screenHeightPixels);
        backdrop = &BuildBackdrop(scene, bgGroup, constant, tools.CosmeticRan());
        Node& score = presentation.BuildScore(*effects).GetNode();
        menu = &MenuGroupView::Build(scene, nullptr, presentation.Context(),
                                     score.FindChild("groupScore"), platform.debugMenu);
        const GameModels models{constant, tools, blocks, player, localData};
        const GameScreenPeers peers{*effects,
                                    presentation.Dialogs(),
                                    presentation.Audio(),
                                    presentation.Score(),
                                    *menu,
                                    achievements,
                                    *backdrop,
                                    presentation.Ads()};
        built = GameScene::Build(scene, models, peers, platform.touchManager);
        Node* topUI = built.gamePlayNode->FindChild("topUI");
        if (topUI == nullptr) throw std::logic_error("the game scene has no top bar");
        const TopBar bar = BuildTopBar(scene, *topUI, score, *menu, constant,
                                       platform.safeTopPixels, tools.CosmeticRan());
        std::function<void(CharacterCue)> character;
        if (bar.man != nullptr) {
            character = [man = bar.man](CharacterCue cue) { CueCharacter(*man, cue); };
        }
        AttachGameEffects(*effects, scene, constant, built, backdrop, std::move(character));
        // The dialog templates join the screen's template holder, where the screen looks for
        // them by name.
        Node* templates = scene.Root().FindChild("Templates");
        auto* materPool = built.gamePlayNode->GetComponent<MaterPool>();
        if (templates == nullptr || materPool == nullptr) {
            throw std::logic_error("the game scene has no template holder");
        }
        presentation.BuildDialogs(*templates, *materPool);
        presentation.BindScreen(*built.screen);
        presentation.Context().openPrivacyPolicy = [services = platform.services,
                                                    policy = PrivacyPolicy(platform.privacyAddress),
                                                    &log = platform.log] {
            if (services != nullptr) policy.Open(*services, log);
        };
        blocks.SetReadyGroupQuery([this](std::int32_t type, std::int32_t count) {
            return built.screen->ReadyGroupHaveBlockSpecialType(type, count);
        });
        made = RootChildrenSince(scene, before);
        if (lifecycle != nullptr) {
            lifecycleListener = lifecycle->AddListener(
                [screen = built.screen](bool paused) { screen->OnApplicationPause(paused); });
        }
        if (keys != nullptr) {
            shellKeys = std::make_unique<ShellKeys>(presentation.Context(),
                                                    presentation.DialogRegistry(), *menu);
            keysListener = keys->AddListener([this](AppKey key) { shellKeys->OnKey(key); });
        }
    }
    // The screen's components point at the models and the touch manager: they go first.
    ~World() {
        if (lifecycle != nullptr) lifecycle->RemoveListener(lifecycleListener);
        if (keys != nullptr) keys->RemoveListener(keysListener);
        DestroyNow(scene, made);
    }

    Scene& scene;
    AppLifecycle* lifecycle;
    std::size_t lifecycleListener = 0;
    AppKeys* keys;
    std::size_t keysListener = 0;
    std::vector<Node*> before;
    std::vector<Node*> made;
    ManagerLocalData localData;
    Constant constant;
    Tools tools;
    Player player;
    Blocks blocks;
    GamePresentation presentation;
    Node& bgGroup;
    BgGroupEffView* backdrop = nullptr;
    MenuGroupView* menu = nullptr;
    std::unique_ptr<ShellKeys> shellKeys;
    AchievementsOff achievements;
    SceneEffectController* effects = nullptr;
    GameScene built;
};

GameAssembly::GameAssembly(Scene& scene, const Platform& platform, std::uint64_t seed,
                           const std::string& sceneVersion)
    : world_(std::make_unique<World>(scene, platform, seed, sceneVersion)) {}
GameAssembly::~GameAssembly() = default;

GamePlayDialog& GameAssembly::Screen() {
    return *world_->built.screen;
}
GamePresentation& GameAssembly::Presentation() {
    return world_->presentation;
}
Constant& GameAssembly::GetConstant() {
    return world_->constant;
}
Player& GameAssembly::GetPlayer() {
    return world_->player;
}
Blocks& GameAssembly::GetBlocks() {
    return world_->blocks;
}
ManagerLocalData& GameAssembly::LocalData() {
    return world_->localData;
}

}  // namespace slidefall
