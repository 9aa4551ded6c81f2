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
};

}  // namespace slidefall
