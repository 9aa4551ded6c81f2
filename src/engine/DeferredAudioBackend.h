#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/AudioBackend.h"

namespace slidefall {

// An audio backend opened only when it is first needed, or when Open is called: opening a sound
// device can block for a good part of a second, which must not keep the first frame from the
// screen. Until then time passes for no one; nothing can play before a clip or a player is asked
// for, and asking opens the device.
class DeferredAudioBackend final : public AudioBackend {
public:
    // open makes the real backend; it is called once.
    explicit DeferredAudioBackend(std::function<std::unique_ptr<AudioBackend>()> open)
        : open_(std::move(open)) {}

    void Open();
    bool IsOpen() const { return backend_ != nullptr; }

    std::shared_ptr<const AudioClip> LoadClip(const std::string& name) override;
    std::unique_ptr<AudioPlayer> CreatePlayer() override;
    void SetApplicationPaused(bool paused) override;
    void Update(double unscaledSeconds) override;

private:
    std::function<std::unique_ptr<AudioBackend>()> open_;
    std::unique_ptr<AudioBackend> backend_;
    bool paused_ = false;
};

}  // namespace slidefall
