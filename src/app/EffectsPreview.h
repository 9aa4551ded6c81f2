#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace slidefall {

class Scene;

// A debug view for checking effects by eye until the game scene runs in the app: the backdrop,
// the board with a few blocks and the real effect controller playing one effect from the first
// frame: "start" the opening sweep, "combo" a combo and a score pop-up over a board,
// "specials" bronze, gold, stone and ice on a board, "tip" the ice tip, "gold-split" the gold
// block's hint glow and its split of the long blocks; each in the layout of a scene version.
class EffectsPreview {
public:
    virtual ~EffectsPreview() = default;
    // Builds the preview in the scene; it must live while the scene runs.
    static std::unique_ptr<EffectsPreview> Build(Scene& scene, std::string_view name,
                                                 std::uint64_t seed,
                                                 std::string_view sceneVersion = "3");
};

}  // namespace slidefall
