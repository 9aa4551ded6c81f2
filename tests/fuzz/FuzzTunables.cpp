// The tunables written as number lists, one a line: the gold effect's weights, the B43221 prop's
// proportion, the bronze and gold placement windows and the star thresholds. The rules read them
// as the game does and generate rows, gold effects and prop splits from them.

#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "RulesWorld.h"
#include "models/NumberList.h"
#include "models/RandomSource.h"

using namespace slidefall;

namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '\n') {
            lines.emplace_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const std::vector<std::string> lines = Lines(text);
    for (const char separator : {',', ':'}) ParseNumberList(text, separator);

    SeededRandom rules(size, 7);
    RulesWorld world(rules);
    Constant& constant = world.constant;
    std::string* const tunables[] = {&constant.SpecialGoldEffWeight, &constant.B43221BlockPro,
                                     &constant.SpecialBronzeRandom, &constant.SpecialGoldRandom,
                                     &constant.ScoreToStar};
    for (std::size_t i = 0; i < lines.size() && i < std::size(tunables); ++i) {
        *tunables[i] = lines[i];
    }
    constant.SpecialBronzeSwitch = true;
    constant.SpecialGoldSwitch = true;
    // Counters as a long game leaves them, read back from a store.
    GameStatus& status = constant.GameStatusData;
    status.TotalBlockCount = static_cast<std::int32_t>(size * 977);
    status.LastBronze = static_cast<std::int32_t>(size * 131);
    status.LastGold = static_cast<std::int32_t>(size * 61);
    for (int rise = 0; rise < 4; ++rise) world.blocks.GetNextBlocksData();
    world.blocks.GetSpecialGoldEffType();
    for (const std::int64_t score : {0LL, 3999LL, 4000LL, 1LL << 40}) {
        world.player.ScoreToStar(score);
    }
    std::array<bool, kBoardCells> deleted{};
    std::array<BlockRecordPtr, kBoardCells> created{};
    world.blocks.ChangeB43221(deleted, created);
    return 0;
}
