#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "models/BotGame.h"
#include "ui/harness/Simulation.h"

namespace slidefall {
namespace {

std::string ReadCommittedCatalog() {
    std::ifstream file(kGameCatalogPath, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << kGameCatalogPath << " (run from the repository root)";
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void ExpectSameLines(const std::string& expected, const std::string& actual) {
    std::istringstream expectedLines(expected), actualLines(actual);
    std::string want, got;
    for (int line = 1; std::getline(expectedLines, want); ++line) {
        ASSERT_TRUE(std::getline(actualLines, got)) << "catalog ends early at line " << line;
        ASSERT_EQ(got, want) << "first difference at line " << line
                             << "; run tools/regen-golden.sh if the change is intended";
    }
    EXPECT_FALSE(std::getline(actualLines, got)) << "catalog has extra lines: " << got;
}

std::string ScreenCatalog(std::uint64_t first, std::uint64_t last, const std::string& layout) {
    return GameCatalog(first, last,
                       [&layout](std::uint64_t seed, BotKind bot, GameCatalogWriter& catalog) {
                           return PlayGame(seed, bot, layout, 3000, &catalog);
                       });
}

std::string RulesCatalog(std::uint64_t first, std::uint64_t last, const std::string& layout) {
    return GameCatalog(first, last,
                       [&layout](std::uint64_t seed, BotKind bot, GameCatalogWriter& catalog) {
                           return PlayRulesGame(seed, bot, layout, 3000, &catalog);
                       });
}

// The same games played one after another on one simulator, which hands each game's memory on
// to the next.
std::string OneSimulatorCatalog(std::uint64_t first, std::uint64_t last,
                                const std::string& layout) {
    RulesSimulator simulator(layout);
    return GameCatalog(first, last,
                       [&simulator](std::uint64_t seed, BotKind bot, GameCatalogWriter& catalog) {
                           return simulator.Play(seed, bot, 3000, &catalog);
                       });
}

// Whole games against the committed catalog, every move's score, combo, rows, level and board:
// through the game screen, fingers and all, and through the turn resolver alone.
TEST(GameCatalogTest, TheGameScreenAndTheRulesPlayTheCommittedGames) {
    const std::string committed = ReadCommittedCatalog();
    ASSERT_FALSE(committed.empty());
    {
        SCOPED_TRACE("game screen");
        ExpectSameLines(committed, ScreenCatalog(kCatalogFirstSeed, kCatalogLastSeed, "3"));
    }
    {
        SCOPED_TRACE("rules alone");
        ExpectSameLines(committed, RulesCatalog(kCatalogFirstSeed, kCatalogLastSeed, "3"));
    }
}

// Seeds past the committed ones, in every layout: the two engines play the same games.
TEST(GameCatalogTest, TheRulesAloneMatchTheGameScreenOnFreshSeedsInEveryLayout) {
    for (const char* layout : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("layout ") + layout);
        ExpectSameLines(ScreenCatalog(51, 58, layout), RulesCatalog(51, 58, layout));
    }
}

// A game after a hundred others on one simulator is the game a fresh one plays.
TEST(GameCatalogTest, OneSimulatorPlayingGameAfterGamePlaysTheCommittedGames) {
    const std::string committed = ReadCommittedCatalog();
    ASSERT_FALSE(committed.empty());
    ExpectSameLines(committed, OneSimulatorCatalog(kCatalogFirstSeed, kCatalogLastSeed, "3"));
    for (const char* layout : {"1", "2"}) {
        SCOPED_TRACE(std::string("layout ") + layout);
        ExpectSameLines(RulesCatalog(51, 58, layout), OneSimulatorCatalog(51, 58, layout));
    }
}

// A game cut off leaves rows waiting, counters running and records held: none of it may reach
// the simulator's next game.
TEST(GameCatalogTest, AGameCutShortLeavesNothingToTheNextGameOnTheSameSimulator) {
    for (const std::int32_t cutAfter : {1, 4, 9}) {
        SCOPED_TRACE("cut after " + std::to_string(cutAfter) + " moves");
        RulesSimulator simulator;
        GameCatalogWriter cut;
        EXPECT_TRUE(simulator.Play(11, BotKind::Hint, cutAfter, &cut).capped);
        GameCatalogWriter reused, fresh;
        const GameResult next = simulator.Play(12, BotKind::Random, 3000, &reused);
        const GameResult alone = PlayRulesGame(12, BotKind::Random, "3", 3000, &fresh);
        EXPECT_EQ(next.moves, alone.moves);
        EXPECT_EQ(next.score, alone.score);
        ExpectSameLines(fresh.Text(), reused.Text());
    }
}

}  // namespace
}  // namespace slidefall
