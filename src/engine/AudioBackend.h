#pragma once

#include <memory>
#include <string>

namespace slidefall {

// A sound loaded by name. An empty clip stands for a missing resource and plays as nothing.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    virtual const std::string& Name() const = 0;
    virtual bool IsEmpty() const = 0;
};

// One voice: a clip with its loop flag, volume and mute. IsPlaying() is true from Play() until
// Pause(), Stop() or the end of a clip that does not loop.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Stops what was playing; null or an empty clip makes Play() play nothing.
    virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
    virtual const AudioClip* Clip() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual bool Loop() const = 0;
    // 0 to 1; values outside are clamped.
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    // A muted player keeps playing silently.
    virtual void SetMute(bool mute) = 0;
    virtual bool Mute() const = 0;

    // Starts the clip from the beginning, or goes on where Pause() left it.
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

// Where sounds come from and go to: SDL_mixer on a real device, or nothing at all for tests and
// headless runs. Clips and players may outlive the backend object.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The clip of a name under assets/Audio/; an empty clip when there is none (logged once).
    virtual std::shared_ptr<const AudioClip> LoadClip(const std::string& name) = 0;
    virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
    // Silences every player while the application is in the background, and lets the ones that
    // were playing go on when it returns. Players keep reporting that they play.
    virtual void SetApplicationPaused(bool paused) = 0;
    // Called once a frame with the real time that passed.
    virtual void Update(double unscaledSeconds) = 0;
};

}  // namespace slidefall
