#include "engine/MixerLibrary.h"

#include <SDL.h>

namespace slidefall {

#if defined(__ANDROID__)
const char* const MixerLibrary::kFileName = "libSDL2_mixer.so";
#else
const char* const MixerLibrary::kFileName = "libSDL2_mixer-2.0.so.0";
#endif

#if defined(__EMSCRIPTEN__)

std::shared_ptr<const MixerLibrary> MixerLibrary::Load(const char*, std::string&) {
    std::shared_ptr<MixerLibrary> library(new MixerLibrary());
#define SLIDEFALL_MIXER_LINKED(name) library->name = &::Mix_##name;
    SLIDEFALL_MIXER_FUNCTIONS(SLIDEFALL_MIXER_LINKED)
#undef SLIDEFALL_MIXER_LINKED
    return library;
}

MixerLibrary::~MixerLibrary() = default;

#else

namespace {

// Points `function` at `symbol` of the open library; false when the library lacks it.
template <typename Function>
bool Resolve(void* handle, const char* symbol, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(handle, symbol));
    if (function == nullptr) error = SDL_GetError();
    return function != nullptr;
}

}  // namespace

std::shared_ptr<const MixerLibrary> MixerLibrary::Load(const char* fileName, std::string& error) {
    std::shared_ptr<MixerLibrary> library(new MixerLibrary());
    library->handle_ = SDL_LoadObject(fileName);
    if (library->handle_ == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
#define SLIDEFALL_MIXER_LOADED(name) \
    if (!Resolve(library->handle_, "Mix_" #name, library->name, error)) return nullptr;
    SLIDEFALL_MIXER_FUNCTIONS(SLIDEFALL_MIXER_LOADED)
#undef SLIDEFALL_MIXER_LOADED
    return library;
}

MixerLibrary::~MixerLibrary() {
    if (handle_ != nullptr) SDL_UnloadObject(handle_);
}

#endif

}  // namespace slidefall
