/*
 * Chooses the touch source by whether the host has a window, builds the manager on it and hooks
 * the manager into the frame loop. The destructor undoes both connections before the members they
 * point to are destroyed.
 */
#include "input/TouchInput.h"

#include "engine/EngineHost.h"

namespace slidefall {

TouchInput::TouchInput(EngineHost& host) : host_(host) {
    TouchSource* source = nullptr;
    if (host.Window() != nullptr) {
        window_ = std::make_unique<SdlTouchSource>(host.Window());
        source = window_.get();
        host.SetEventSink([this](const SDL_Event& event) { window_->HandleEvent(event); });
    } else {
        synthetic_ = std::make_unique<SyntheticTouchSource>();
        source = synthetic_.get();
    }
    manager_ = std::make_unique<TouchManager>(host.GetScene(), *source, host.Platform());
    host.Loop().AddHook(FrameStage::Touch, *manager_);
}

TouchInput::~TouchInput() {
    host_.Loop().RemoveHook(*manager_);
    // The sink captured this and would otherwise call into a destroyed source.
    if (window_) host_.SetEventSink(nullptr);
}

}  // namespace slidefall
