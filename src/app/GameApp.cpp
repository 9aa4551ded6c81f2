#include "GameApp.h"

#include "engine/DataFolder.h"
#include "engine/EngineHost.h"
#include "engine/PlatformServices.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/SystemClock.h"
#include "store/ManagerLocalData.h"
#include "ui/GameAssembly.h"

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

void GameApp::SaveOnQuit() {
    world_->game.LocalData().SaveData();
}

std::unique_ptr<GameApp> GameApp::Build(Scene& scene, EngineHost& host, TouchManager& touchManager,
                                        const std::filesystem::path& dataFolder, std::uint64_t seed,
                                        ZuvoGlobal& zuvo, const std::string& sceneVersion) {
    return std::unique_ptr<GameApp>(new GameApp(
        std::make_unique<World>(scene, host, touchManager, dataFolder, seed, zuvo, sceneVersion)));
}

}  // namespace slidefall
