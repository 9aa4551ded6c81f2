#pragma once

#include "models/Blocks.h"
#include "models/Clock.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/RandomSource.h"
#include "models/Tools.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"

namespace slidefall {

// The rules core wired as the game wires it, on an in-memory store: tunables with the scene's
// empty-cell bands, a profile past the tutorial, and the board with its tables loaded. The rules
// stream is the caller's, so tests can pin draws and the catalog can seed it.
struct RulesWorld {
    explicit RulesWorld(RandomSource& rules, bool inTutorial = false);

    FixedClock clock;
    MemoryKeyValueStore store;
    ManagerLocalData localData{store};
    Constant constant;
    SeededRandom cosmetic{0, 1};
    Tools tools;
    Player player;
    Blocks blocks;
};

}  // namespace slidefall
