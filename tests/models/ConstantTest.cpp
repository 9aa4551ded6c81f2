/*
 * Checks the board geometry that follows from the block size: the left edge lies four block widths
 * from the origin and the bottom edge five block heights, and the ratios compare a new size with
 * the one before it.
 */
#include "models/Constant.h"

#include <gtest/gtest.h>

namespace slidefall {
namespace {

TEST(ConstantTest, DefaultsPlaceTheBoardAroundItsOrigin) {
    const Constant constant(540.0f, 960.0f);
    EXPECT_EQ(constant.BlockWidth, 120);
    EXPECT_EQ(constant.BlockGroupEdgeLeft, -480);
    EXPECT_EQ(constant.BlockGroupEdgeBottom, -600);
    EXPECT_FLOAT_EQ(constant.ScreenWidth, 540.0f);
    EXPECT_FLOAT_EQ(constant.ScreenHeight, 960.0f);
}

struct BlockSizeCase {
    std::int32_t width, height;
    std::int32_t expectWidth, expectHeight, expectLeft, expectBottom;
    float expectWRatio, expectHRatio;
};

TEST(ConstantTest, UpdateBlockSizeRescalesFromThePreviousSize) {
    // A height of 0 takes over the width, so 116, 0 gives square blocks. In the second case the
    // edges are -4 * 100 and -5 * 80, both -400.
    const BlockSizeCase cases[] = {
        {116, 0, 116, 116, -464, -580, 116.0f / 120.0f, 116.0f / 120.0f},
        {100, 80, 100, 80, -400, -400, 100.0f / 120.0f, 80.0f / 120.0f},
    };
    for (const auto& c : cases) {
        Constant constant;
        constant.UpdateBlockSize(c.width, c.height);
        EXPECT_EQ(constant.BlockWidth, c.expectWidth);
        EXPECT_EQ(constant.BlockHeight, c.expectHeight);
        EXPECT_EQ(constant.BlockGroupEdgeLeft, c.expectLeft);
        EXPECT_EQ(constant.BlockGroupEdgeBottom, c.expectBottom);
        EXPECT_FLOAT_EQ(constant.WRatio, c.expectWRatio);
        EXPECT_FLOAT_EQ(constant.HRatio, c.expectHRatio);
    }
}

TEST(ConstantTest, SecondUpdateComparesWithTheFirst) {
    Constant constant;
    constant.UpdateBlockSize(116, 0);
    constant.UpdateBlockSize(58, 0);
    // 58 / 116 is 0.5; measured against the default 120 it would be about 0.48.
    EXPECT_FLOAT_EQ(constant.WRatio, 0.5f);
    EXPECT_EQ(constant.BlockGroupEdgeLeft, -232);
}

}  // namespace
}  // namespace slidefall
