// The waits of the blocks the props lift before they split.
#include <gtest/gtest.h>

#include "models/TurnResolver.h"

namespace slidefall {
namespace {

TEST(PropLiftWaitsTest, LaterBlocksGrowLaterAndNeverShrinkWithinATenthOfASecond) {
    for (std::int32_t n = 1; n <= 18; ++n) {
        const PropLiftWaits waits = B43221LiftWaits(n);
        EXPECT_DOUBLE_EQ(waits.grow, 0.1 + 0.05 * n) << n;
        EXPECT_GE(waits.shrink, 0.1 - 1e-12) << n;
        if (n < 10) {
            EXPECT_DOUBLE_EQ(waits.shrink, 0.7 - 0.06 * n) << n;
        }
    }
    EXPECT_DOUBLE_EQ(B43221LiftWaits(18).shrink, 0.1);
    EXPECT_DOUBLE_EQ(B421LiftWaits().Total(), 0.1 + 0.1 + 0.8 + 0.15);
}

}  // namespace
}  // namespace slidefall
