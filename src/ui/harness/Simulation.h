#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "models/BotGame.h"
#include "models/Tunables.h"

namespace slidefall {

class FrameObserver;

// The offscreen frame a game with effects is drawn into, in pixels.
struct FrameSize {
    std::int32_t width = 540;
    std::int32_t height = 960;
};

// Plays one game through the headless harness from a fresh in-memory store: the hint solver's
// move when there is one (hint bot), else a legal move drawn uniformly; a second chance is
// declined, every prop offered is used (its reward completes at once). The tunables are set over
// the game's own. The harness's checks run at every rest; each move is written to the catalog if
// one is given.
GameResult PlayGame(std::uint64_t seed, BotKind bot, const std::string& sceneVersion = "3",
                    std::int32_t moveLimit = 3000, GameCatalogWriter* catalog = nullptr,
                    const std::vector<TunableSetting>& tunables = {});

// The same game on the rules core alone: the turn resolver plays every move, with no screen. Its
// games are the game screen's, move for move.
GameResult PlayRulesGame(std::uint64_t seed, BotKind bot, const std::string& sceneVersion = "3",
                         std::int32_t moveLimit = 3000, GameCatalogWriter* catalog = nullptr,
                         const std::vector<TunableSetting>& tunables = {});

// The same game with the game's own effect controller, every frame also drawn offscreen and
// reported to the observer.
GameResult PlayGameWithEffects(std::uint64_t seed, BotKind bot, FrameObserver& observer,
                               std::int32_t moveLimit = 3000, FrameSize frame = {});

}  // namespace slidefall
