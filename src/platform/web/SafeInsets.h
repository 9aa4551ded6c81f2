#pragma once

#include "engine/PlatformServices.h"

namespace slidefall {

// The page's safe-area insets (CSS env(safe-area-inset-*)), in CSS pixels.
struct SafeInsets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
};

// What the insets leave of a canvas of pixelWidth × pixelHeight drawn at pixelRatio device pixels
// per CSS pixel. Insets larger than the canvas leave an empty area, never a negative one.
SafeArea SafeAreaOf(int pixelWidth, int pixelHeight, float pixelRatio, const SafeInsets& insets);

}  // namespace slidefall
