/*
 * Converts CSS-pixel insets to device pixels and takes them off the canvas, left and top first.
 */
#include "platform/web/SafeInsets.h"

#include <algorithm>

namespace slidefall {

SafeArea SafeAreaOf(int pixelWidth, int pixelHeight, float pixelRatio, const SafeInsets& insets) {
    const auto width = static_cast<float>(std::max(pixelWidth, 0));
    const auto height = static_cast<float>(std::max(pixelHeight, 0));
    const float left = std::clamp(insets.left * pixelRatio, 0.0f, width);
    const float top = std::clamp(insets.top * pixelRatio, 0.0f, height);
    // Right gets only what left leaves: on a 100-pixel canvas, insets of 80 and 50 become 80 and
    // 20.
    const float right = std::clamp(insets.right * pixelRatio, 0.0f, width - left);
    const float bottom = std::clamp(insets.bottom * pixelRatio, 0.0f, height - top);
    return {left, top, width - left - right, height - top - bottom};
}

}  // namespace slidefall
