#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "models/Tunables.h"

namespace slidefall {

class AppKeys;
class AnalyticsSender;
class AppLifecycle;
class AudioBackend;
class Blocks;
class Clock;
class Constant;
class GamePlayDialog;
class GamePresentation;
class KeyValueStore;
class PicturePreparer;
class Logger;
class ManagerLocalData;
class PlatformServices;
class Player;
class Scene;
class TouchManager;
class ZuvoGlobal;

// The game as the window app plays it, in one layout (the game's own is "3"; "1" and "2" are the
// older ones, kept selectable): the game world (GameWorld) on the given store and clock, presented
// by the game's own effects, sound, score display, dialogs, advertisements and backdrop.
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
        // The screen hears the app going to and coming back from the background; none: never.
        AppLifecycle* lifecycle = nullptr;
        // The browser for the privacy-policy page and its address; none: the page is not opened.
        PlatformServices* services = nullptr;
        std::string privacyAddress{};
        // The platform's keys (Back, music, restart); none: no keys.
        AppKeys* keys = nullptr;
        // The screen's unsafe band at the top, in pixels, which the top bar keeps below.
        float safeTopPixels = 0.0f;
        // The menu's "delete all data" and "add score" buttons, for developers.
        bool debugMenu = false;
        // Where the game's milestones are reported; none: they are kept in the store only.
        AnalyticsSender* analytics = nullptr;
        // Tunables set over the game's own, in order.
        std::vector<TunableSetting> tunables{};
        // The text of the game's data tables by name; none: every table is missing.
        std::function<std::optional<std::string>(std::string_view tableName)> dataTables{};
        // Prepares the next level's sky while a level is played; none: every sky is prepared
        // with the scene's pictures.
        PicturePreparer* pictures = nullptr;
    };

    GameAssembly(Scene& scene, const Platform& platform, std::uint64_t seed,
                 const std::string& sceneVersion = "3");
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
