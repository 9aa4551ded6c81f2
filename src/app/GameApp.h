#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace slidefall {

class AppStore;
struct AppOptions;
class EngineHost;
class GameAssembly;
class Scene;
class SyntheticTouchSource;
class TouchManager;
class ZuvoGlobal;

// The playable game in the window: the saved data in the data folder, the rules core, the game
// screen with its effects, sound, score display and dialogs. Built when the loading scene hands
// over; lives as long as the app. With autoplay, the game plays itself through that touch source.
class GameApp {
public:
    static std::unique_ptr<GameApp> Build(Scene& scene, EngineHost& host,
                                          TouchManager& touchManager, AppStore& store,
                                          const std::filesystem::path& dataFolder,
                                          std::uint64_t seed, ZuvoGlobal& zuvo,
                                          const AppOptions& options,
                                          SyntheticTouchSource* autoplay = nullptr);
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
