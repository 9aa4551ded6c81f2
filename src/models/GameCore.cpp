/*
 * Builds the rules core. Members are constructed in the header's declaration order, whatever the
 * order here, so each may only be handed those declared above it.
 */
#include "models/GameCore.h"

#include <utility>

namespace slidefall {

GameCore::GameCore(KeyValueStore& store, const Clock& clock, std::uint64_t seed,
                   ScreenPixels screen, ManagerLocalData::WarningSink warn)
    : localData(store, std::move(warn)),
      constant(static_cast<float>(screen.width), static_cast<float>(screen.height)),
      tools(seed, clock),
      player(localData, constant, clock),
      blocks(constant, tools, player) {}

}  // namespace slidefall
