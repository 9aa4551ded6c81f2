/*
 * Adds the page's knowledge to what SDL reports: Screen keeps SDL's pixel sizes but replaces the
 * safe area with one computed from the CSS insets, and OpenUrl sends web addresses to the page and
 * the rest to SDL.
 */
#include "platform/web/WebPlatformServices.h"

#include <emscripten.h>

namespace slidefall {

namespace {

EM_JS(double, slidefall_safe_inset, (int side), { return Module.slidefallSafeInset(side); });

EM_JS(double, slidefall_pixel_ratio, (), { return window.devicePixelRatio || 1; });

EM_JS(int, slidefall_open_tab, (const char* url),
      { return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0; });

}  // namespace

ScreenInfo WebPlatformServices::Screen() const {
    ScreenInfo screen = sdl_.Screen();
    // The side numbers follow the field order of SafeInsets: 0 top, 1 right, 2 bottom, 3 left.
    const SafeInsets insets{
        static_cast<float>(slidefall_safe_inset(0)), static_cast<float>(slidefall_safe_inset(1)),
        static_cast<float>(slidefall_safe_inset(2)), static_cast<float>(slidefall_safe_inset(3))};
    screen.safeArea = SafeAreaOf(screen.pixelWidth, screen.pixelHeight,
                                 static_cast<float>(slidefall_pixel_ratio()), insets);
    return screen;
}

bool WebPlatformServices::OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) return sdl_.OpenUrl(url);  // refuses and logs as on the desktop
    return slidefall_open_tab(url.c_str()) != 0;
}

}  // namespace slidefall
