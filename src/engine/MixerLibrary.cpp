/*
 * Fills the table of SDL_mixer functions through which the audio back end makes its calls.
 * Depending on the platform, Load takes the addresses of linked functions or opens the shared
 * library and looks each one up by name. A single missing symbol fails the whole load.
 */
#include "engine/MixerLibrary.h"

#include <SDL.h>

namespace slidefall {

#if defined(__ANDROID__)
const char* const MixerLibrary::kFileName = "libSDL2_mixer.so";
#else
const char* const MixerLibrary::kFileName = "libSDL2_mixer-2.0.so.0";
#endif

#if defined(__EMSCRIPTEN__)

std::optional<MixerLibrary> MixerLibrary::Load(const char*, std::string&) {
    MixerLibrary library;
#define SLIDEFALL_MIXER_LINKED(name) library.name = &::Mix_##name;
    SLIDEFALL_MIXER_FUNCTIONS(SLIDEFALL_MIXER_LINKED)
#undef SLIDEFALL_MIXER_LINKED
    return library;
}

#else

namespace {

// Points `function` at `symbol` of the open library; false when the library lacks it.
template <typename Function>
bool Resolve(void* handle, const char* symbol, Function& function, std::string& error) {
    // Function is deduced from the table's field, so each address is cast to that function's own
    // signature.
    function = reinterpret_cast<Function>(SDL_LoadFunction(handle, symbol));
    if (function == nullptr) error = SDL_GetError();
    return function != nullptr;
}

}  // namespace

std::optional<MixerLibrary> MixerLibrary::Load(const char* fileName, std::string& error) {
    void* handle = SDL_LoadObject(fileName);
    if (handle == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    MixerLibrary library;
// For Init this looks up "Mix_Init" and stores it in library.Init.
#define SLIDEFALL_MIXER_LOADED(name)                           \
    if (!Resolve(handle, "Mix_" #name, library.name, error)) { \
        SDL_UnloadObject(handle); /* nothing of it has run */  \
        return std::nullopt;                                   \
    }
    SLIDEFALL_MIXER_FUNCTIONS(SLIDEFALL_MIXER_LOADED)
#undef SLIDEFALL_MIXER_LOADED
    return library;
}

#endif

}  // namespace slidefall
