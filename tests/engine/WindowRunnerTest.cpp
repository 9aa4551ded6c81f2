/*
 * Runs the window runner against a real SDL window on the offscreen driver and checks what comes
 * out: frame deltas, drawn pixels, delivered events and pause changes. A shared fixture builds the
 * whole chain from SDL start-up to runner. The tests that run the loop first fill the scene or
 * SDL's event queue, then call the blocking run, and read the recorded results only once it
 * returns.
 */
#include "engine/WindowRunner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "TempAssets.h"
#include "engine/AppLifecycle.h"
#include "engine/AssetFolder.h"
#include "engine/FrameLoop.h"
#include "engine/GameWindow.h"
#include "engine/Image.h"
#include "engine/MissingAssetLog.h"
#include "engine/NullAudioBackend.h"
#include "engine/Scene.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlLibraries.h"
#include "engine/SdlPlatformServices.h"

namespace slidefall {
namespace {

// SDL's offscreen video driver: a real window and event queue without a display.
struct OffscreenVideo {
    OffscreenVideo() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // No GL behind the window surface either: the system GL libraries leak at unload.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
};

// Appends one entry for each update, so the vector's length is also the number of logic steps. The
// vector is borrowed and must outlive the updates.
class FrameRecorder final : public ComponentOf<FrameRecorder> {
public:
    explicit FrameRecorder(std::vector<double>& deltas) : deltas_(&deltas) {}

protected:
    void Update() override { deltas_->push_back(GetScene().Clock().DeltaTime()); }

private:
    std::vector<double>* deltas_;
};

// Notes, every frame, whether the application was in the background.
class PauseWatcher final : public ComponentOf<PauseWatcher> {
public:
    PauseWatcher(const AppLifecycle& lifecycle, std::vector<bool>& seen)
        : lifecycle_(&lifecycle), seen_(&seen) {}

protected:
    void Update() override { seen_->push_back(lifecycle_->IsPaused()); }

private:
    const AppLifecycle* lifecycle_;
    std::vector<bool>* seen_;
};

class WindowRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised during set-up also keeps the test body from running, so no test touches a
        // window that failed to open.
        if (!sdl.Ok() || !window.Ok()) GTEST_SKIP() << "no offscreen video driver";
        // What opening the window queued is not part of the test.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static void Push(Uint32 type) {
        // SDL copies the event into its queue, so this local may go out of scope at once.
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }

    // Members are constructed in declaration order and destroyed in reverse. The driver hints must
    // be set before SDL starts, SDL must be up before the window opens, and the runner comes last
    // because it refers to the members above it.
    OffscreenVideo video;
    SdlLibraries sdl{SdlLibraries::Mode::Window};
    GameWindow window{"test"};
    TempAssets assets;
    AssetFolder folder{assets.Root()};
    MissingAssetLog missing;
    SceneRenderer renderer{window.Renderer(), &folder, missing};
    NullAudioBackend audio;
    AppLifecycle lifecycle;
    Scene scene;
    FrameLoop loop{scene};
    WindowRunner runner{loop, audio, window, renderer, lifecycle};
};

TEST_F(WindowRunnerTest, RunsWholeLogicStepsOfOneSixtiethAndDrawsTheScene) {
    assets.WriteSolidSvg("Images3/red", 50, 50, "#ff0000");
    std::vector<double> deltas;
    Node& node = scene.CreateNode("red");
    node.AddComponent<Image>("Images3/red");
    node.SetSize(400, 400);
    node.AddComponent<FrameRecorder>(deltas);

    runner.Run(scene.Root(), 5);

    // Exact equality holds only if the delta is the fixed step and not measured time.
    EXPECT_EQ(deltas, std::vector<double>(5, 1.0 / 60.0));
    const auto file = assets.Root() / "window.png";
    ASSERT_TRUE(window.SavePng(file.string()));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, whatever format
    // the PNG was loaded in.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, GameWindow::kDefaultWidth);
    // Pitch is the byte length of a row and may include padding. A shot 100 wide and 50 high with
    // pitch 400 gives 25 * 400 + 50 * 4 = 10200.
    const auto* centre =
        static_cast<const Uint8*>(shot->pixels) + (shot->h / 2) * shot->pitch + (shot->w / 2) * 4;
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    SDL_FreeSurface(shot);
}

TEST_F(WindowRunnerTest, ClosingTheWindowEndsTheRunAndEveryEventReachesTheSink) {
    std::vector<Uint32> seen;
    runner.SetEventSink([&](const SDL_Event& event) { seen.push_back(event.type); });
    Push(SDL_KEYDOWN);
    Push(SDL_QUIT);
    // With no frame limit, the queued quit event is what ends this call. It is handled before the
    // first frame, so the count stays 0.
    runner.Run(scene.Root());
    EXPECT_EQ(scene.Clock().FrameCount(), 0u);
    EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_KEYDOWN), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_QUIT), seen.end());
}

TEST_F(WindowRunnerTest, TheBackgroundStopsTheGameUntilItReturns) {
    // The app goes to the background; a timer brings it back a little later.
    Push(SDL_APP_DIDENTERBACKGROUND);
    std::vector<bool> changes;
    // The push above only queued its event, so a listener added now still hears the change to
    // paused.
    lifecycle.AddListener([&](bool paused) { changes.push_back(paused); });
    std::vector<bool> pausedDuringFrames;
    scene.CreateNode("watcher").AddComponent<PauseWatcher>(lifecycle, pausedDuringFrames);
    // The run blocks this thread, so the return to the foreground is pushed from SDL's timer
    // thread.
    const SDL_TimerID timer = SDL_AddTimer(
        50,
        [](Uint32, void*) -> Uint32 {
            SDL_Event event{};
            event.type = SDL_APP_DIDENTERFOREGROUND;
            SDL_PushEvent(&event);
            // Returning 0 makes the timer fire once only.
            return 0;
        },
        nullptr);
    // Time in the background must not use up the two frames, or the watcher would record true.
    runner.Run(scene.Root(), 2);
    SDL_RemoveTimer(timer);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(pausedDuringFrames, (std::vector<bool>{false, false}));
}

TEST_F(WindowRunnerTest, PlatformServicesReportTheWindowAndTheLanguage) {
    // The first locale wins and loses its region: "zh_CN" is reported as "zh".
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "zh_CN,en_US");
    SdlPlatformServices platform(window.Window());
    const ScreenInfo screen = platform.Screen();
    EXPECT_EQ(screen.pixelWidth, window.PixelWidth());
    EXPECT_EQ(screen.pixelHeight, window.PixelHeight());
    EXPECT_EQ(screen.safeArea.width, static_cast<float>(screen.pixelWidth));
    EXPECT_GE(screen.density, 0.0f);
    EXPECT_EQ(platform.SystemLanguage(), "zh");
    EXPECT_FALSE(platform.OpenUrl("file:///etc/passwd"));
}

}  // namespace
}  // namespace slidefall
