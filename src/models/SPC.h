#pragma once

#include <cstdint>
#include <vector>

namespace slidefall {

// How many sure-to-clear rows a successful protection gives. The rates are weights until their
// first use turns them into cumulative percentages.
struct SPCItem {
    std::int32_t combo_num;
    std::int32_t rate_die;
    std::int32_t rate_notDie;
};

class SPC {
public:
    std::vector<SPCItem> data;

    static SPC Create() {
        return {{
            {1, 100, 100},
            {2, 20, 5},
        }};
    }
};

}  // namespace slidefall
