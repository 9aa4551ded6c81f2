#pragma once

#include <cstdint>

namespace slidefall {

class Scene;

// What the app shows until the game screen exists: the night backdrop, the title and the empty
// 8 × 10 board, with a few sparkles drawn from the cosmetic stream seeded by seed.
void BuildDemoScene(Scene& scene, std::uint64_t seed);

}  // namespace slidefall
