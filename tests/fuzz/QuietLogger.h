#pragma once

#include "engine/Log.h"

namespace slidefall::fuzz {

// Drops every line: a fuzz run reads millions of bad inputs, each rightly logged by the game.
class QuietLogger final : public Logger {
public:
    void Write(LogLevel, std::string_view) override {}
};

}  // namespace slidefall::fuzz
