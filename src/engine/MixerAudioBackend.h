#pragma once

#include <memory>
#include <string>

#include "engine/AudioBackend.h"
#include "engine/MixerLibrary.h"

namespace slidefall {

class AssetFolder;
class Logger;
class MissingAssetLog;

// Sound through SDL_mixer: each playing player holds one mixer channel; channels are added when
// all are busy. The device stays open while the backend, a clip or a player is alive.
class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the default audio device once; null when there is none, told in one line of `log`,
    // so the caller falls back to NullAudioBackend for good. With `quiet`, what SDL's and the
    // system's sound libraries print while looking for a device stays off the terminal.
    // SDL_mixer is loaded from `library` first; if that fails, it too is told in one line.
    static std::unique_ptr<MixerAudioBackend> Open(const AssetFolder* folder,
                                                   MissingAssetLog& missing, Logger& log,
                                                   bool quiet = true,
                                                   const char* library = MixerLibrary::kFileName);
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
