#include "GameApp.h"

#include <string>

#include "engine/DataFolder.h"
#include "engine/EngineHost.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/PlatformServices.h"
#include "engine/Scene.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/SystemClock.h"
#include "manager/ManagerLocalData.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/Tools.h"
#include "ui/GameEffects.h"
#include "ui/GamePlayDialog.h"
#include "ui/GamePresentation.h"
#include "ui/GameScene.h"
#include "ui/GameScreenPeers.h"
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

// The night backdrop; there is one backdrop and one moon picture, so every level shows them.
class NightBackdrop final : public BgGroupEff {
public:
    explicit NightBackdrop(Node& bg) : bg_(bg) {}
    void UpdateEffByLevel(std::int32_t /*level*/) override {
        if (auto* image = bg_.GetComponent<Image>()) image->SetSprite("Images3/Bg/backdrop");
    }

private:
    Node& bg_;
};

}  // namespace

struct GameApp::World {
    World(Scene& scene, EngineHost& host, TouchManager& touchManager,
          const std::filesystem::path& dataFolder, std::uint64_t seed, ZuvoGlobal& zuvo)
        : store(StoreFilePath(dataFolder), host.Log()),
          localData(store, [&host](std::string_view message) { host.Log().Warning(message); }),
          constant(static_cast<float>(host.Platform().Screen().pixelWidth),
                   static_cast<float>(host.Platform().Screen().pixelHeight)),
          tools(seed, clock),
          player(localData, constant, clock),
          blocks(constant, tools, player),
          presentation(scene, host.Audio(), {constant, tools, blocks, player, localData},
                       &touchManager, zuvo),
          bg(scene.CreateNode("bgGroup")),
          backdrop(bg) {
        bg.SetSize(1440.0f, 2560.0f);
        bg.AddComponent<Image>("Images3/Bg/backdrop").SetRaycastTarget(false);
        effects = &scene.CreateNode("EffectController")
                       .AddComponent<SceneEffectController>(
                           EffectWorld{constant, blocks, player, tools, presentation.Audio()});
        const ScreenInfo screen = host.Platform().Screen();
        Node& sceneInitNode = scene.CreateNode("SceneInit");
        SceneInit(constant, "3")
            .SetUp({localData, player, *effects, presentation.Audio(), presentation.Dialogs(),
                    nullptr, &sceneInitNode},
                   screen.pixelWidth, screen.pixelHeight);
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
        built = GameScene::Build(scene, models, peers, touchManager);
        AttachGameEffects(*effects, scene, constant, built, &backdrop);
        Node* templates = scene.Root().FindChild("Templates");
        auto* materPool = built.gamePlayNode->GetComponent<MaterPool>();
        if (templates != nullptr && materPool != nullptr) {
            presentation.BuildDialogs(*templates, *materPool);
        }
        presentation.BindScreen(*built.screen);
        blocks.SetReadyGroupQuery([this](std::int32_t type, std::int32_t count) {
            return built.screen->ReadyGroupHaveBlockSpecialType(type, count);
        });
    }

    SystemClock clock;
    SqliteKeyValueStore store;
    ManagerLocalData localData;
    Constant constant;
    Tools tools;
    Player player;
    Blocks blocks;
    GamePresentation presentation;
    Node& bg;
    NightBackdrop backdrop;
    LayoutThreeMenu menu;
    AchievementsOff achievements;
    SceneEffectController* effects = nullptr;
    GameScene built;
};

GameApp::GameApp(std::unique_ptr<World> world) : world_(std::move(world)) {}
GameApp::~GameApp() = default;

std::unique_ptr<GameApp> GameApp::Build(Scene& scene, EngineHost& host, TouchManager& touchManager,
                                        const std::filesystem::path& dataFolder, std::uint64_t seed,
                                        ZuvoGlobal& zuvo) {
    return std::unique_ptr<GameApp>(
        new GameApp(std::make_unique<World>(scene, host, touchManager, dataFolder, seed, zuvo)));
}

}  // namespace slidefall
