#pragma once

#include <cstdint>
#include <vector>

namespace slidefall {

struct UnitScoreItem {
    std::int32_t score_min;
    std::int32_t score_unit;
};

// Points per cleared cell, by the current score.
class UnitScore {
public:
    std::vector<UnitScoreItem> data;

    static UnitScore Create() {
        return {{
            {0, 1},
            {80, 4},
            {500, 9},
            {1000, 16},
            {2000, 25},
            {5000, 36},
        }};
    }
};

}  // namespace slidefall
