#pragma once

#include "engine/PlatformServices.h"

struct SDL_Window;

namespace slidefall {

// The platform as SDL sees it through the game's window.
class SdlPlatformServices final : public PlatformServices {
public:
    explicit SdlPlatformServices(SDL_Window* window) : window_(window) {}

    // The window's drawable size in pixels (larger than its size in points on high-density
    // screens) and the density of its display. Desktop windows have no unsafe border, so the safe
    // area is the whole window.
    ScreenInfo Screen() const override;
    std::string SystemLanguage() const override;
    bool OpenUrl(const std::string& url) override;
    // No device vibrates yet; the hook is where a phone build will call its motor.
    void Vibrate(int, int) override {}

private:
    SDL_Window* window_;
};

// The language part of a locale name as SDL reports it ("zh" of "zh_CN"), lower case; "en" for an
// empty or unusable name.
std::string LanguageOfLocale(const char* locale);

}  // namespace slidefall
