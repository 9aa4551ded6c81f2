#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// Rules-alone games of one layout and tunables, one after another: each game is PlayRulesGame's,
// with objects of its own, but takes over the memory of the last game's board records and turn
// steps instead of allocating them again.
class RulesSimulator {
public:
    explicit RulesSimulator(std::string sceneVersion = "3",
                            std::vector<TunableSetting> tunables = {});
    ~RulesSimulator();
    RulesSimulator(const RulesSimulator&) = delete;
    RulesSimulator& operator=(const RulesSimulator&) = delete;

    GameResult Play(std::uint64_t seed, BotKind bot, std::int32_t moveLimit = 3000,
                    GameCatalogWriter* catalog = nullptr);

    struct Room;

private:
    std::string _sceneVersion;
    std::vector<TunableSetting> _tunables;
    std::unique_ptr<Room> _room;
};

// The same game with the game's own effect controller, every frame also drawn offscreen and
// reported to the observer.
GameResult PlayGameWithEffects(std::uint64_t seed, BotKind bot, FrameObserver& observer,
                               std::int32_t moveLimit = 3000, FrameSize frame = {});

}  // namespace slidefall
