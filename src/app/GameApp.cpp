#include "GameApp.h"

#include "engine/EngineHost.h"
#include "engine/PlatformServices.h"
#include "engine/SystemClock.h"
#include "manager/KeyValueStore.h"
#include "ui/GameAssembly.h"

namespace slidefall {

struct GameApp::World {
    World(Scene& scene, EngineHost& host, TouchManager& touchManager,
          std::unique_ptr<KeyValueStore> playerStore, std::uint64_t seed, ZuvoGlobal& zuvo,
          const std::string& sceneVersion)
        : store(std::move(playerStore)),
          game(scene,
               {*store, clock, host.Audio(), touchManager, zuvo, host.Log(),
                host.Platform().Screen().pixelWidth, host.Platform().Screen().pixelHeight,
                &host.Lifecycle()},
               seed, sceneVersion) {}

    SystemClock clock;
    std::unique_ptr<KeyValueStore> store;
    GameAssembly game;
};

GameApp::GameApp(std::unique_ptr<World> world) : world_(std::move(world)) {}
GameApp::~GameApp() = default;

GameAssembly& GameApp::Game() {
    return world_->game;
}

std::unique_ptr<GameApp> GameApp::Build(Scene& scene, EngineHost& host, TouchManager& touchManager,
                                        std::unique_ptr<KeyValueStore> store, std::uint64_t seed,
                                        ZuvoGlobal& zuvo, const std::string& sceneVersion) {
    return std::unique_ptr<GameApp>(new GameApp(std::make_unique<World>(
        scene, host, touchManager, std::move(store), seed, zuvo, sceneVersion)));
}

}  // namespace slidefall
