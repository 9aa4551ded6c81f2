#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace slidefall {

class FrameObserver;

enum class BotKind { Hint, Random };

// Where a game is stopped as capped.
inline constexpr std::int32_t kMoveLimit = 3000;

// One move of the bot: the block's leftmost cell, the columns it was dragged, and the score at the
// rest before the move.
struct TracedMove {
    std::int32_t posIndex = 0;
    std::int32_t columns = 0;
    std::int32_t scoreBefore = 0;
};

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
};

// Plays one game through the headless harness from a fresh in-memory store: the hint solver's
// move when there is one (hint bot), else a legal move drawn uniformly; a second chance is
// declined. The harness's checks run at every rest. With trace, every move is added to it.
GameResult PlayGame(std::uint64_t seed, BotKind bot, const std::string& sceneVersion = "3",
                    std::int32_t moveLimit = kMoveLimit, std::vector<TracedMove>* trace = nullptr);

// The same game with the game's own effect controller, every frame also drawn offscreen and
// reported to the observer.
GameResult PlayGameWithEffects(std::uint64_t seed, BotKind bot, FrameObserver& observer,
                               std::int32_t moveLimit = kMoveLimit);

}  // namespace slidefall
