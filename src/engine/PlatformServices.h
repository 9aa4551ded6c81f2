#pragma once

#include <string>

namespace slidefall {

// The part of the screen free of notches and rounded corners, in pixels from the top left.
struct SafeArea {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct ScreenInfo {
    int pixelWidth = 0;
    int pixelHeight = 0;
    // Dots per inch; 0 when the platform does not know.
    float density = 0.0f;
    SafeArea safeArea;
};

// What the game asks of the device beyond drawing, input and sound.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    virtual ScreenInfo Screen() const = 0;
    // The user's preferred language as a lower-case ISO 639 code ("en", "zh"); "en" when unknown.
    virtual std::string SystemLanguage() const = 0;
    // Opens an http or https page in the system browser; false (logged) for anything else or when
    // the system cannot open it.
    virtual bool OpenUrl(const std::string& url) = 0;
    // The vibration hook: the game calls it, and no platform vibrates for now.
    virtual void Vibrate(int milliseconds, int amplitude) = 0;
};

// Only web pages may be handed to the system browser: a setting cannot open a local file or start
// another program through some other scheme.
bool IsWebUrl(const std::string& url);

}  // namespace slidefall
