#pragma once

#include <cstdint>
#include <memory>

namespace slidefall {

class AudioBackend;
class Blocks;
class Clock;
class Constant;
class GamePlayDialog;
class GamePresentation;
class KeyValueStore;
class Logger;
class ManagerLocalData;
class Player;
class Scene;
class TouchManager;
class ZuvoGlobal;

// The whole game screen put together in the game's layout ("3"): the rules core on the given
// store and clock, the game screen with its effects, sound, score display and dialogs. The window
// app and the integration tests build the same thing.
class GameAssembly {
public:
    struct Platform {
        KeyValueStore& store;
        const Clock& clock;
        AudioBackend& audio;
        TouchManager& touchManager;
        ZuvoGlobal& zuvo;
        Logger& log;
        std::int32_t screenWidthPixels;
        std::int32_t screenHeightPixels;
    };

    GameAssembly(Scene& scene, const Platform& platform, std::uint64_t seed);
    ~GameAssembly();
    GameAssembly(const GameAssembly&) = delete;
    GameAssembly& operator=(const GameAssembly&) = delete;

    GamePlayDialog& Screen();
    GamePresentation& Presentation();
    Constant& GetConstant();
    Player& GetPlayer();
    Blocks& GetBlocks();
    ManagerLocalData& LocalData();

private:
    struct World;
    std::unique_ptr<World> world_;
};

}  // namespace slidefall
