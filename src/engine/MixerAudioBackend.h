#pragma once

#include <memory>
#include <string>

#include "engine/AudioBackend.h"

namespace slidefall {

class AssetFolder;
class MissingAssetLog;

// Sound through SDL_mixer: each playing player holds one mixer channel; channels are added when
// all are busy. The device stays open while the backend, a clip or a player is alive.
class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the default audio device; null (logged) when there is none, so the caller can fall
    // back to NullAudioBackend.
    static std::unique_ptr<MixerAudioBackend> Open(const AssetFolder* folder, MissingAssetLog& log);
    ~MixerAudioBackend() override;

    std::shared_ptr<const AudioClip> LoadClip(const std::string& name) override;
    std::unique_ptr<AudioPlayer> CreatePlayer() override;
    void SetApplicationPaused(bool paused) override;
    void Update(double) override {}  // the mixer runs on its own thread

    struct Device;

private:
    MixerAudioBackend(std::shared_ptr<Device> device, const AssetFolder* folder,
                      MissingAssetLog& log);

    std::shared_ptr<Device> device_;
    const AssetFolder* folder_;
    MissingAssetLog& log_;
};

}  // namespace slidefall
