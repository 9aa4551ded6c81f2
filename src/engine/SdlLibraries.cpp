/*
 * Starts SDL, then SDL_image and SDL_ttf, in the constructor and shuts them down in the
 * destructor. The constructor stops at a failed SDL start or an invisible video driver and leaves
 * the reason in error_. What did start is remembered in subsystems_ and ttf_, from which the
 * destructor knows what to undo.
 */
#include "engine/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>

namespace slidefall {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    // The four-iterator form makes names of different lengths unequal. The casts matter because
    // tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Whether the comma-separated list of driver names holds the driver.
bool NamesDriver(std::string_view list, std::string_view driver) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        if (SameName(list.substr(0, comma), driver)) return true;
        // Without this stop, npos + 1 would wrap to 0, remove nothing and loop forever. For
        // "x11,dummy" the first pass tests "x11" and drops four characters, the second tests
        // "dummy" and ends here if it differs.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

bool IsUnaskedInvisibleDriver(std::string_view driver, const char* requested) {
    if (!SameName(driver, "offscreen") && !SameName(driver, "dummy")) return false;
    return requested == nullptr || !NamesDriver(requested, driver);
}

void ShowMessageBox(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr);
}

SdlLibraries::SdlLibraries(Mode mode)
    : subsystems_(mode == Mode::Window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS) {
    // Sharp on high-density Windows screens too (other systems ask per window).
    if (mode == Mode::Window) SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // The hint has to be set before this call, as SDL reads it while starting video.
    if (SDL_InitSubSystem(subsystems_) != 0) {
        error_ = SDL_GetError();
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "SDL: %s", error_.c_str());
        // Zero tells the destructor that there is no subsystem to quit.
        subsystems_ = 0;
        return;
    }
    const char* driver = mode == Mode::Window ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver != nullptr && IsUnaskedInvisibleDriver(driver, SDL_getenv("SDL_VIDEODRIVER"))) {
        error_ = std::string("SDL found no screen and fell back to its ") + driver +
                 " video driver, where a window is never seen";
        // subsystems_ stays set here, so the destructor still closes the video that did start.
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    ttf_ = TTF_Init() == 0;
    if (!ttf_) {
        error_ = TTF_GetError();
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "SDL_ttf: %s", error_.c_str());
    }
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
