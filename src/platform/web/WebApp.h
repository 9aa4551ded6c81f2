#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/AppAds.h"
#include "app/AppOptions.h"
#include "app/AppScenes.h"
#include "app/AppStore.h"
#include "engine/EngineHost.h"
#include "input/TouchInput.h"
#include "services/MainThreadTask.h"

namespace slidefall {

class WindowRunner;

// The last frames' times in milliseconds: the page's own counter, read through the debug hook.
class FrameTimes {
public:
    static constexpr std::size_t kKept = 1200;

    void Add(double milliseconds);
    std::size_t Count() const { return count_; }
    // The fraction-quantile (0.5, 0.99) of the frames kept; 0 before the first frame.
    double Quantile(double fraction) const;

private:
    std::array<double, kKept> times_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
};

// The game in a browser page: the engine host on the page's canvas with the page's safe area,
// touches and the mouse as fingers, the player's store in the browser's database, the same scenes
// as the desktop, and one pass of the window loop (the desktop's fixed steps of 1/60 s) per
// animation frame. While the page is hidden the app is in the background: nothing runs.
class WebApp {
public:
    explicit WebApp(const AppOptions& options);
    ~WebApp();

    // An error message when the page cannot run the game, empty otherwise.
    const std::string& Error() const { return error_; }

    // One animation frame; false once the page closed the window.
    bool Frame();
    // The page is being hidden or closed: everything the player has done is kept, as the
    // desktop keeps it on quitting (no frame runs while the page is hidden).
    void SaveNow();

    // For the page's debug hook (shell.js): the board, the score and where each block stands on the
    // page, and the frame counter's figures, as JSON.
    const char* Report();
    const char* FrameReport();

private:
    EngineHost host_;
    TouchInput touch_;
    MainThreadTask tasks_;
    std::unique_ptr<AppStore> store_;
    std::unique_ptr<AppAds> ads_;
    std::unique_ptr<AppScenes> scenes_;
    std::unique_ptr<WindowRunner> runner_;
    // How long each frame's work took, and the time from one frame to the next as the player sees
    // it (the browser's drawing included); time in the background is not counted.
    FrameTimes work_;
    FrameTimes intervals_;
    double lastFrameMs_ = 0.0;
    double firstFrameMs_ = 0.0;
    double gameReadyMs_ = 0.0;
    std::string error_;
    std::string report_;
};

}  // namespace slidefall
