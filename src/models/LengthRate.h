#pragma once

#include <cstdint>
#include <vector>

namespace slidefall {

// The length mix of new blocks from a move count on (the column keeps its historical name
// score_min). The rates start as weights and are rewritten into cumulative percentages.
struct LengthRateItem {
    std::int32_t score_min;
    std::int32_t rate_1;
    std::int32_t rate_2;
    std::int32_t rate_3;
    std::int32_t rate_4;
};

class LengthRate {
public:
    std::vector<LengthRateItem> data;

    // The rows as weights, before the cumulative rewrite.
    static LengthRate CreateWeights() {
        return {{
            {0, 100, 120, 100, 100},
            {10, 100, 120, 120, 120},
            {25, 100, 120, 100, 100},
            {40, 150, 150, 100, 100},
            {45, 100, 120, 150, 150},
            {65, 100, 120, 170, 170},
            {85, 150, 150, 100, 100},
            {90, 100, 120, 150, 150},
            {130, 100, 120, 170, 170},
            {150, 150, 150, 100, 100},
            {160, 150, 150, 250, 250},
        }};
    }
};

}  // namespace slidefall
