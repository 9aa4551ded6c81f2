/*
 * Builds the parts of a run and drives the frame loop, either for a fixed number of headless
 * frames or through a window runner. A failed start leaves ok_ false, which Run, MakeWindowRunner
 * and SaveScreenshot check first. In window mode SDL events go to the keys and then the sink, and
 * the hook after the first present opens the deferred sound device. Both modes share one scene and
 * loop, and RequestQuit ends either.
 */
#include "engine/EngineHost.h"

#include <SDL.h>

#include "engine/DeferredAudioBackend.h"
#include "engine/HeadlessPlatformServices.h"
#include "engine/HeadlessRunner.h"
#include "engine/MixerAudioBackend.h"
#include "engine/NullAudioBackend.h"
#include "engine/OffscreenTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlPlatformServices.h"

namespace slidefall {

namespace {

// Runs in the initialiser of sdl_, so the log level is set before SdlLibraries is constructed.
SdlLibraries::Mode LibrariesFor(EngineHost::Mode mode, bool verbose) {
    // SDL keeps all but its gravest messages to itself unless asked.
    if (verbose) SDL_LogSetAllPriority(SDL_LOG_PRIORITY_INFO);
    return mode == EngineHost::Mode::Window ? SdlLibraries::Mode::Window
                                            : SdlLibraries::Mode::Headless;
}

}  // namespace

EngineHost::EngineHost(Mode mode, int width, int height, bool verbose,
                       const PlatformFactory& windowPlatform)
    : mode_(mode), sdl_(LibrariesFor(mode, verbose)) {
    scene_.SetLogger(logger_);
    assets_ = AssetFolder::Locate();
    if (!assets_) logger_.Warning("no asset folder: set SLIDEFALL_ASSETS; drawing without images");

    SDL_Renderer* renderer = nullptr;
    if (mode == Mode::Window) {
        if (sdl_.Ok()) window_ = std::make_unique<GameWindow>("Slidefall", width, height);
        if (window_ != nullptr && window_->Ok()) renderer = window_->Renderer();
        // The platform services are made even without a window, from a null pointer, because
        // Platform() returns a reference.
        SDL_Window* window = window_ ? window_->Window() : nullptr;
        platform_ =
            windowPlatform ? windowPlatform(window) : std::make_unique<SdlPlatformServices>(window);
        if (renderer != nullptr) {
            // Opening a sound device can take a good part of a second: not before the first frame.
            auto deferred = std::make_unique<DeferredAudioBackend>(
                [this, verbose]() -> std::unique_ptr<AudioBackend> {
                    if (auto mixer = MixerAudioBackend::Open(Assets(), missing_, logger_, !verbose))
                        return mixer;
                    return std::make_unique<NullAudioBackend>(0.0, Assets(), &missing_);
                });
            // audio_ owns the backend; this plain pointer is kept so that the hook after the first
            // present can call Open on it.
            deferredAudio_ = deferred.get();
            audio_ = std::move(deferred);
        }
    } else {
        offscreen_ = std::make_unique<OffscreenTarget>(width, height);
        renderer = offscreen_->Renderer();
        platform_ = std::make_unique<HeadlessPlatformServices>(width, height);
    }
    // Covers headless runs and a window without a renderer: Audio() and the pause listener below
    // dereference audio_.
    if (audio_ == nullptr) audio_ = std::make_unique<NullAudioBackend>(0.0, Assets(), &missing_);
    lifecycle_.AddListener([this](bool paused) { audio_->SetApplicationPaused(paused); });

    ok_ = sdl_.Ok() && renderer != nullptr;
    if (ok_) {
        renderer_ = std::make_unique<SceneRenderer>(renderer, Assets(), missing_);
        scene_.SetTextMetrics(renderer_.get());
    }
}

// Defined here because the unique_ptr members need the full types that the header only declares.
EngineHost::~EngineHost() = default;

std::string EngineHost::StartError() const {
    if (!sdl_.Error().empty()) return sdl_.Error();
    const char* error = SDL_GetError();
    return error != nullptr && *error != '\0' ? error : "unknown error";
}

SDL_Window* EngineHost::Window() const {
    return window_ ? window_->Window() : nullptr;
}

void EngineHost::Run(long frames, std::function<bool()> afterFirstFrame) {
    if (!ok_) return;
    if (mode_ == Mode::Headless) {
        HeadlessRunner runner(loop_, *audio_);
        // Stepping one frame at a time lets a RequestQuit made during a frame stop the loop before
        // the next one.
        for (long frame = 0; frame < frames && !quitRequested_; ++frame) runner.Step(1);
        return;
    }
    MakeWindowRunner(std::move(afterFirstFrame))->Run(scene_.Root(), frames);
}

// The callbacks capture this, so the runner must not outlive the host.
std::unique_ptr<WindowRunner> EngineHost::MakeWindowRunner(std::function<bool()> afterFirstFrame) {
    if (!ok_ || mode_ != Mode::Window) return nullptr;
    auto runner = std::make_unique<WindowRunner>(loop_, *audio_, *window_, *renderer_, lifecycle_);
    runner->SetEventSink([this](const SDL_Event& event) {
        keys_.HandleEvent(event);
        // sink_ is looked up per event, so SetEventSink also works after the runner was made.
        if (sink_) sink_(event);
    });
    // The caller's hook first: it marks the moment the frame is on the screen, and a run that
    // stops there has no use for a sound device.
    runner->SetAfterFirstPresent([this, afterFirstFrame = std::move(afterFirstFrame)] {
        const bool goOn = !afterFirstFrame || afterFirstFrame();
        if (goOn && deferredAudio_ != nullptr) deferredAudio_->Open();
        return goOn;
    });
    return runner;
}

void EngineHost::RequestQuit() {
    // The headless loop reads this flag; a window run is ended by the SDL_QUIT event below.
    quitRequested_ = true;
    if (mode_ != Mode::Window) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

bool EngineHost::SaveScreenshot(const std::string& file) {
    if (!ok_) return false;
    // Drawn afresh and read back with no present in between, since a present may discard the drawn
    // pixels.
    renderer_->Render(scene_.Root());
    return mode_ == Mode::Headless ? offscreen_->SavePng(file) : window_->SavePng(file);
}

}  // namespace slidefall
