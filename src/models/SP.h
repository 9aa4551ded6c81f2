#pragma once

#include <cstdint>
#include <vector>

namespace slidefall {

// Special-protect chances for one band of best scores [bestScore_min, bestScore_max): five windows
// of the game's move count [curScore_min_i, curScore_max_i), each with a percentage for a board in
// danger (rate_die_i) and one for a board that is not (rate_notDie_i).
struct SPItem {
    std::int32_t bestScore_min;
    std::int32_t bestScore_max;
    std::int32_t curScore_min_1;
    std::int32_t curScore_max_1;
    std::int32_t rate_die_1;
    std::int32_t rate_notDie_1;
    std::int32_t curScore_min_2;
    std::int32_t curScore_max_2;
    std::int32_t rate_die_2;
    std::int32_t rate_notDie_2;
    std::int32_t curScore_min_3;
    std::int32_t curScore_max_3;
    std::int32_t rate_die_3;
    std::int32_t rate_notDie_3;
    std::int32_t curScore_min_4;
    std::int32_t curScore_max_4;
    std::int32_t rate_die_4;
    std::int32_t rate_notDie_4;
    std::int32_t curScore_min_5;
    std::int32_t curScore_max_5;
    std::int32_t rate_die_5;
    std::int32_t rate_notDie_5;
};

class SP {
public:
    std::vector<SPItem> data;

    static SP Create() {
        // Every band shares the move windows 0-10, 11-20, 25-28, 45-50 and 85-90.
        return {{
            {0, 100, 0, 10, 80, 20, 11, 20, 70, 20, 25, 28, 60, 10, 45, 50, 60, 10, 85, 90, 50, 10},
            {100, 1000, 0,  10, 80, 20, 11, 20, 70, 20, 25,
             28,  60,   10, 45, 50, 60, 10, 85, 90, 50, 10},
            {1000, 5000, 0,  10, 70, 20, 11, 20, 60, 30, 25,
             28,   50,   10, 45, 50, 50, 10, 85, 90, 50, 10},
            {5000, 10000, 0,  10, 60, 20, 11, 20, 50, 30, 25,
             28,   50,    20, 45, 50, 50, 20, 85, 90, 50, 20},
            {10000, 20000, 0,  10, 50, 20, 11, 20, 40, 40, 25,
             28,    40,    20, 45, 50, 40, 20, 85, 90, 50, 20},
            {20000, 50000, 0,  10, 50, 20, 11, 20, 40, 40, 25,
             28,    40,    20, 45, 50, 40, 20, 85, 90, 50, 20},
        }};
    }
};

}  // namespace slidefall
