#include "engine/CanvasScaler.h"

#include <algorithm>

namespace slidefall {

CanvasScaler::CanvasScaler(float pixelWidth, float pixelHeight, float referenceWidth,
                           float referenceHeight)
    : pixelWidth_(std::max(pixelWidth, 1.0f)), pixelHeight_(std::max(pixelHeight, 1.0f)) {
    // Compared as products so that an exact reference shape keeps matching the width.
    matchesHeight_ = pixelWidth_ * referenceHeight > pixelHeight_ * referenceWidth;
    pixelsPerUnit_ = matchesHeight_ ? pixelHeight_ / referenceHeight : pixelWidth_ / referenceWidth;
}

}  // namespace slidefall
