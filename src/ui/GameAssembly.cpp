#include "ui/GameAssembly.h"

#include <stdexcept>
#include <string>
#include <vector>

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
#include "ui/GameEffects.h"
#include "ui/GamePlayDialog.h"
#include "ui/GamePresentation.h"
#include "ui/GameScene.h"
#include "ui/GameScreenPeers.h"
#include "ui/RootNodes.h"
#include "ui/SceneInit.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/SceneEffectController.h"

namespace slidefall {

namespace {

// The game's layout has no fold-out menu: its settings button opens a dialog, so a move has no
// menu to close.
class LayoutThreeMenu final : public MenuGroup {
public:
    void AutoCloseMenuGroup() override {}
};

// Achievements are off in the game's layout, and tips are ignored while they are off.
class AchievementsOff final : public AchievementTips {
public:
    void AddAchievementTip(const std::string&, std::int32_t) override {}
};

// The night backdrop. There is one backdrop picture, so every level shows it.
class NightBackdrop final : public BgGroupEff {
public:
    explicit NightBackdrop(Image& bg) : bg_(bg) {}
    void UpdateEffByLevel(std::int32_t /*level*/) override { bg_.SetSprite(kSprite); }

    static constexpr const char* kSprite = "Images3/Bg/backdrop";

private:
    Image& bg_;
};

Image& BackdropImage(Scene& scene) {
    Node& bg = scene.CreateNode("bgGroup");
    // Larger than the canvas, so wider and taller windows stay covered.
    bg.SetSize(1440.0f, 2560.0f);
    Image& image = bg.AddComponent<Image>(NightBackdrop::kSprite);
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

struct GameAssembly::World {
    World(Scene& scene, const Platform& platform, std::uint64_t seed,
          const std::string& sceneVersion)
        : scene(scene),
          lifecycle(platform.lifecycle),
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
          backdrop(BackdropImage(scene)) {
        effects = &scene.CreateNode("EffectController")
                       .AddComponent<SceneEffectController>(
                           EffectWorld{constant, blocks, player, tools, presentation.Audio()});
        Node& sceneInitNode = scene.CreateNode("SceneInit");
        SceneInit(constant, SceneLayoutOf(sceneVersion))
            .SetUp({localData, player, *effects, presentation.Audio(), presentation.Dialogs(),
                    nullptr, &sceneInitNode},
                   platform.screenWidthPixels, platform.screenHeightPixels);
        presentation.BuildScore(*effects);
        const GameModels models{constant, tools, blocks, player, localData};
        const GameScreenPeers peers{*effects,
                                    presentation.Dialogs(),
                                    presentation.Audio(),
                                    presentation.Score(),
                                    menu,
                                    achievements,
                                    backdrop,
                                    presentation.Ads()};
        built = GameScene::Build(scene, models, peers, platform.touchManager);
        AttachGameEffects(*effects, scene, constant, built, &backdrop);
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
    }
    // The screen's components point at the models and the touch manager: they go first.
    ~World() {
        if (lifecycle != nullptr) lifecycle->RemoveListener(lifecycleListener);
        DestroyNow(scene, made);
    }

    Scene& scene;
    AppLifecycle* lifecycle;
    std::size_t lifecycleListener = 0;
    std::vector<Node*> before;
    std::vector<Node*> made;
    ManagerLocalData localData;
    Constant constant;
    Tools tools;
    Player player;
    Blocks blocks;
    GamePresentation presentation;
    NightBackdrop backdrop;
    LayoutThreeMenu menu;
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
