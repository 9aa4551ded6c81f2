#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace slidefall {

// Tutorial progress, stored under "GUIDE".
struct GuideData {
    std::int32_t step = 0;  // tutorial steps completed
    bool end = false;       // the tutorial is finished for good

    bool operator==(const GuideData&) const = default;
};

// The record of a player who has finished all four steps of the tutorial: tools and tests start
// games past it with this.
inline constexpr GuideData kGuideFinished{4, true};

void to_json(nlohmann::json& json, const GuideData& data);
void from_json(const nlohmann::json& json, GuideData& data);

}  // namespace slidefall
