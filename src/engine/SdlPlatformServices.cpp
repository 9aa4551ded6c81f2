/*
 * Answers the game's questions about screen, language and web pages through SDL calls. Where SDL
 * has no answer, the defaults of ScreenInfo or the language "en" stand in, so callers get no error
 * from those two; OpenUrl reports failure by returning false and logging.
 */
#include "engine/SdlPlatformServices.h"

#include <SDL.h>

#include <cctype>

namespace slidefall {

// Collects letters up to the first other character, so "zh_CN" gives "zh". Null, an empty name and
// the one-letter "C" fall outside two to three letters and give "en".
std::string LanguageOfLocale(const char* locale) {
    std::string language;
    for (const char* c = locale; c != nullptr && std::isalpha(static_cast<unsigned char>(*c));
         ++c) {
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    if (language.size() < 2 || language.size() > 3) return "en";
    return language;
}

ScreenInfo SdlPlatformServices::Screen() const {
    ScreenInfo screen;
    if (window_ == nullptr) return screen;
    SDL_GetWindowSizeInPixels(window_, &screen.pixelWidth, &screen.pixelHeight);
    float dpi = 0.0f;
    // On failure the density keeps its default.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0) {
        screen.density = dpi;
    }
    screen.safeArea = {0.0f, 0.0f, static_cast<float>(screen.pixelWidth),
                       static_cast<float>(screen.pixelHeight)};
    return screen;
}

std::string SdlPlatformServices::SystemLanguage() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // The first entry is the user's most preferred. Its text is copied here, before the array that
    // holds it is freed.
    std::string language = LanguageOfLocale(locales != nullptr ? locales[0].language : nullptr);
    SDL_free(locales);
    return language;
}

bool SdlPlatformServices::OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "not a web page, not opened: %s", url.c_str());
        return false;
    }
    // Success means that the system took the request, not that the page has loaded.
    if (SDL_OpenURL(url.c_str()) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "could not open %s: %s", url.c_str(),
                    SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace slidefall
