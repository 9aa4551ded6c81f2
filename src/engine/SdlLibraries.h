#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace slidefall {

// SDL, SDL_image and SDL_ttf for as long as this object lives. Headless runs start no video
// subsystem at all: they draw with the software renderer into memory.
// Whether SDL chose a video driver that shows nothing (its offscreen and dummy drivers, which it
// falls back to without a display) although requested, the SDL_VIDEODRIVER value (null when
// unset), did not ask for it. A window on such a driver would run invisibly forever.
bool IsUnaskedInvisibleDriver(std::string_view driver, const char* requested);

// A message box with an OK button, for messages that come before any window. Does nothing where
// no display exists.
void ShowMessageBox(const std::string& title, const std::string& message);

class SdlLibraries {
public:
    enum class Mode { Headless, Window };

    explicit SdlLibraries(Mode mode);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    // False (with SDL's error logged) when something could not start.
    bool Ok() const { return ok_; }
    // Why the libraries could not start, when they could not.
    const std::string& Error() const { return error_; }

private:
    std::uint32_t subsystems_;
    bool ok_ = false;
    bool ttf_ = false;
    std::string error_;
};

}  // namespace slidefall
