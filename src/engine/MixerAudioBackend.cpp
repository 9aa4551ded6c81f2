/*
 * Plays clips through SDL_mixer channels. Open loads the library and opens the device, LoadClip
 * wraps a decoded chunk, and a player starts that chunk on whichever channel is free. Backend,
 * clips and players share one Device, which holds the function table, the owner of each channel
 * and the application pause, and which closes when the last of them lets go. A finished channel
 * may pass to another player, so a player checks the owner table before it touches its channel.
 */
#include "engine/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/AssetFolder.h"
#include "engine/Log.h"
#include "engine/MissingAssetLog.h"
#include "engine/MixerLibrary.h"
#include "engine/QuietStderr.h"

namespace slidefall {

namespace {

constexpr int kInitialChannels = 16;
constexpr int kMostChannels = 256;
// The game's shortest sound lasts some 20 ms.
constexpr int kShortestSoundMs = 10;

class MixerPlayer;

// Whether the sound, in the device's format, lasts less than the shortest real sound.
bool HoldsAlmostNothing(const MixerLibrary& mix, const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Without an open device there is no format to measure by, so the sound is kept.
    if (mix.QuerySpec(&frequency, &format, &channels) == 0) return false;
    // At 44100 Hz with two channels of 16 bits this is 44100 * 2 * 2 / 1000 = 176 bytes, so a
    // chunk under 1760 bytes counts as almost nothing.
    const long bytesPerMs =
        static_cast<long>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8) / 1000;
    return static_cast<long>(chunk.alen) < bytesPerMs * kShortestSoundMs;
}

}  // namespace

struct MixerAudioBackend::Device {
    explicit Device(const MixerLibrary& library) : mix(library) {}
    // Channels stop before the device closes, and the SDL audio subsystem that Open started ends
    // last.
    ~Device() {
        mix.HaltChannel(-1);
        mix.CloseAudio();
        mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const MixerLibrary mix;

    // Which player started what a channel plays; a finished channel may be taken by another.
    std::vector<MixerPlayer*> owners;
    bool applicationPaused = false;
};

namespace {

class MixerClip final : public AudioClip {
public:
    MixerClip(std::string name, Mix_Chunk* chunk, std::shared_ptr<MixerAudioBackend::Device> device)
        : name_(std::move(name)), chunk_(chunk), device_(std::move(device)) {}
    ~MixerClip() override {
        if (chunk_ != nullptr)
            device_->mix.FreeChunk(chunk_);  // halts the channels still playing it
    }
    const std::string& Name() const override { return name_; }
    bool IsEmpty() const override { return chunk_ == nullptr; }
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    std::string name_;
    Mix_Chunk* chunk_;
    // Keeps the mixer open until the destructor has freed the chunk.
    std::shared_ptr<MixerAudioBackend::Device> device_;
};

class MixerPlayer final : public AudioPlayer {
public:
    explicit MixerPlayer(std::shared_ptr<MixerAudioBackend::Device> device)
        : device_(std::move(device)) {}
    ~MixerPlayer() override { Stop(); }

    void SetClip(std::shared_ptr<const AudioClip> clip) override {
        // The channel must stop before clip_ changes, because dropping the old clip may free the
        // chunk being played. A clip of another back end fails the cast and leaves the player with
        // none.
        Stop();
        clip_ = std::dynamic_pointer_cast<const MixerClip>(std::move(clip));
    }
    const AudioClip* Clip() const override { return clip_.get(); }
    // Read when a sound starts; one already on a channel keeps its loop count.
    void SetLoop(bool loop) override { loop_ = loop; }
    bool Loop() const override { return loop_; }
    void SetVolume(float volume) override {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        ApplyVolume();
    }
    float Volume() const override { return volume_; }
    void SetMute(bool mute) override {
        mute_ = mute;
        ApplyVolume();
    }
    bool Mute() const override { return mute_; }

    void Play() override {
        // SDL_mixer counts a paused channel as playing, so this finds a sound held by Pause and
        // continues it where it stopped. In other cases Play starts the clip from the beginning.
        if (pausedByGame_ && OwnsChannel() && device_->mix.Playing(channel_)) {
            pausedByGame_ = false;
            // While the application is paused, clearing the flag is enough: SetApplicationPaused
            // resumes the channel later.
            if (!device_->applicationPaused) device_->mix.Resume(channel_);
            return;
        }
        Stop();
        if (clip_ == nullptr || clip_->IsEmpty()) return;
        const int channel = StartOnFreeChannel();
        if (channel < 0) return;
        channel_ = channel;
        device_->owners[static_cast<std::size_t>(channel)] = this;
        // A channel keeps the volume of its previous user, so it is set on every start, and only
        // after the owner entry, without which ApplyVolume does nothing.
        ApplyVolume();
        // A sound started during an application pause is held until the application resumes.
        if (device_->applicationPaused) device_->mix.Pause(channel_);
    }
    void Pause() override {
        if (!IsPlaying()) return;
        pausedByGame_ = true;
        device_->mix.Pause(channel_);
    }
    void Stop() override {
        // Clearing the entry matters for the destructor too: SetApplicationPaused follows these
        // pointers and must not meet a player that is gone. A channel since taken by another
        // player is left alone.
        if (OwnsChannel()) {
            device_->mix.HaltChannel(channel_);
            device_->owners[static_cast<std::size_t>(channel_)] = nullptr;
        }
        channel_ = -1;
        pausedByGame_ = false;
    }
    // Stays true during an application pause, which holds the channel without setting
    // pausedByGame_.
    bool IsPlaying() const override {
        return OwnsChannel() && !pausedByGame_ && device_->mix.Playing(channel_) != 0;
    }

