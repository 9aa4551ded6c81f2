#pragma once

#include <cstdint>
#include <vector>

namespace slidefall {

// One level: the score at which it begins and the freezing settings that apply from score_ice on.
// ice_1..ice_3 weigh the three ice bands, hang_num is how many top rows of the stack may freeze,
// delta_step the settled moves between two freezes and max_ice_num the most frozen blocks.
struct LevelItem {
    std::int32_t level;
    std::int32_t score;
    std::int32_t score_ice;
    std::int32_t ice_1;
    std::int32_t ice_2;
    std::int32_t ice_3;
    std::int32_t hang_num;
    std::int32_t delta_step;
    std::int32_t max_ice_num;
};

class Level {
public:
    std::vector<LevelItem> data;

    static Level Create() {
        return {{
            {1, 0, 0, 0, 0, 0, 0, 0, 0},
            {2, 200, 80, 0, 0, 0, 0, 0, 0},
            {3, 1200, 500, 0, 0, 0, 0, 0, 0},
            {4, 6000, 1000, 0, 0, 0, 0, 0, 0},
            {5, 18000, 2000, 0, 0, 0, 0, 0, 0},
            {6, 30000, 4000, 100, 0, 0, 1, 8, 1},
            {7, 42000, 6000, 100, 0, 0, 2, 8, 2},
            {8, 58000, 8000, 100, 0, 0, 3, 7, 2},
            {9, 78000, 10000, 100, 50, 0, 4, 6, 3},
            {10, 100000, 15000, 100, 50, 50, 4, 5, 3},
            {11, 130000, 20000, 100, 100, 50, 4, 5, 4},
            {12, 180000, 50000, 100, 100, 100, 5, 4, 4},
            {13, 260000, 80000, 50, 100, 100, 5, 4, 5},
            {14, 400000, 120000, 50, 100, 100, 5, 4, 5},
            {15, 600000, 200000, 50, 100, 100, 5, 4, 5},
            {16, 800000, 300000, 50, 100, 100, 5, 4, 5},
            {17, 1000000, 500000, 50, 100, 100, 5, 4, 5},
            {18, 1200000, 800000, 50, 100, 100, 5, 4, 5},
            {19, 1400000, 1100000, 50, 100, 100, 5, 4, 5},
            {20, 1600000, 1500000, 50, 100, 100, 5, 4, 5},
        }};
    }
};

}  // namespace slidefall
