#include "GameApp.h"

#include "engine/DataFolder.h"
#include "engine/EngineHost.h"
#include "engine/PlatformServices.h"
#include "engine/SceneRenderer.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/SystemClock.h"
#include "ui/GameAssembly.h"
#include "ui/PlayPictureSizes.h"

namespace slidefall {

struct GameApp::World {
    World(Scene& scene, EngineHost& host, TouchManager& touchManager,
          const std::filesystem::path& dataFolder, std::uint64_t seed, ZuvoGlobal& zuvo,
          const std::string& sceneVersion)
        : store(StoreFilePath(dataFolder), host.Log()),
          game(scene,
               {store, clock, host.Audio(), touchManager, zuvo, host.Log(),
                host.Platform().Screen().pixelWidth, host.Platform().Screen().pixelHeight,
                &host.Lifecycle()},
               seed, sceneVersion) {}

    SystemClock clock;
    SqliteKeyValueStore store;
    GameAssembly game;
};

GameApp::GameApp(std::unique_ptr<World> world) : world_(std::move(world)) {}
GameApp::~GameApp() = default;

std::unique_ptr<GameApp> GameApp::Build(Scene& scene, EngineHost& host, TouchManager& touchManager,
                                        const std::filesystem::path& dataFolder, std::uint64_t seed,
                                        ZuvoGlobal& zuvo, const std::string& sceneVersion) {
    auto world =
        std::make_unique<World>(scene, host, touchManager, dataFolder, seed, zuvo, sceneVersion);
    // The sizes the game's layouts and its play draw pictures at, so that no frame rasterises;
    // the start-up screens' own pictures are not drawn again.
    SceneRenderer& renderer = host.Renderer();
    renderer.PrepareSceneImages(scene.Root());
    renderer.PrepareImageSizes(PlayPictureSizes(world->game.GetConstant()));
    renderer.Images().Release("Images3/Splash/");
    return std::unique_ptr<GameApp>(new GameApp(std::move(world)));
}

}  // namespace slidefall
