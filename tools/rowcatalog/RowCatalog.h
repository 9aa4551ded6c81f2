#pragma once

#include <cstdint>
#include <string>

namespace slidefall {

// The first rows that seeds first..last generate, one line per row, as committed in the golden
// catalog. Each seed plays a fixed script: one move per row, a score that grows with the square of
// the row number and a best score that grows with the seed, so the rows run through the length
// mixes, the protection bands, the special windows and the first freezes. Every row rises into a
// board that settles, so the sure-to-clear rows have blocks to clear under.
// What the committed catalog holds, and where it lives in the source tree.
inline constexpr std::uint64_t kGoldenFirstSeed = 1;
inline constexpr std::uint64_t kGoldenLastSeed = 20;
inline constexpr std::int32_t kGoldenRowsPerSeed = 40;
inline constexpr const char* kGoldenCatalogPath = "tests/models/golden/row_catalog.txt";

std::string RowCatalog(std::uint64_t firstSeed, std::uint64_t lastSeed, std::int32_t rowsPerSeed);

}  // namespace slidefall
