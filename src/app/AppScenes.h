#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "AppOptions.h"

namespace slidefall {

class AppStore;
class DialogPreview;
class EffectsPreview;
class EngineHost;
class GameApp;
class TouchInput;
class ZuvoGlobal;

// What the command line asks the host to show: the game, reached through the splash and loading
// scenes, or one of the debug views. Every platform's entry point builds it the same way.
class AppScenes {
public:
    AppScenes(EngineHost& host, TouchInput& touch, ZuvoGlobal& ads, AppStore& store,
              std::filesystem::path dataFolder);
    ~AppScenes();
    AppScenes(const AppScenes&) = delete;
    AppScenes& operator=(const AppScenes&) = delete;

    // Builds what options ask for in the host's scene (the game itself once loading is done);
    // an error message for an unknown debug view, empty otherwise.
    std::string Start(const AppOptions& options, std::uint64_t seed);

    // The game, once the loading scene has handed over; null before and in the debug views.
    GameApp* Game() const { return game_.get(); }

private:
    EngineHost& host_;
    TouchInput& touch_;
    ZuvoGlobal& ads_;
    AppStore& store_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<DialogPreview> preview_;
    std::unique_ptr<EffectsPreview> effectsPreview_;
    std::unique_ptr<GameApp> game_;
};

}  // namespace slidefall
