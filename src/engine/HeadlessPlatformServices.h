#pragma once

#include <string>
#include <vector>

#include "engine/PlatformServices.h"

namespace slidefall {

// The platform of headless runs and tests: a fixed screen and language, and a record of the pages
// and vibrations the game asked for instead of a browser and a motor.
class HeadlessPlatformServices final : public PlatformServices {
public:
    HeadlessPlatformServices(int pixelWidth, int pixelHeight, float density = 0.0f,
                             std::string language = "en");

    ScreenInfo Screen() const override { return screen_; }
    std::string SystemLanguage() const override { return language_; }
    bool OpenUrl(const std::string& url) override;
    void Vibrate(int milliseconds, int amplitude) override;

    void SetScreen(const ScreenInfo& screen) { screen_ = screen; }
    void SetLanguage(std::string language) { language_ = std::move(language); }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    int VibrationCount() const { return vibrationCount_; }

private:
    ScreenInfo screen_;
    std::string language_;
    std::vector<std::string> openedUrls_;
    int vibrationCount_ = 0;
};

}  // namespace slidefall
