#pragma once

#include <memory>

#include "engine/SdlTouchSource.h"
#include "input/SyntheticTouchSource.h"
#include "input/TouchManager.h"

namespace slidefall {

class EngineHost;

// The game's touch input on an engine host: the window's touches and mouse (or, headless, a source
// fed by hand) tracked by one touch manager at the frame loop's touch stage. Make it after the host
// and let it go before the host.
class TouchInput {
public:
    explicit TouchInput(EngineHost& host);
    ~TouchInput();
    TouchInput(const TouchInput&) = delete;
    TouchInput& operator=(const TouchInput&) = delete;

    TouchManager& Manager() { return *manager_; }
    // The hand-fed source of a headless host, through which a harness touches the game; null with
    // a window.
    SyntheticTouchSource* Synthetic() { return synthetic_.get(); }

private:
    EngineHost& host_;
    std::unique_ptr<SdlTouchSource> window_;
    std::unique_ptr<SyntheticTouchSource> synthetic_;
    std::unique_ptr<TouchManager> manager_;
};

}  // namespace slidefall
