#include "ui/harness/Simulation.h"

#include <random>
#include <vector>

#include "manager/MemoryKeyValueStore.h"
#include "models/Blocks.h"
#include "models/GameStatus.h"
#include "models/Player.h"
#include "ui/GamePlayDialog.h"
#include "ui/harness/GameHarness.h"
#include "ui/harness/RecordingPeers.h"

namespace slidefall {

namespace {

constexpr std::int32_t kSpecialStone = 4;
// Longer than any resolution can take, so a run that hits it never came to rest.
constexpr double kRestTimeout = 600.0;

struct Move {
    std::int32_t posIndex;
    std::int32_t columns;
};

void LegalMoves(const Blocks& blocks, std::vector<Move>& moves) {
    moves.clear();
    for (std::int32_t pos = 0; pos < kBoardCells; ++pos) {
        const BlockRecordPtr record = blocks.GetBlockDataByIndex(pos);
        if (!record || record->Special == kSpecialStone) continue;
        const EdgeIndex edge = blocks.GetEdgeIndex(*record);
        const std::int32_t column = Blocks::GetLieByPos(pos);
        for (std::int32_t target = edge.Left; target <= edge.Right; ++target) {
            if (target != column) moves.push_back({pos, target - column});
        }
    }
}

GameResult Play(BotKind bot, const HarnessOptions& options, std::int32_t moveLimit,
                FrameObserver* observer, std::vector<TracedMove>* trace) {
    const std::uint64_t seed = options.seed;
    GameResult result;
    result.seed = seed;
    const auto violation = [&result](const std::string& what) {
        if (result.violations++ == 0) result.firstViolation = what;
    };

    MemoryKeyValueStore store;
    GameHarness harness(store, options);
    if (observer != nullptr) harness.DrawEveryFrame(*observer);
    // The bot's own choices, apart from the game's random streams.
    std::mt19937_64 botRandom(seed ^ 0x9e3779b97f4a7c15ull);
    std::vector<Move> moves;
    bool declined = false;

    while (true) {
        const RunResult run = harness.RunUntilRest(kRestTimeout);
        if (run == RunResult::TimedOut) {
            violation("the game never came to rest");
            break;
        }
        if (run == RunResult::GameOver) break;
        if (run == RunResult::SecondChanceOffered) {
            if (declined) {
                violation("the second chance was offered again after being declined");
                break;
            }
            // What the offer's "no thanks" does: close the offer, then the game-over sequence.
            declined = true;
            harness.Dialogs().DestroyDialog("SecondChanceDialog");
            harness.Screen().ShowGameOverEff();
            continue;
        }
        for (const std::string& failure : harness.CheckRest()) violation(failure);
        if (result.moves >= moveLimit) {
            result.capped = true;
            break;
        }

        Blocks& blocks = harness.GetBlocks();
        Move move{};
        const auto tip = bot == BotKind::Hint ? blocks.GetClearTip() : std::nullopt;
        if (tip) {
            move = {tip->PosIndex, tip->Columns};
        } else {
            LegalMoves(blocks, moves);
            if (moves.empty()) {
                result.stuck = true;
                break;
            }
            // The engine's numbers are the same with every standard library, its distributions
            // are not: a seed must pick the same moves on every platform.
            move = moves[static_cast<std::size_t>(botRandom() % moves.size())];
        }
        const std::int32_t slidesBefore = harness.GetConstant().GameStatusData.SlideNumber;
        if (trace != nullptr) {
            trace->push_back({move.posIndex, move.columns, harness.GetPlayer().GetCurScore()});
        }
        harness.Drag(move.posIndex, static_cast<float>(move.columns));
        if (harness.GetConstant().GameStatusData.SlideNumber != slidesBefore + 1) {
            violation("a legal drag of cell " + std::to_string(move.posIndex) + " by " +
                      std::to_string(move.columns) + " was not taken as a move");
            break;
        }
        ++result.moves;
    }

    const GameStatus& status = harness.GetConstant().GameStatusData;
    result.score = harness.GetPlayer().GetCurScore();
    result.level = harness.GetBlocks().CurLevel;
    result.rowsCleared = status.RemoveNumber;
    result.largestCombo = status.HighComboNumber;
    return result;
}

HarnessOptions SimulatorOptions(std::uint64_t seed) {
    HarnessOptions options;
    options.seed = seed;
    options.recordRequests = false;
    return options;
}

}  // namespace

GameResult PlayGame(std::uint64_t seed, BotKind bot, const std::string& sceneVersion,
                    std::int32_t moveLimit, std::vector<TracedMove>* trace) {
    HarnessOptions options = SimulatorOptions(seed);
    options.sceneVersion = sceneVersion;
    return Play(bot, options, moveLimit, nullptr, trace);
}

GameResult PlayGameWithEffects(std::uint64_t seed, BotKind bot, FrameObserver& observer,
                               std::int32_t moveLimit) {
    HarnessOptions options = SimulatorOptions(seed);
    options.realEffects = true;
    return Play(bot, options, moveLimit, &observer, nullptr);
}

}  // namespace slidefall
