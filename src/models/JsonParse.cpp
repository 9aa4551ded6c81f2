/*
 * Words the warning for a table that could not be loaded and passes it on.
 */
#include "models/JsonParse.h"

#include <iostream>

namespace slidefall {

void JsonParse::Warn(std::string_view jsonPath, std::string_view reason) const {
    std::string message = "data table \"";
    message.append(jsonPath).append("\" unreadable, left without rows: ").append(reason);
    // Calling an empty std::function throws, so the sink is tested before use.
    if (warn_) {
        warn_(message);
    } else {
        std::cerr << "[warning] " << message << '\n';
    }
}

}  // namespace slidefall
