#pragma once

#include <string>

namespace slidefall {

// Music and sound, requested by name (the name is also the clip's resource name). The game screen
// and the dialogs call this; the player-facing switches and volumes live in the implementation.
class ManagerAudio {
public:
    virtual ~ManagerAudio() = default;

    // Prepares the players and loads or creates the stored audio settings.
    virtual void InitData() = 0;
    // Looped music. A volume of 0 or below means the current music volume.
    virtual void PlayMusic(const std::string& bgmPath, float volume) = 0;
    // One sound. A volume of 0 or below means the current sound volume.
    virtual void PlaySound(const std::string& soundPath, float volume) = 0;
    virtual void PauseBgm() = 0;
    virtual void ResumeBgm() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetSoundVolume(float volume) = 0;

    // The player's switches. isInit: set up at first run, not a choice the player made.
    virtual void SetMusicOn(bool isInit) = 0;
    virtual void SetMusicOff() = 0;
    virtual bool GetMusicEnabled() const = 0;
    virtual void SetSoundOn(bool isInit) = 0;
    virtual void SetSoundOff() = 0;
    virtual bool GetSoundEnabled() const = 0;
};

}  // namespace slidefall
