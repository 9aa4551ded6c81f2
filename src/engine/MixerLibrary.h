#pragma once

#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace slidefall {

// The SDL_mixer functions the mixer back end calls. On the desktop the library is opened when the
// audio device is, after the first frame, so the game's start does not wait for the mixer and the
// codecs it pulls in; the browser build links it and takes the functions' own addresses.
#define SLIDEFALL_MIXER_FUNCTIONS(X) \
    X(Init)                          \
    X(Quit)                          \
    X(OpenAudio)                     \
    X(CloseAudio)                    \
    X(QuerySpec)                     \
    X(AllocateChannels)              \
    X(LoadWAV_RW)                    \
    X(FreeChunk)                     \
    X(PlayChannelTimed)              \
    X(HaltChannel)                   \
    X(Playing)                       \
    X(Pause)                         \
    X(Resume)                        \
    X(Volume)

struct MixerLibrary {
#define SLIDEFALL_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    SLIDEFALL_MIXER_FUNCTIONS(SLIDEFALL_MIXER_POINTER)
#undef SLIDEFALL_MIXER_POINTER

    // The file the desktop build opens.
    static const char* const kFileName;

    // The library with every function resolved, or nothing with the reason in `error`. Once
    // loaded, the library stays for the life of the process, as a linked one would: what it and
    // its codecs keep in their globals must not vanish under them. `fileName` is not used where
    // the library is linked in.
    static std::optional<MixerLibrary> Load(const char* fileName, std::string& error);
};

}  // namespace slidefall
