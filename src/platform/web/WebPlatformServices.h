#pragma once

#include "engine/SdlPlatformServices.h"
#include "platform/web/SafeInsets.h"

namespace slidefall {

// The platform in a browser page: SDL's view of the canvas, with the safe area that the page's
// CSS reports (env(safe-area-inset-*), kept up to date by web/shell.js), and web pages opened in a
// new tab.
class WebPlatformServices final : public PlatformServices {
public:
    explicit WebPlatformServices(SDL_Window* window) : sdl_(window) {}

    ScreenInfo Screen() const override;
    std::string SystemLanguage() const override { return sdl_.SystemLanguage(); }
    bool OpenUrl(const std::string& url) override;
    void Vibrate(int milliseconds, int amplitude) override {
        sdl_.Vibrate(milliseconds, amplitude);
    }

private:
    SdlPlatformServices sdl_;
};

}  // namespace slidefall
