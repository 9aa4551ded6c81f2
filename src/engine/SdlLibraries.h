#pragma once

#include <cstdint>

namespace slidefall {

// SDL, SDL_image and SDL_ttf for as long as this object lives. Headless runs start no video
// subsystem at all: they draw with the software renderer into memory.
class SdlLibraries {
public:
    enum class Mode { Headless, Window };

    explicit SdlLibraries(Mode mode);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    // False (with SDL's error logged) when something could not start.
    bool Ok() const { return ok_; }

private:
    std::uint32_t subsystems_;
    bool ok_ = false;
    bool ttf_ = false;
};

}  // namespace slidefall
