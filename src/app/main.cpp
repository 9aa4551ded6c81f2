#include <cstdio>
#include <random>

#include "AppOptions.h"
#include "AppScenes.h"
#include "engine/DataFolder.h"
#include "engine/EngineHost.h"
#include "engine/SqliteKeyValueStore.h"
#include "input/TouchInput.h"
#include "services/ZuvoGlobal.h"

using namespace slidefall;

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseAppOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "slidefall: %s\n%s", parsed.error.c_str(), kAppUsage);
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::fputs(kAppUsage, stdout);
        return 0;
    }

    EngineHost host(options.headless ? EngineHost::Mode::Headless : EngineHost::Mode::Window);
    if (!host.Ok()) {
        std::fprintf(
            stderr, "slidefall: could not start %s\n",
            options.headless ? "the offscreen renderer" : "a window (no display? try --headless)");
        return 1;
    }
    TouchInput touch(host);
    const auto dataFolder = ResolveDataFolder(options.dataDir, host.Log());
    host.Log().Info("data folder: " + dataFolder.string());
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();

    ZuvoGlobal ads;
    AppScenes scenes(host, touch, ads, [&host, &dataFolder] {
        return std::make_unique<SqliteKeyValueStore>(StoreFilePath(dataFolder), host.Log());
    });
    if (const std::string error = scenes.Start(options, seed); !error.empty()) {
        std::fprintf(stderr, "slidefall: %s\n", error.c_str());
        return 2;
    }

    host.Run(options.frames.value_or(options.headless ? 1 : 0));
    if (!options.screenshot.empty() && !host.SaveScreenshot(options.screenshot)) return 1;
    return 0;
}
