#pragma once

#include <cstdint>
#include <vector>

namespace slidefall {

struct HangNumByScoreItem {
    std::int32_t score_min;
    std::int32_t hangNum;
};

// How many rows high the board is refilled after each move, by the current score.
class HangNumByScore {
public:
    std::vector<HangNumByScoreItem> data;

    static HangNumByScore Create() {
        return {{
            {0, 2},
            {80, 3},
            {500, 4},
            {1000, 5},
            {2000, 6},
        }};
    }
};

}  // namespace slidefall
