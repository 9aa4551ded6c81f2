#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "AppAds.h"
#include "AppOptions.h"
#include "AppScenes.h"
#include "AppStore.h"
#include "GameApp.h"
#include "engine/DataFolder.h"
#include "engine/DataFolderLock.h"
#include "engine/EngineHost.h"
#include "engine/SdlLibraries.h"
#include "input/TouchInput.h"
#include "services/MainThreadTask.h"
#include "services/ZuvoGlobal.h"

using namespace slidefall;

namespace {

constexpr const char* kTunablesFileName = "tunables.txt";

// The data folder's tunables, if it has a file of them, go before those of the command line.
std::string ReadTunablesFile(const std::filesystem::path& dataFolder,
                             std::vector<TunableSetting>& tunables) {
    const std::filesystem::path path = dataFolder / kTunablesFileName;
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<TunableSetting> fromFile;
    if (std::string error = ParseTunablesText(text.str(), fromFile); !error.empty()) {
        return path.string() + ", " + error;
    }
    tunables.insert(tunables.begin(), fromFile.begin(), fromFile.end());
    return {};
}

// The headless frames, with the keys pressed at their frames on the way.
void RunHeadless(EngineHost& host, const AppOptions& options) {
    const long frames = options.frames.value_or(1);
    long done = 0;
    for (const TimedKey& press : options.keys) {
        if (press.frame > frames) break;
        host.Run(press.frame - done);
        done = press.frame;
        host.Keys().Press(press.key == "back"    ? AppKey::Back
                          : press.key == "sound" ? AppKey::Sound
                                                 : AppKey::Restart);
    }
    host.Run(frames - done);
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseAppOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "slidefall: %s\n%s", parsed.error.c_str(), kAppUsage);
        return 2;
    }
    AppOptions options = parsed.options;
    if (options.help) {
        std::fputs(kAppUsage, stdout);
        return 0;
    }

    // The folder is locked before anything opens a window or the store: a second copy of the game
    // leaves at once, the save untouched.
    StderrLogger startLog;
    const auto dataFolder = ResolveDataFolder(options.dataDir, startLog);
    const DataFolderLock lock(dataFolder, startLog);
    if (lock.HeldByAnother()) {
        const std::string message =
            "the game is already running with the data folder " + dataFolder.string() + ".";
        std::fprintf(stderr, "slidefall: %s\n", message.c_str());
        if (!options.headless) {
            ShowMessageBox("Slidefall", message);
        }
        return 1;
    }

    if (const std::string error = ReadTunablesFile(dataFolder, options.tunables); !error.empty()) {
        std::fprintf(stderr, "slidefall: %s\n", error.c_str());
        return 2;
    }

    EngineHost host(options.headless ? EngineHost::Mode::Headless : EngineHost::Mode::Window,
                    options.width, options.height, options.verbose);
    if (!host.Ok()) {
        if (options.headless) {
            std::fprintf(stderr, "slidefall: could not start the offscreen renderer: %s\n",
                         host.StartError().c_str());
        } else {
            std::fprintf(stderr, "slidefall: no display: %s; use --headless\n",
                         host.StartError().c_str());
        }
        return 1;
    }
    host.Log().Info("data folder: " + dataFolder.string());
    TouchInput touch(host);
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();

    // Other threads hand their results to the main thread through it (the store's writer, the
    // advertising SDK's callbacks).
    MainThreadTask tasks(host.GetScene(), host.Loop());
    AppStore store(dataFolder, host.Log(), tasks);
    std::string adError;
    const auto ads = AppAds::Start(host, touch, tasks, options, store.LocalData(), adError);
    if (!ads) {
        std::fprintf(stderr, "slidefall: %s\n", adError.c_str());
        return 2;
    }
    AppScenes scenes(host, touch, ads->Global(), store, dataFolder);
    if (const std::string error = scenes.Start(options, seed); !error.empty()) {
        std::fprintf(stderr, "slidefall: %s\n", error.c_str());
        return 2;
    }
    if (!options.showPanel.empty()) ads->ShowPanel(options.showPanel, options.panelScroll);

    // Back where the game has nothing to close or open (the splash, the loading screen, the
    // debug views) leaves the game, through the advertising SDK as phones expect; on the game
    // screen the game answers it itself.
    host.Keys().AddListener([&ads, &scenes](AppKey key) {
        if (key == AppKey::Back && scenes.Game() == nullptr) ads->Global().QuitGame();
    });
    if (options.headless) {
        RunHeadless(host, options);
    } else {
        host.Run(options.frames.value_or(0), [&options] {
            if (!options.firstFrameExit) return true;
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf("first frame presented %lld ns\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            return false;
        });
    }
    // Leaving keeps everything the player has done.
    if (scenes.Game() != nullptr) scenes.Game()->SaveOnQuit();
    if (!options.screenshot.empty() && !host.SaveScreenshot(options.screenshot)) return 1;
    return 0;
}
