#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "AppOptions.h"
#include "DemoScene.h"
#include "EffectsPreview.h"
#include "GameApp.h"
#include "engine/DataFolder.h"
#include "engine/DataFolderLock.h"
#include "engine/EngineHost.h"
#include "engine/PlatformServices.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlLibraries.h"
#include "input/TouchInput.h"
#include "platform/desktop/ZuvoTestAds.h"
#include "services/AdData.h"
#include "services/MainThreadTask.h"
#include "services/ZuvoGlobal.h"
#include "services/ZuvoInit.h"
#include "services/ZuvoTools.h"
#include "ui/DialogPreview.h"
#include "ui/SceneChain.h"

using namespace slidefall;

namespace {

// About a frame's worth of rasterising on a phone for the larger pictures.
constexpr int kPicturesPerLoadingFrame = 4;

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
    const AppOptions& options = parsed.options;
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
    const auto adFolder = host.Assets() != nullptr ? host.Assets()->Root() / "Ad" : "Ad";
    ZuvoAppAdEditor adSettings = LoadAdSettings(adFolder / "settings.json", host.Log());
    if (!options.adChannel.empty()) adSettings.channel = *ParseChannel(options.adChannel);
    if (options.adsFail && adSettings.channel == ZuvoType::Channel::NONE) {
        std::fputs("slidefall: --ads fail needs an advertising channel (--ad-channel NAME)\n",
                   stderr);
        return 2;
    }
    // Without a channel nothing is shown, so no stand-in is needed.
    std::unique_ptr<ZuvoTestAds> testAds;
    if (adSettings.channel != ZuvoType::Channel::NONE) {
        testAds = std::make_unique<ZuvoTestAds>(host.GetScene(), &touch.Manager(),
                                                ZuvoTestAds::Options{options.adsFail});
        testAds->SetQuitHook([&host] { host.RequestQuit(); });
    }
    const auto adStack = ZuvoInit::AdManageInit(
        host.GetScene(), {adSettings, adFolder, testAds.get(), &tasks,
                          [&host] { return host.Platform().SystemLanguage(); }});
    ZuvoGlobal& ads = adStack->Global();
    ads.SetQuitHook([&host] { host.RequestQuit(); });
    adStack->Tools().SetScreenSize(static_cast<float>(host.Platform().Screen().pixelWidth),
                                   static_cast<float>(host.Platform().Screen().pixelHeight));

    std::unique_ptr<DialogPreview> preview;
    std::unique_ptr<GameApp> game;
    std::unique_ptr<EffectsPreview> effectsPreview;
    if (options.testScene) {
        BuildTestScene(host.GetScene());
    } else if (!options.effectsPreview.empty()) {
        // The debug views draw their pictures as the game does, prepared beforehand.
        host.Renderer().PrepareImages();
        effectsPreview = EffectsPreview::Build(host.GetScene(), options.effectsPreview, seed);
    } else if (!options.showDialog.empty()) {
        host.Renderer().PrepareImages();
        BuildDemoScene(host.GetScene(), seed);
        preview = DialogPreview::Show(host.GetScene(), host.Audio(), &touch.Manager(),
                                      options.showDialog);
        if (!preview) {
            std::fprintf(stderr, "slidefall: no dialog '%s' to show (one of: %s)\n",
                         options.showDialog.c_str(), DialogPreview::kNames);
            return 2;
        }
    } else {
        // The loading scene prepares every picture, a few a frame, so that no game frame reads
        // or rasterises one and the loading screen keeps turning meanwhile.
        StartSceneChain(
            host.GetScene(), ads,
            [&](Scene& scene) {
                game = GameApp::Build(scene, host, touch.Manager(), tasks, dataFolder, seed, ads,
                                      options, options.autoplay ? touch.Synthetic() : nullptr);
            },
            [&host] { return host.Renderer().PrepareSomeImages(kPicturesPerLoadingFrame); });
    }

    // Back where the game has nothing to close or open (the splash, the loading screen, the
    // debug views) leaves the game, through the advertising SDK as phones expect; on the game
    // screen the game answers it itself.
    host.Keys().AddListener([&ads, &game](AppKey key) {
        if (key == AppKey::Back && game == nullptr) ads.QuitGame();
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
    if (game) game->SaveOnQuit();
    if (!options.screenshot.empty() && !host.SaveScreenshot(options.screenshot)) return 1;
    return 0;
}
