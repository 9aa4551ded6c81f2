#pragma once

// A whole game played by a bot: the bot's choice of move, what each move left behind and the
// text of the whole-game catalog. The same code serves the game screen's run and the rules' run,
// so their catalogs can be compared line by line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "models/BlockRecord.h"

namespace slidefall {

class Blocks;
struct GameStatus;

enum class BotKind { Hint, Random };

const char* BotName(BotKind bot);

// The hint solver's move when there is one (hint bot), else a legal move drawn uniformly from the
// bot's own stream, apart from the game's.
class SimulationBot {
public:
    SimulationBot(BotKind kind, std::uint64_t seed);
    // None when no block can move.
    std::optional<MoveData> Choose(Blocks& blocks);

private:
    BotKind _kind;
    std::mt19937_64 _random;
    std::vector<MoveData> _moves;
};

// The outcome of one whole game played by the bot.
struct GameResult {
    std::uint64_t seed = 0;
    std::int32_t score = 0;
    std::int32_t moves = 0;
    std::int32_t level = 0;
    std::int32_t rowsCleared = 0;
    std::int32_t largestCombo = 0;
    // The props offered (the offer on a block, the long blocks' banner) and used.
    std::int32_t propsOffered = 0;
    std::int32_t propsUsed = 0;
    // The statistics the game-over board rates: frozen blocks cleared, combos, the longest run
    // of scoring moves and the skilful moves.
    std::int32_t frozenCleared = 0;
    std::int32_t combos = 0;
    std::int32_t longestScoringRun = 0;
    std::int32_t skillfulMoves = 0;
    // Failed checks at rest, moves the screen did not take, and runs that never came to rest.
    std::int32_t violations = 0;
    // The bot found no legal move on a board that was not full.
    bool stuck = false;
    // The game was stopped at the move limit.
    bool capped = false;
    std::string firstViolation;
    // Pictures rasterised while frames were drawn, after the loading's preparation (games drawn
    // offscreen only).
    std::size_t rasterisedInPlay = 0;
};

// Copies the finished game's statistics from its record into the result.
void ReadGameStatistics(const GameStatus& status, GameResult& result);

// One line per move of the whole-game catalog: the move, then the score, the move's combo, the
// rows cleared in the game, the level and a hash of the board once the move has settled.
class GameCatalogWriter {
public:
    void BeginGame(std::uint64_t seed, BotKind bot);
    void AddMove(const MoveData& move, std::int32_t score, const GameStatus& status,
                 std::int32_t level, const Blocks& blocks);
    void EndGame(const GameResult& result);
    const std::string& Text() const { return _text; }

private:
    std::string _text;
    std::int32_t _moves = 0;
    std::int32_t _comboNumber = 0;
    std::string _boardText;
};

// The committed whole-game catalog: seeds first..last with the hint bot, then with the random bot.
inline constexpr std::uint64_t kCatalogFirstSeed = 1;
inline constexpr std::uint64_t kCatalogLastSeed = 50;
inline constexpr const char* kGameCatalogPath = "tests/models/golden/game_catalog.txt";

// Plays one game of the catalog, writing its moves.
using CatalogGame =
    std::function<GameResult(std::uint64_t seed, BotKind bot, GameCatalogWriter& catalog)>;
std::string GameCatalog(std::uint64_t firstSeed, std::uint64_t lastSeed, const CatalogGame& play);

// FNV-1a of the saved-board text: equal boards hash equal.
std::uint64_t BoardHash(const Blocks& blocks, std::string& boardText);

}  // namespace slidefall
