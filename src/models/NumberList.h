#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace slidefall {

// Reads a tunable written as integers joined by one separator, such as "50,100,50" or "2:1".
// Answers nothing when any part is empty, not a decimal integer or out of 32-bit range, so a
// mistyped tunable is noticed instead of being half read.
std::optional<std::vector<std::int32_t>> ParseNumberList(std::string_view text, char separator);

}  // namespace slidefall
