#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RowCatalog.h"

namespace slidefall {
namespace {

// The committed catalog pins the rows every seed produces. A difference means the rules, the
// tables or the order of the draws changed: if that was intended, run tools/regen-golden.sh and
// review the diff.
TEST(RowCatalogTest, MatchesTheCommittedCatalog) {
    std::ifstream file(kGoldenCatalogPath, std::ios::binary);
    ASSERT_TRUE(file) << "cannot open " << kGoldenCatalogPath << " (run from the repository root)";
    std::stringstream committed;
    committed << file.rdbuf();

    const std::string generated = RowCatalog(kGoldenFirstSeed, kGoldenLastSeed, kGoldenRowsPerSeed);
    std::istringstream expectedLines(committed.str()), actualLines(generated);
    std::string expected, actual;
    for (int line = 1; std::getline(expectedLines, expected); ++line) {
        ASSERT_TRUE(std::getline(actualLines, actual)) << "catalog ends early at line " << line;
        ASSERT_EQ(actual, expected) << "first difference at line " << line
                                    << "; run tools/regen-golden.sh if the change is intended";
    }
    EXPECT_FALSE(std::getline(actualLines, actual)) << "catalog has extra lines: " << actual;
}

TEST(RowCatalogTest, ASeedReproducesItsRows) {
    EXPECT_EQ(RowCatalog(7, 7, 40), RowCatalog(7, 7, 40));
    EXPECT_NE(RowCatalog(7, 7, 40), RowCatalog(8, 8, 40));
}

}  // namespace
}  // namespace slidefall
