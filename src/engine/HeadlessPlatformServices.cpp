/*
 * Stands in for a real device: it reports the screen and language it was given, and records
 * requests instead of carrying them out.
 */
#include "engine/HeadlessPlatformServices.h"

#include <SDL.h>

namespace slidefall {

HeadlessPlatformServices::HeadlessPlatformServices(int pixelWidth, int pixelHeight, float density,
                                                   std::string language)
    : language_(std::move(language)) {
    screen_.pixelWidth = pixelWidth;
    screen_.pixelHeight = pixelHeight;
    screen_.density = density;
    // The safe area starts as the whole screen, without insets; SetScreen can replace it.
    screen_.safeArea = {0.0f, 0.0f, static_cast<float>(pixelWidth),
                        static_cast<float>(pixelHeight)};
}

bool HeadlessPlatformServices::OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "not a web page, not opened: %s", url.c_str());
        return false;
    }
    // Refused addresses returned above, so OpenedUrls lists only accepted ones, repeats included.
    openedUrls_.push_back(url);
    return true;
}

void HeadlessPlatformServices::Vibrate(int, int) {
    ++vibrationCount_;
}

}  // namespace slidefall
