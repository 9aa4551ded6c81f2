#include "engine/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace slidefall {

SdlLibraries::SdlLibraries(Mode mode)
    : subsystems_(mode == Mode::Window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS) {
    // Sharp on high-density Windows screens too (other systems ask per window).
    if (mode == Mode::Window) SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(subsystems_) != 0) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "SDL: %s", SDL_GetError());
        subsystems_ = 0;
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    ttf_ = TTF_Init() == 0;
    if (!ttf_) SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "SDL_ttf: %s", TTF_GetError());
    ok_ = ttf_;
}

SdlLibraries::~SdlLibraries() {
    if (ttf_) TTF_Quit();
    if (subsystems_ != 0) {
        IMG_Quit();
        SDL_QuitSubSystem(subsystems_);
    }
}

}  // namespace slidefall
