#include "GameApp.h"

#include <functional>

#include "AppOptions.h"
#include "AppStore.h"

#include "engine/AssetFolder.h"
#include "engine/DataFolder.h"
#include "engine/EngineHost.h"
#include "engine/PlatformServices.h"
#include "engine/SceneRenderer.h"
#include "engine/SystemClock.h"
#include "manager/SceneManagerDialog.h"
#include "services/AnalyticsSender.h"
#include "services/PrivacyPolicy.h"
#include "store/ManagerLocalData.h"
#include "ui/AutoPlayer.h"
#include "ui/GameAssembly.h"
#include "ui/GamePresentation.h"
#include "ui/PlayPictureSizes.h"
#include "ui/SaveFailureNotice.h"

namespace slidefall {

namespace {

std::string PrivacyAddress(EngineHost& host) {
    if (host.Assets() == nullptr) return {};
    return PrivacyPolicy::Load(host.Assets()->Root() / PrivacyPolicy::kDataFile, host.Log())
        .Address();
}

// The game's data tables from the asset folder; without one every table is missing.
std::function<std::optional<std::string>(std::string_view)> DataTables(EngineHost& host) {
    return [assets = host.Assets()](std::string_view name) -> std::optional<std::string> {
        return assets != nullptr ? assets->ReadDataTable(name) : std::nullopt;
    };
}

// The platform's unsafe band at the top, or the one given on the command line to try it out.
// SDL 2 reports no safe area of its own, so the platform's is the whole window on the desktop.
float SafeTop(EngineHost& host, const AppOptions& options) {
    if (options.safeTop) return static_cast<float>(*options.safeTop);
    return host.Platform().Screen().safeArea.y;
}

}  // namespace

struct GameApp::World {
    World(Scene& scene, EngineHost& host, TouchManager& touchManager, AppStore& appStore,
          const std::filesystem::path& dataFolder, std::uint64_t seed, ZuvoGlobal& zuvo,
          const AppOptions& options)
        : appStore(appStore),
          analytics(dataFolder / kAnalyticsFileName, host.Log()),
          game(scene,
               {.store = appStore.Store(),
                .clock = clock,
                .audio = host.Audio(),
                .touchManager = touchManager,
                .zuvo = zuvo,
                .log = host.Log(),
                .screenWidthPixels = host.Platform().Screen().pixelWidth,
                .screenHeightPixels = host.Platform().Screen().pixelHeight,
                .lifecycle = &host.Lifecycle(),
                .services = &host.Platform(),
                .privacyAddress = PrivacyAddress(host),
                .keys = &host.Keys(),
                .safeTopPixels = SafeTop(host, options),
                .debugMenu = options.debugMenu,
                .analytics = &analytics,
                .tunables = options.tunables,
                .dataTables = DataTables(host),
                .pictures = &host.Renderer()},
               seed, options.sceneVersion) {
        // Results come back through the task queue, now that the game can tell the player.
        appStore.SetSaveResults(NoticeWhenSavesFail(game.Presentation().Notice()));
    }
    ~World() { appStore.SetSaveResults({}); }

    SystemClock clock;
    AppStore& appStore;
    JsonLinesAnalyticsSender analytics;
    GameAssembly game;
};

GameApp::GameApp(std::unique_ptr<World> world) : world_(std::move(world)) {}
GameApp::~GameApp() = default;

GameAssembly& GameApp::Game() {
    return world_->game;
}

void GameApp::SaveOnQuit() {
    world_->game.LocalData().SaveData();
}

std::unique_ptr<GameApp> GameApp::Build(Scene& scene, EngineHost& host, TouchManager& touchManager,
                                        AppStore& store, const std::filesystem::path& dataFolder,
                                        std::uint64_t seed, ZuvoGlobal& zuvo,
                                        const AppOptions& options, SyntheticTouchSource* autoplay) {
    auto world =
        std::make_unique<World>(scene, host, touchManager, store, dataFolder, seed, zuvo, options);
    // The sizes the game's layouts and its play draw pictures at, so that no frame rasterises;
    // the start-up screens' own pictures are not drawn again.
    SceneRenderer& renderer = host.Renderer();
    renderer.PrepareSceneImages(scene.Root());
    renderer.PrepareImageSizes(PlayPictureSizes(world->game.GetConstant()));
    renderer.Images().Release("Images3/Splash/");
    if (autoplay != nullptr) {
        GameAssembly& game = world->game;
        scene.CreateNode("AutoPlayer")
            .AddComponent<AutoPlayer>(
                game.GetBlocks(), game.GetPlayer(), game.GetConstant(), game.Screen(),
                static_cast<const SceneManagerDialog&>(game.Presentation().Dialogs()), *autoplay,
                touchManager);
    }
    return std::unique_ptr<GameApp>(new GameApp(std::move(world)));
}

}  // namespace slidefall
