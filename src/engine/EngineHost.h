#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/AppKeys.h"
#include "engine/AppLifecycle.h"
#include "engine/AssetFolder.h"
#include "engine/FrameLoop.h"
#include "engine/GameWindow.h"
#include "engine/Log.h"
#include "engine/MissingAssetLog.h"
#include "engine/Scene.h"
#include "engine/SdlLibraries.h"
#include "engine/WindowRunner.h"

struct SDL_Window;

namespace slidefall {

class AudioBackend;
class DeferredAudioBackend;
class OffscreenTarget;
class PlatformServices;
class SceneRenderer;

// Everything a run of the game stands on, made in the right order: SDL, the asset folder, audio,
// the drawing target (a window of width × height points, or an offscreen frame of that many pixels
// when headless), the renderer, the platform services, the scene and its frame loop. The app builds
// its scene in GetScene() and calls Run.
class EngineHost {
public:
    enum class Mode { Headless, Window };
    // A platform layer that knows more than SDL tells (a browser page's safe area) brings its own
    // services for the window.
    using PlatformFactory = std::function<std::unique_ptr<PlatformServices>(SDL_Window*)>;

    // verbose: what SDL and the system's libraries print while starting reaches the terminal.
    explicit EngineHost(Mode mode, int width = GameWindow::kDefaultWidth,
                        int height = GameWindow::kDefaultHeight, bool verbose = false,
                        const PlatformFactory& windowPlatform = {});
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    // False (logged) when SDL, the window or the renderer could not start.
    bool Ok() const { return ok_; }
    // Why the host could not start, when it could not.
    std::string StartError() const;
    Mode GetMode() const { return mode_; }

    Logger& Log() { return logger_; }
    MissingAssetLog& MissingAssets() { return missing_; }
    // Null when no asset folder was found: every image and sound is then missing.
    const AssetFolder* Assets() const { return assets_ ? &*assets_ : nullptr; }
    Scene& GetScene() { return scene_; }
    FrameLoop& Loop() { return loop_; }
    AudioBackend& Audio() { return *audio_; }
    PlatformServices& Platform() { return *platform_; }
    AppLifecycle& Lifecycle() { return lifecycle_; }
    // The game's keys (Escape and Back, M, R) from the window's events.
    AppKeys& Keys() { return keys_; }
    SceneRenderer& Renderer() { return *renderer_; }
    // The desktop window; null when headless.
    SDL_Window* Window() const;

    // Every window event is also handed here (the touch source reads touches and the mouse).
    void SetEventSink(WindowRunner::EventSink sink) { sink_ = std::move(sink); }

    // Headless: runs frames frames of exactly 1/60 s. Window: runs until the window is closed, or
    // until frames logic steps have run when frames is above 0. Once the first frame is on the
    // screen, afterFirstFrame, when given, runs and may stop the run by returning false; if the
    // run goes on, the sound device opens then.
    void Run(long frames, std::function<bool()> afterFirstFrame = {});
    // The window loop as Run drives it, for a platform whose host calls for each frame (a
    // browser's animation frames); null when headless or when the host did not start.
    std::unique_ptr<WindowRunner> MakeWindowRunner(std::function<bool()> afterFirstFrame = {});
    // Leaves the game through the normal quit path, as closing the window does: Run returns after
    // the frame in progress.
    void RequestQuit();
    // Draws the current frame and writes it as a PNG; false (logged) on failure.
    bool SaveScreenshot(const std::string& file);

private:
    Mode mode_;
    SdlLibraries sdl_;
    StderrLogger logger_;
    MissingAssetLog missing_{logger_};
    std::optional<AssetFolder> assets_;
    std::unique_ptr<AudioBackend> audio_;
    // The window's sound device, opened after the first frame (or when first used).
    DeferredAudioBackend* deferredAudio_ = nullptr;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<OffscreenTarget> offscreen_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<PlatformServices> platform_;
    AppLifecycle lifecycle_;
    AppKeys keys_;
    Scene scene_;
    FrameLoop loop_{scene_};
    WindowRunner::EventSink sink_;
    bool ok_ = false;
    bool quitRequested_ = false;
};

}  // namespace slidefall
