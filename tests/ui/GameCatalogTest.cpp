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

// Whole games through the game screen, fingers and all, against the committed catalog: every
// move's score, combo, rows, level and board.
TEST(GameCatalogTest, TheGameScreenPlaysTheCommittedGames) {
    const std::string committed = ReadCommittedCatalog();
    ASSERT_FALSE(committed.empty());
    const std::string played =
        GameCatalog(kCatalogFirstSeed, kCatalogLastSeed,
                    [](std::uint64_t seed, BotKind bot, GameCatalogWriter& catalog) {
                        return PlayGame(seed, bot, "3", 3000, &catalog);
                    });
    ExpectSameLines(committed, played);
}

}  // namespace
}  // namespace slidefall
