/*
 * Runs the game inside a browser page and times its frames. The constructor builds in order of
 * need: host, data folder, store, advertising, scenes, then the window runner; an early return
 * leaves the runner null, which makes Frame return false. Frame drives one pass of the runner and
 * feeds two rings of timings, which FrameReport turns into quantiles. The scenes or their game may
 * not exist yet, so saving and reporting check for both.
 */
#include "platform/web/WebApp.h"

#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppStore.h"
#include "app/GameApp.h"
#include "engine/GameWindow.h"
#include "engine/WindowRunner.h"
#include "platform/web/WebDebugHook.h"
#include "platform/web/WebPlatformServices.h"

namespace slidefall {

namespace {

EM_JS(void, slidefall_page_event, (const char* name, double milliseconds),
      { Module.slidefallPageEvent(UTF8ToString(name), milliseconds); });

constexpr const char* kDataFolder = "/home/web_user/slidefall";

std::unique_ptr<PlatformServices> MakeWebPlatform(SDL_Window* window) {
    return std::make_unique<WebPlatformServices>(window);
}

}  // namespace

void FrameTimes::Add(double milliseconds) {
    times_[next_] = milliseconds;
    next_ = (next_ + 1) % kKept;
    count_ = std::min(count_ + 1, kKept);
}

double FrameTimes::Quantile(double fraction) const {
    if (count_ == 0) return 0.0;
    // Until the ring has wrapped, only the first count_ slots hold real times. Sorting a copy
    // keeps the ring's write order intact.
    std::vector<double> sorted(times_.begin(), times_.begin() + static_cast<long>(count_));
    std::sort(sorted.begin(), sorted.end());
    // Rounds to the nearest rank: with 4 times kept, 0.5 gives 0.5 * 3 + 0.5 = 2, the third
    // smallest.
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(count_ - 1) + 0.5);
    return sorted[std::min(index, count_ - 1)];
}

WebApp::WebApp(const AppOptions& options)
    // The page's CSS sizes the canvas; the window's own size is only where SDL starts.
    : host_(EngineHost::Mode::Window, GameWindow::kDefaultWidth, GameWindow::kDefaultHeight,
            /*verbose=*/false, MakeWebPlatform),
      touch_(host_),
      tasks_(host_.GetScene(), host_.Loop()) {
    if (!host_.Ok()) {
        error_ = "this browser could not start the game's canvas: " + host_.StartError();
        return;
    }
    // Files the game writes besides its store (the analytics lines) stay in the page's memory.
    std::error_code ignored;
    std::filesystem::create_directories(kDataFolder, ignored);
    store_ = std::make_unique<AppStore>(kDataFolder, host_.Log(), tasks_);
    ads_ = AppAds::Start(host_, touch_, tasks_, options, store_->LocalData(), error_);
    if (!ads_) return;
    scenes_ = std::make_unique<AppScenes>(host_, touch_, ads_->Global(), *store_, kDataFolder);
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    error_ = scenes_->Start(options, seed);
    runner_ = host_.MakeWindowRunner();
}

// Defined here because the header only forward-declares WindowRunner, and deleting it through
// unique_ptr needs the complete type.
WebApp::~WebApp() = default;

bool WebApp::Frame() {
    const double start = emscripten_get_now();
    if (!runner_ || !runner_->Frame(host_.GetScene().Root())) return false;
    const double end = emscripten_get_now();
    if (host_.Lifecycle().IsPaused()) {
        // Zero means there is no previous frame, so the first frame after a pause adds no interval
        // covering the hidden time.
        lastFrameMs_ = 0.0;
        return true;
    }
    work_.Add(end - start);
    // Measured from start to start: a frame that works 4 ms and comes every 16 ms adds 4 to work_
    // and 16 here.
    if (lastFrameMs_ > 0.0) intervals_.Add(start - lastFrameMs_);
    lastFrameMs_ = start;
    if (firstFrameMs_ == 0.0) {
        firstFrameMs_ = end;
        slidefall_page_event("first-frame", firstFrameMs_);
    }
    if (gameReadyMs_ == 0.0 && scenes_ && scenes_->Game() != nullptr) {
        gameReadyMs_ = end;
        slidefall_page_event("game", gameReadyMs_);
    }
    return true;
}

void WebApp::SaveNow() {
    if (GameApp* game = scenes_ ? scenes_->Game() : nullptr) game->SaveOnQuit();
}

const char* WebApp::Report() {
    GameApp* game = scenes_ ? scenes_->Game() : nullptr;
    // FrameReport writes to the same string, so a returned pointer holds only until the next call
    // of either method.
    report_ = game != nullptr ? BoardReport(game->Game(), touch_.Manager()) : "null";
    return report_.c_str();
}

const char* WebApp::FrameReport() {
    report_ = nlohmann::json{{"frames", work_.Count()},
                             {"work_p50_ms", work_.Quantile(0.50)},
                             {"work_p99_ms", work_.Quantile(0.99)},
                             {"interval_p50_ms", intervals_.Quantile(0.50)},
                             {"interval_p99_ms", intervals_.Quantile(0.99)},
                             {"first_frame_ms", firstFrameMs_},
                             {"game_ready_ms", gameReadyMs_}}
                  .dump();
    return report_.c_str();
}

}  // namespace slidefall