    bool PausedByGame() const { return pausedByGame_; }

private:
    bool OwnsChannel() const {
        return channel_ >= 0 && static_cast<std::size_t>(channel_) < device_->owners.size() &&
               device_->owners[static_cast<std::size_t>(channel_)] == this;
    }

    void ApplyVolume() {
        if (!OwnsChannel()) return;
        // Adding 0.5 rounds to the nearest step of 128: a volume of 0.7 gives 89.6 + 0.5, cut to
        // 90.
        device_->mix.Volume(channel_,
                            mute_ ? 0 : static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5f));
    }

    int StartOnFreeChannel() {
        const int loops = loop_ ? -1 : 0;
        // The first -1 asks for any free channel, the last sets no time limit.
        int channel = device_->mix.PlayChannelTimed(-1, clip_->Chunk(), loops, -1);
        const int count = static_cast<int>(device_->owners.size());
        if (channel < 0 && count < kMostChannels) {
            // The 16 channels grow to 32, 64, 128 and at most 256. The owner table must grow with
            // them, because Play indexes it by the channel returned here.
            const int grown = device_->mix.AllocateChannels(std::min(count * 2, kMostChannels));
            device_->owners.resize(static_cast<std::size_t>(grown), nullptr);
            channel = device_->mix.PlayChannelTimed(-1, clip_->Chunk(), loops, -1);
        }
        if (channel < 0) SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "no free channel: %s", Mix_GetError());
        return channel;
    }

    std::shared_ptr<MixerAudioBackend::Device> device_;
    std::shared_ptr<const MixerClip> clip_;
    int channel_ = -1;
    bool pausedByGame_ = false;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
};

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const AssetFolder* folder,
                                                           MissingAssetLog& missing, Logger& log,
                                                           bool quiet, const char* library) {
    std::string reason;
    const std::optional<MixerLibrary> mix = MixerLibrary::Load(library, reason);
    if (!mix) {
        log.Warning("audio: cannot load SDL_mixer (" + reason + "); playing without sound");
        return nullptr;
    }
    std::optional<std::string> failure;
    {
        // This scope ends before the warnings below are logged, so they are not silenced along
        // with the libraries.
        const QuietStderr hush(quiet);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else {
            mix->Init(MIX_INIT_OGG | MIX_INIT_MP3);
            if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                // The text is copied before the clean-up calls, which could replace SDL's error
                // message.
                failure = Mix_GetError();
                mix->Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (failure) {
        if (failure->empty()) failure = "no reason given";
        log.Warning("audio: no device (" + *failure + "); playing without sound");
        return nullptr;
    }
    // From here on Device does the closing; the failure paths above undo their own steps.
    auto device = std::make_shared<Device>(*mix);
    device->owners.resize(static_cast<std::size_t>(mix->AllocateChannels(kInitialChannels)),
                          nullptr);
    return std::unique_ptr<MixerAudioBackend>(
        new MixerAudioBackend(std::move(device), folder, missing));
}

MixerAudioBackend::MixerAudioBackend(std::shared_ptr<Device> device, const AssetFolder* folder,
                                     MissingAssetLog& log)
    : device_(std::move(device)), folder_(folder), log_(log) {}

MixerAudioBackend::~MixerAudioBackend() = default;

// Never returns null: a missing, unreadable or nearly silent file is reported and gives an empty
// clip, which Play ignores.
std::shared_ptr<const AudioClip> MixerAudioBackend::LoadClip(const std::string& name) {
    Mix_Chunk* chunk = nullptr;
    const std::filesystem::path file =
        folder_ != nullptr ? folder_->AudioFile(name) : std::filesystem::path();
    if (file.empty()) {
        log_.Report("sound", name, "no file under Audio/");
    } else {
        // The 1 makes SDL_mixer close the file, also on failure. A file that cannot be opened
        // arrives as null and comes back as a null chunk.
        chunk = device_->mix.LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
        if (chunk == nullptr) {
            log_.Report("sound", name, file.string() + ": " + Mix_GetError());
        } else if (HoldsAlmostNothing(device_->mix, *chunk)) {
            // SDL takes a file cut short for the little it holds: a sound that is never heard.
            log_.Report("sound", name, file.string() + " holds almost no sound (cut short?)");
            device_->mix.FreeChunk(chunk);
            chunk = nullptr;
        }
    }
    return std::make_shared<MixerClip>(name, chunk, device_);
}

std::unique_ptr<AudioPlayer> MixerAudioBackend::CreatePlayer() {
    return std::make_unique<MixerPlayer>(device_);
}

void MixerAudioBackend::SetApplicationPaused(bool paused) {
    if (device_->applicationPaused == paused) return;
    device_->applicationPaused = paused;
    if (paused) {
        device_->mix.Pause(-1);
        return;
    }
    // Resuming all channels at once would also wake the sounds the game paused itself, so each
    // owner is asked.
    for (std::size_t channel = 0; channel < device_->owners.size(); ++channel) {
        MixerPlayer* owner = device_->owners[channel];
        if (owner != nullptr && !owner->PausedByGame())
            device_->mix.Resume(static_cast<int>(channel));
    }
}

}  // namespace slidefall
