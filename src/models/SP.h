#pragma once

#include <array>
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
        // Percentages per window 1..5: in danger, then not in danger.
        return {{
            Band(0, 100, {80, 70, 60, 60, 50}, {20, 20, 10, 10, 10}),
            Band(100, 1000, {80, 70, 60, 60, 50}, {20, 20, 10, 10, 10}),
            Band(1000, 5000, {70, 60, 50, 50, 50}, {20, 30, 10, 10, 10}),
            Band(5000, 10000, {60, 50, 50, 50, 50}, {20, 30, 20, 20, 20}),
            Band(10000, 20000, {50, 40, 40, 40, 50}, {20, 40, 20, 20, 20}),
            Band(20000, 50000, {50, 40, 40, 40, 50}, {20, 40, 20, 20, 20}),
        }};
    }

private:
    // Every band shares the move windows 0-10, 11-20, 25-28, 45-50 and 85-90.
    static SPItem Band(std::int32_t bestMin, std::int32_t bestMax,
                       const std::array<std::int32_t, 5>& die,
                       const std::array<std::int32_t, 5>& notDie) {
        SPItem band{};
        band.bestScore_min = bestMin;
        band.bestScore_max = bestMax;
        band.curScore_min_1 = 0;
        band.curScore_max_1 = 10;
        band.rate_die_1 = die[0];
        band.rate_notDie_1 = notDie[0];
        band.curScore_min_2 = 11;
        band.curScore_max_2 = 20;
        band.rate_die_2 = die[1];
        band.rate_notDie_2 = notDie[1];
        band.curScore_min_3 = 25;
        band.curScore_max_3 = 28;
        band.rate_die_3 = die[2];
        band.rate_notDie_3 = notDie[2];
        band.curScore_min_4 = 45;
        band.curScore_max_4 = 50;
        band.rate_die_4 = die[3];
        band.rate_notDie_4 = notDie[3];
        band.curScore_min_5 = 85;
        band.curScore_max_5 = 90;
        band.rate_die_5 = die[4];
        band.rate_notDie_5 = notDie[4];
        return band;
    }
};

}  // namespace slidefall
