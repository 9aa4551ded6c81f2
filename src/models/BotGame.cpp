/*
 * Chooses slides for simulated games and records games as text. GameCatalog runs every seed with
 * the hint bot, then every seed with the random one, handing its writer to play between a heading
 * and an end line. The writer carries the move number and the last combo total from one AddMove to
 * the next, so BeginGame must come first to reset both. Each move line ends in a hash of the
 * board, so differing hashes reveal differing board texts.
 */
#include "models/BotGame.h"

#include <cinttypes>
#include <cstdio>

#include "models/Blocks.h"
#include "models/GameStatus.h"

namespace slidefall {

const char* BotName(BotKind bot) {
    return bot == BotKind::Hint ? "hint" : "random";
}

SimulationBot::SimulationBot(BotKind kind, std::uint64_t seed)
    : _kind(kind), _random(seed ^ 0x9e3779b97f4a7c15ull) {
    _moves.reserve(kBoardCells * kBoardColumns);
}

std::optional<MoveData> SimulationBot::Choose(Blocks& blocks) {
    if (_kind == BotKind::Hint) {
        // Without a tip the hint bot falls through to the random choice below.
        if (const auto tip = blocks.GetClearTip()) return MoveData{tip->Columns, 0, tip->PosIndex};
    }
    _moves.clear();
    const BlocksData& slots = blocks.GetBlocksData();
    // The cells above the stack are all free.
    const std::int32_t stackCells = blocks.GetHangNum() * kBoardColumns;
    for (std::int32_t pos = 0; pos < stackCells; ++pos) {
        // A longer block has its record only at its first cell, so its other covered cells are
        // skipped here.
        if (blocks.IsEmpty(pos) || !blocks.HaveBlock(pos)) continue;
        const BlockRecord& record = *slots[static_cast<std::size_t>(pos)];
        if (record.Special == SpecialStone) continue;
        const EdgeIndex edge = blocks.GetEdgeIndex(record);
        const std::int32_t column = Blocks::GetLieByPos(pos);
        for (std::int32_t target = edge.Left; target <= edge.Right; ++target) {
            // Slides are listed, not blocks: a block with four free targets is about four times as
            // likely to be picked as a block with one.
            if (target != column) _moves.push_back({target - column, 0, pos});
        }
    }
    // This also keeps the remainder below from dividing by zero.
    if (_moves.empty()) return std::nullopt;
    // The engine's numbers are the same with every standard library, its distributions are not:
    // a seed must pick the same moves on every platform (the browser build's library differs).
    return _moves[static_cast<std::size_t>(_random() % _moves.size())];
}

std::uint64_t BoardHash(const Blocks& blocks, std::string& boardText) {
    blocks.GetBlocksDataText(boardText);
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : boardText) {
        // Plain char may be signed; the cast keeps a byte above 127 from setting the hash's upper
        // bits on some platforms only.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

void GameCatalogWriter::BeginGame(std::uint64_t seed, BotKind bot) {
    _text += "game " + std::to_string(seed) + " " + BotName(bot) + "\n";
    _moves = 0;
    // AddMove writes the growth of the combo total, so a total going from 5 to 7 prints 2; the
    // game's status must therefore start at zero as well.
    _comboNumber = 0;
}

void GameCatalogWriter::AddMove(const MoveData& move, std::int32_t score, const GameStatus& status,
                                std::int32_t level, const Blocks& blocks) {
    char line[160];
    std::snprintf(
        line, sizeof line, "%d %d%+d score %d combo %d rows %d level %d board %016" PRIx64 "\n",
        ++_moves, move.PosIndex, move.Columns, score, status.ComboNumber - _comboNumber,
        static_cast<std::int32_t>(status.RemoveNumber), level, BoardHash(blocks, _boardText));
    _comboNumber = status.ComboNumber;
    _text += line;
}

void GameCatalogWriter::EndGame(const GameResult& result) {
    // A result marked both capped and stuck is written as capped.
    const char* end = result.capped ? "capped" : result.stuck ? "stuck" : "over";
    _text += "end " + std::string(end) + " score " + std::to_string(result.score) + " moves " +
             std::to_string(result.moves) + "\n";
}

std::string GameCatalog(std::uint64_t firstSeed, std::uint64_t lastSeed, const CatalogGame& play) {
    GameCatalogWriter catalog;
    for (const BotKind bot : {BotKind::Hint, BotKind::Random}) {
        for (std::uint64_t seed = firstSeed; seed <= lastSeed; ++seed) {
            catalog.BeginGame(seed, bot);
            // The argument is evaluated first, so lines that play adds land before the end line.
            catalog.EndGame(play(seed, bot, catalog));
        }
    }
    return catalog.Text();
}

// Copies counters only: the score, moves, capped and stuck that EndGame reads stay as the caller
// set them.
void ReadGameStatistics(const GameStatus& status, GameResult& result) {
    result.rowsCleared = status.RemoveNumber;
    result.largestCombo = status.HighComboNumber;
    result.frozenCleared = status.RemoveFrozen;
    result.combos = status.ComboNumber;
    result.longestScoringRun = status.StepScore;
    result.skillfulMoves = status.clearTypeC;
}

}  // namespace slidefall
