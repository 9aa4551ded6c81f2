/*
 * Writes a counter as a bare number; the cast keeps the assignment from coming back to this
 * function.
 */
#include "models/Count.h"

#include <nlohmann/json.hpp>

namespace slidefall {

void to_json(nlohmann::json& json, Count count) {
    json = static_cast<std::int32_t>(count);
}

}  // namespace slidefall
