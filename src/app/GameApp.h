#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace slidefall {

class EngineHost;
class GameAssembly;
class KeyValueStore;
class Scene;
class TouchManager;
class ZuvoGlobal;

// The playable game in the window: the player's saved data in the given store, the rules core,
// the game screen with its effects, sound, score display and dialogs. Built when the loading scene
// hands over; lives as long as the app.
class GameApp {
public:
    static std::unique_ptr<GameApp> Build(Scene& scene, EngineHost& host,
                                          TouchManager& touchManager,
                                          std::unique_ptr<KeyValueStore> store, std::uint64_t seed,
                                          ZuvoGlobal& zuvo, const std::string& sceneVersion);
    ~GameApp();

    GameAssembly& Game();
    // Flushes the player's data to the store.
    void SaveOnQuit();

private:
    struct World;
    explicit GameApp(std::unique_ptr<World> world);
    std::unique_ptr<World> world_;
};

}  // namespace slidefall
