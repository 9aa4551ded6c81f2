#include "GameApp.h"

#include "engine/EngineHost.h"
#include "engine/PlatformServices.h"
#include "engine/SceneRenderer.h"
#include "engine/SystemClock.h"
#include "services/PrivacyPolicy.h"
#include "store/KeyValueStore.h"
#include "store/ManagerLocalData.h"
#include "ui/GameAssembly.h"
#include "ui/PlayPictureSizes.h"

namespace slidefall {

namespace {

std::string PrivacyAddress(EngineHost& host) {
    if (host.Assets() == nullptr) return {};
    return PrivacyPolicy::Load(host.Assets()->Root() / PrivacyPolicy::kDataFile, host.Log())
        .Address();
}

}  // namespace

struct GameApp::World {
    World(Scene& scene, EngineHost& host, TouchManager& touchManager,
          std::unique_ptr<KeyValueStore> playerStore, std::uint64_t seed, ZuvoGlobal& zuvo,
          const std::string& sceneVersion)
        : store(std::move(playerStore)),
          game(scene,
               {.store = *store,
                .clock = clock,
                .audio = host.Audio(),
                .touchManager = touchManager,
                .zuvo = zuvo,
                .log = host.Log(),
                .screenWidthPixels = host.Platform().Screen().pixelWidth,
                .screenHeightPixels = host.Platform().Screen().pixelHeight,
                .lifecycle = &host.Lifecycle(),
                .services = &host.Platform(),
                .privacyAddress = PrivacyAddress(host)},
               seed, sceneVersion) {}

    SystemClock clock;
    // Outlives the game, whose last saves it still writes when the window closes.
    std::unique_ptr<KeyValueStore> store;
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
                                        std::unique_ptr<KeyValueStore> store, std::uint64_t seed,
                                        ZuvoGlobal& zuvo, const std::string& sceneVersion) {
    auto world = std::make_unique<World>(scene, host, touchManager, std::move(store), seed, zuvo,
                                         sceneVersion);
    // The sizes the game's layouts and its play draw pictures at, so that no frame rasterises;
    // the start-up screens' own pictures are not drawn again.
    SceneRenderer& renderer = host.Renderer();
    renderer.PrepareSceneImages(scene.Root());
    renderer.PrepareImageSizes(PlayPictureSizes(world->game.GetConstant()));
    renderer.Images().Release("Images3/Splash/");
    return std::unique_ptr<GameApp>(new GameApp(std::move(world)));
}

}  // namespace slidefall
