#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace slidefall {

// Login-day bookkeeping, stored under "LOGIN". Times are milliseconds from 1970-01-01 00:00 local
// time.
struct LoginData {
    std::int64_t _firstDateTime = 0;  // first recorded launch
    std::int32_t dayNum = -1;         // whole 24-hour periods from the first launch; -1: never
    std::int64_t dayTimeStamp = 0;    // last launch on a new calendar day
    std::int32_t dayBestScore = 0;
    std::int32_t dayRound = 0;
    std::vector<std::int32_t> dayStepArr;

    bool operator==(const LoginData&) const = default;
};

void to_json(nlohmann::json& json, const LoginData& data);
// A record without dayStepArr (or with null) reads with an empty list; a stamp outside the years
// 1 to 9999 reads as absent (0).
void from_json(const nlohmann::json& json, LoginData& data);

}  // namespace slidefall
