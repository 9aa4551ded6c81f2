/*
 * Plays one music track and overlapping sounds on recycled players, and keeps the switches and
 * volumes in the local store. A player is owned by either the used or the idle list; the music
 * pointer and the list of playing sounds only refer to players in the used list, so both must let
 * go of a player before it is handed back. Sounds return through CheckPlayEnd, while music returns
 * only when another track replaces it. InitData should run before playback, so that stored
 * settings apply.
 */
#include "manager/BackendManagerAudio.h"

#include <algorithm>

#include "engine/Node.h"
#include "models/AFData.h"
#include "store/ManagerLocalData.h"

namespace slidefall {

BackendManagerAudio::BackendManagerAudio(AudioBackend& backend, ManagerLocalData& localData,
                                         AFData& afData)
    : backend_(backend), localData_(localData), afData_(afData) {
    // Room for every player the recycling can hold, so finishing a sound never allocates.
    _unusedAudioSources.reserve(kMaxIdlePlayers + 1);
    _usedAudioSources.reserve(32);
    _playingSounds.reserve(32);
}

BackendManagerAudio::~BackendManagerAudio() = default;

void BackendManagerAudio::InitData() {
    // The music switch stands for the whole set: once it is stored, all four values are read and
    // nothing is written. Any switch text other than "off" counts as on, and volumes are forced
    // into 0 to 1.
    if (localData_.HaveData(kMusicOnOffKey)) {
        _musicEnabled = localData_.GetStringData(kMusicOnOffKey) == "off" ? "off" : "on";
        _musicVolume = std::clamp(localData_.GetFloatData(kMusicVolumeKey), 0.0f, 1.0f);
        _soundEnabled = localData_.GetStringData(kSoundOnOffKey) == "off" ? "off" : "on";
        _soundVolume = std::clamp(localData_.GetFloatData(kSoundVolumeKey), 0.0f, 1.0f);
        return;
    }
    // Without stored settings the defaults are written out, so the next start takes the branch
    // above. Passing true keeps this from counting as a player's click on the audio settings.
    SetMusicOn(true);
    SetSoundOn(true);
    SetMusicVolume(_musicVolume);
    SetSoundVolume(_soundVolume);
}

void BackendManagerAudio::WatchOn(Node& carrier) {
    carrier.AddComponent<SoundEndWatcher>(*this);
}

// Takes the player that has been idle longest, or creates one when none is idle. The returned
// reference survives later changes to the lists, because they move the owning pointers and not the
// player itself.
AudioPlayer& BackendManagerAudio::UnusedToUsed() {
    std::unique_ptr<AudioPlayer> player;
    if (_unusedAudioSources.empty()) {
        player = backend_.CreatePlayer();
    } else {
        player = std::move(_unusedAudioSources.front());
        _unusedAudioSources.erase(_unusedAudioSources.begin());
    }
    AudioPlayer& ref = *player;
    _usedAudioSources.push_back(std::move(player));
    return ref;
}

void BackendManagerAudio::UsedToUnused(AudioPlayer* audioSource) {
    if (audioSource == nullptr) return;
    const auto used = std::find_if(_usedAudioSources.begin(), _usedAudioSources.end(),
                                   [&](const auto& p) { return p.get() == audioSource; });
    if (used == _usedAudioSources.end()) return;  // already idle
    std::unique_ptr<AudioPlayer> player = std::move(*used);
    _usedAudioSources.erase(used);
    // With 6 idle players this one becomes the seventh; with 7 it is not kept, so a burst of
    // sounds does not leave its players behind for good.
    if (_unusedAudioSources.size() < kMaxIdlePlayers) {
        _unusedAudioSources.push_back(std::move(player));
    }
    // Otherwise the player is destroyed here.
}

void BackendManagerAudio::PlaySound(const std::string& soundPath, float volume) {
    if (!GetSoundEnabled()) return;
    // Players that finished since the last frame's check are free again before a new one is made.
    CheckPlayEnd();
    AudioPlayer& player = UnusedToUsed();
    // The first use of a path loads its clip; later ones share the cached clip, which is never
    // dropped while this object lives.
    auto clip = _audioClips.find(soundPath);
    if (clip == _audioClips.end()) {
        clip = _audioClips.emplace(soundPath, backend_.LoadClip(soundPath)).first;
    }
    player.SetClip(clip->second);
    player.SetLoop(false);
    // Zero or a negative volume selects the stored setting rather than silence: with a setting of
    // 0.4, passing 0 plays at 0.4 and passing 0.8 plays at 0.8.
    player.SetVolume(volume > 0.0f ? volume : _soundVolume);
    player.SetMute(false);
    player.Play();
    _playingSounds.push_back(&player);
}

void BackendManagerAudio::CheckPlayEnd() {
    // The index moves on only past a player that is still sounding; after an erase the next entry
    // has slid into the same position.
    for (std::size_t i = 0; i < _playingSounds.size();) {
        AudioPlayer* player = _playingSounds[i];
        if (player->IsPlaying()) {
            ++i;
            continue;
        }
        // The entry goes first because UsedToUnused may destroy the player, which would leave a
        // dangling pointer in the list.
        _playingSounds.erase(_playingSounds.begin() + static_cast<std::ptrdiff_t>(i));
        UsedToUnused(player);
    }
}

void BackendManagerAudio::PlayMusic(const std::string& bgmPath, float volume) {
    // A second call replaces the music rather than letting two tracks play over each other.
    if (_musicAudioSource != nullptr) {
        AudioPlayer* previous = _musicAudioSource;
        // Cleared before the player is handed back, since it may be destroyed there or reused for
        // a sound.
        _musicAudioSource = nullptr;
        previous->Stop();
        UsedToUnused(previous);
    }
    AudioPlayer& player = UnusedToUsed();
    _musicAudioSource = &player;
    player.SetClip(backend_.LoadClip(bgmPath));
    player.SetLoop(true);
    player.SetVolume(volume > 0.0f ? volume : _musicVolume);
    player.SetMute(false);
    player.Play();
    // With music switched off the track is still loaded and assigned, then held muted and paused,
    // so that SetMusicOn only has to unmute and play it.
    if (!GetMusicEnabled()) {
        player.SetMute(true);
        player.Pause();
    }
}

void BackendManagerAudio::PauseBgm() {
    if (_musicAudioSource != nullptr && _musicAudioSource->IsPlaying()) _musicAudioSource->Pause();
}

void BackendManagerAudio::ResumeBgm() {
    if (_musicAudioSource != nullptr && !_musicAudioSource->IsPlaying()) _musicAudioSource->Play();
}

void BackendManagerAudio::SetMusicOn(bool isInit) {
    _musicEnabled = "on";
    StoreSetting(kMusicOnOffKey, _musicEnabled);
    if (_musicAudioSource != nullptr) {
        _musicAudioSource->SetMute(false);
        _musicAudioSource->Play();
    }
    if (!isInit) sendAudioClickAF();
}

void BackendManagerAudio::SetMusicOff() {
    _musicEnabled = "off";
    StoreSetting(kMusicOnOffKey, _musicEnabled);
    if (_musicAudioSource != nullptr) {
        _musicAudioSource->SetMute(true);
        _musicAudioSource->Pause();
    }
    sendAudioClickAF();
}

void BackendManagerAudio::SetSoundOn(bool isInit) {
    _soundEnabled = "on";
    StoreSetting(kSoundOnOffKey, _soundEnabled);
    if (!isInit) sendAudioClickAF();
}

void BackendManagerAudio::SetSoundOff() {
    _soundEnabled = "off";
    StoreSetting(kSoundOnOffKey, _soundEnabled);
    sendAudioClickAF();
}

void BackendManagerAudio::SetMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_musicAudioSource != nullptr && _musicAudioSource->IsPlaying()) {
        _musicAudioSource->SetVolume(_musicVolume);
    }
    StoreSetting(kMusicVolumeKey, _musicVolume);
}

void BackendManagerAudio::SetSoundVolume(float volume) {
    _soundVolume = std::clamp(volume, 0.0f, 1.0f);
    StoreSetting(kSoundVolumeKey, _soundVolume);
}

void BackendManagerAudio::sendAudioClickAF() {
    // The store is saved only when RaiseAFFlag returns true.
    if (RaiseAFFlag(afData_, &AFData::setting_sound, localData_)) localData_.SaveData();
}

void BackendManagerAudio::StoreSetting(const char* key, const std::string& value) {
    localData_.SetStringData(key, value);
    localData_.SaveData();
}

void BackendManagerAudio::StoreSetting(const char* key, float value) {
    localData_.SetFloatData(key, value);
    localData_.SaveData();
}

}  // namespace slidefall
