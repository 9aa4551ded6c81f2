/*
 * Runs SafeAreaOf over a table of canvas sizes, pixel ratios and insets and compares the rectangle
 * it returns field by field, in canvas pixels.
 */
#include "platform/web/SafeInsets.h"

#include <gtest/gtest.h>

namespace slidefall {
namespace {

TEST(SafeInsets, InsetsInCssPixelsCutTheCanvasAtItsPixelRatio) {
    struct Case {
        const char* what;
        int width;
        int height;
        float ratio;
        SafeInsets insets;
        SafeArea area;
    };
    // Insets are multiplied by the ratio: 47 at 3.0 moves y to 141, and 34 takes another 102,
    // leaving 2532 - 141 - 102 = 2289. A size that would go below zero becomes 0 while its offset
    // stays, and negative insets count as none.
    const Case cases[] = {
        {"no insets", 1170, 2532, 3.0f, {}, {0, 0, 1170, 2532}},
        {"notch and home bar", 1170, 2532, 3.0f, {47, 0, 34, 0}, {0, 141, 1170, 2289}},
        {"landscape sides", 2532, 1170, 3.0f, {0, 47, 21, 47}, {141, 0, 2250, 1107}},
        {"wider than the canvas", 100, 100, 2.0f, {0, 40, 0, 40}, {80, 0, 0, 100}},
        {"taller than the canvas", 100, 100, 1.0f, {80, 0, 80, 0}, {0, 80, 100, 0}},
        {"negative insets", 100, 100, 1.0f, {-10, -10, -10, -10}, {0, 0, 100, 100}},
        {"no canvas yet", 0, 0, 3.0f, {47, 0, 34, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const SafeArea area = SafeAreaOf(c.width, c.height, c.ratio, c.insets);
        EXPECT_FLOAT_EQ(area.x, c.area.x) << c.what;
        EXPECT_FLOAT_EQ(area.y, c.area.y) << c.what;
        EXPECT_FLOAT_EQ(area.width, c.area.width) << c.what;
        EXPECT_FLOAT_EQ(area.height, c.area.height) << c.what;
    }
}

}  // namespace
}  // namespace slidefall
