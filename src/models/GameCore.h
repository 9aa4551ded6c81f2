#pragma once

#include <cstdint>

#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/Tools.h"
#include "store/ManagerLocalData.h"

namespace slidefall {

class Clock;
class KeyValueStore;

// A screen's size in pixels.
struct ScreenPixels {
    std::int32_t width = 1080;
    std::int32_t height = 1920;
};

// The rules core of one game, made in the order every world needs it: the typed store over the
// given store, the tunables for the screen, the rules and cosmetic streams from one seed, the
// profile and the board. The game, the headless harness and the previews all start from one.
struct GameCore {
    GameCore(KeyValueStore& store, const Clock& clock, std::uint64_t seed, ScreenPixels screen = {},
             ManagerLocalData::WarningSink warn = {});
    GameCore(const GameCore&) = delete;
    GameCore& operator=(const GameCore&) = delete;

    ManagerLocalData localData;
    Constant constant;
    Tools tools;
    Player player;
    Blocks blocks;
};

}  // namespace slidefall
