#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/Component.h"
#include "manager/ManagerAudio.h"

namespace slidefall {

struct AFData;
class ManagerLocalData;
class Node;

inline constexpr const char* kMusicOnOffKey = "MUSIC_ON_OFF";
inline constexpr const char* kSoundOnOffKey = "SOUND_ON_OFF";
inline constexpr const char* kMusicVolumeKey = "MUSIC_VOLUME";
inline constexpr const char* kSoundVolumeKey = "SOUND_VOLUME";

// Music and sounds on the engine's audio backend. The switches and volumes live in the store, each
// write flushed at once so a setting survives a crash. Sound players are recycled: a finished one
// goes back to the idle list, which keeps at most kMaxIdlePlayers. Sound clips are loaded once and
// cached by name.
class BackendManagerAudio final : public ManagerAudio {
public:
    static constexpr std::size_t kMaxIdlePlayers = 7;

    BackendManagerAudio(AudioBackend& backend, ManagerLocalData& localData, AFData& afData);
    ~BackendManagerAudio() override;

    void InitData() override;
    // Adds the per-frame check that hands finished sound players back, on the game screen's node.
    void WatchOn(Node& carrier);

    void PlayMusic(const std::string& bgmPath, float volume) override;
    void PlaySound(const std::string& soundPath, float volume) override;
    void PauseBgm() override;
    void ResumeBgm() override;
    void SetMusicVolume(float volume) override;
    void SetSoundVolume(float volume) override;
    void SetMusicOn(bool isInit) override;
    void SetMusicOff() override;
    bool GetMusicEnabled() const override { return _musicEnabled == "on"; }
    void SetSoundOn(bool isInit) override;
    void SetSoundOff() override;
    bool GetSoundEnabled() const override { return _soundEnabled == "on"; }

    float MusicVolume() const { return _musicVolume; }
    float SoundVolume() const { return _soundVolume; }
    // Recycles every sound player that has stopped; called once a frame.
    void CheckPlayEnd();

    // Read by tests.
    std::size_t IdlePlayerCount() const { return _unusedAudioSources.size(); }
    std::size_t UsedPlayerCount() const { return _usedAudioSources.size(); }
    const AudioPlayer* MusicPlayer() const { return _musicAudioSource; }
    std::size_t CachedClipCount() const { return _audioClips.size(); }
    const AudioPlayer* LastSoundPlayer() const {
        return _playingSounds.empty() ? nullptr : _playingSounds.back();
    }

private:
    AudioPlayer& UnusedToUsed();
    void UsedToUnused(AudioPlayer* audioSource);
    void sendAudioClickAF();
    void StoreSetting(const char* key, const std::string& value);
    void StoreSetting(const char* key, float value);

    AudioBackend& backend_;
    ManagerLocalData& localData_;
    AFData& afData_;

    std::string _musicEnabled = "on";
    float _musicVolume = 1.0f;
    std::string _soundEnabled = "on";
    float _soundVolume = 1.0f;
    AudioPlayer* _musicAudioSource = nullptr;
    std::vector<std::unique_ptr<AudioPlayer>> _unusedAudioSources;
    std::vector<std::unique_ptr<AudioPlayer>> _usedAudioSources;
    // Sound players waiting for their clip to end; a subset of the used ones.
    std::vector<AudioPlayer*> _playingSounds;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _audioClips;
};

// Hands finished sound players back to the audio manager once a frame.
class SoundEndWatcher final : public ComponentOf<SoundEndWatcher> {
public:
    explicit SoundEndWatcher(BackendManagerAudio& audio) : audio_(&audio) {}

protected:
    void Update() override { audio_->CheckPlayEnd(); }

private:
    BackendManagerAudio* audio_;
};

}  // namespace slidefall
