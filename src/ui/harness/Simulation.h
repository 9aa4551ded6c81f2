#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace slidefall {

class FrameObserver;

enum class BotKind { Hint, Random };

// The outcome of one whole game played by the bot.
struct GameResult {
    std::uint64_t seed = 0;
    std::int32_t score = 0;
    std::int32_t moves = 0;
    std::int32_t level = 0;
    std::int32_t rowsCleared = 0;
    std::int32_t largestCombo = 0;
    // Failed checks at rest, moves the screen did not take, and runs that never came to rest.
    std::int32_t violations = 0;
    // The bot found no legal move on a board that was not full.
    bool stuck = false;
    // The game was stopped at the move limit.
    bool capped = false;
    std::string firstViolation;
    // Pictures rasterised while frames were drawn, after the loading's preparation.
    std::size_t rasterisedInPlay = 0;
};

// The offscreen frame a game with effects is drawn into, in pixels.
struct FrameSize {
    std::int32_t width = 540;
    std::int32_t height = 960;
};

// Plays one game through the headless harness from a fresh in-memory store: the hint solver's
// move when there is one (hint bot), else a legal move drawn uniformly; a second chance is
// declined. The harness's checks run at every rest.
GameResult PlayGame(std::uint64_t seed, BotKind bot, const std::string& sceneVersion = "3",
                    std::int32_t moveLimit = 3000);

// The same game with the game's own effect controller, every frame also drawn offscreen and
// reported to the observer.
GameResult PlayGameWithEffects(std::uint64_t seed, BotKind bot, FrameObserver& observer,
                               std::int32_t moveLimit = 3000, FrameSize frame = {});

}  // namespace slidefall
