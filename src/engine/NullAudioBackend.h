#pragma once

#include <memory>
#include <string>

#include "engine/AudioBackend.h"

namespace slidefall {

class AssetFolder;
class MissingAssetLog;

// Audio that makes no sound, for tests and headless runs. Players keep the same state as real ones
// and a one-shot clip ends after clipSeconds of Update() time (0: at the next Update), so code
// that waits for sounds to end behaves as on a device.
class NullAudioBackend final : public AudioBackend {
public:
    // With a folder, a name without a file under Audio/ gives an empty clip (logged once to log);
    // without one every name gives a clip.
    explicit NullAudioBackend(double clipSeconds = 0.0, const AssetFolder* folder = nullptr,
                              MissingAssetLog* log = nullptr);
    ~NullAudioBackend() override;

    std::shared_ptr<const AudioClip> LoadClip(const std::string& name) override;
    std::unique_ptr<AudioPlayer> CreatePlayer() override;
    void SetApplicationPaused(bool paused) override;
    void Update(double unscaledSeconds) override;

    // Players now alive.
    std::size_t PlayerCount() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    const AssetFolder* folder_;
    MissingAssetLog* log_;
};

}  // namespace slidefall
