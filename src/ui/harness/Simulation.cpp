#include "ui/harness/Simulation.h"

#include <optional>

#include "engine/Scene.h"
#include "input/SyntheticTouchSource.h"
#include "models/Blocks.h"
#include "models/GameStatus.h"
#include "models/Player.h"
#include "store/MemoryKeyValueStore.h"
#include "ui/GamePlayDialog.h"
#include "ui/effects/EffectController.h"
#include "ui/effects/SceneEffectController.h"
#include "ui/harness/GameHarness.h"
#include "ui/harness/RecordingEffectController.h"
#include "ui/harness/RecordingPeers.h"

namespace slidefall {

namespace {

// Longer than any resolution can take, so a run that hits it never came to rest.
constexpr double kRestTimeout = 600.0;

// What the last move left once it settled, or the game ended.
void RecordMove(GameHarness& harness, const MoveData& move, GameCatalogWriter& catalog) {
    catalog.AddMove(move, harness.GetPlayer().GetCurScore(), harness.GetConstant().GameStatusData,
                    harness.GetBlocks().CurLevel, harness.GetBlocks());
}

// A one-time tip takes every finger until it is tapped: the bot taps it away as a player would,
// in the screen's top corner, off the board.
void TapAwayTips(GameHarness& harness) {
    while (harness.GetScene().Find("GamePlayDialog/effGroup/IceTip(Clone)") != nullptr) {
        harness.Touches().SetTouch(0, {20.0f, 20.0f});
        harness.StepFrame();
        harness.Touches().LiftTouch(0);
        harness.StepFrames(2);
    }
}

// The bot takes every prop on offer at rest, as a player who always watches would: the offer on
// a block, then the long blocks' banner. Each reward completes at once. True when one was used.
bool UseOfferedProp(GameHarness& harness, GameResult& result) {
    const EffectController& effects = harness.SceneEffects() != nullptr
                                          ? static_cast<EffectController&>(*harness.SceneEffects())
                                          : harness.Effects();
    GamePlayDialog& screen = harness.Screen();
    const std::int32_t slides = harness.GetConstant().GameStatusData.SlideNumber;
    if (effects.IsB421EffShowing()) {
        screen.OnB421AdClk();
        // A press the offer did not take would be offered again at every rest.
        if (effects.IsB421EffShowing()) return false;
    } else if (harness.Dialogs().IsExistDialog("B43221Dialog")) {
        screen.OnB43221AdClk(slides);
    } else {
        return false;
    }
    ++result.propsOffered;
    ++result.propsUsed;
    return true;
}

GameResult Play(BotKind bot, const HarnessOptions& options, std::int32_t moveLimit,
                FrameObserver* observer, GameCatalogWriter* catalog) {
    const std::uint64_t seed = options.seed;
    GameResult result;
    result.seed = seed;
    const auto violation = [&result](const std::string& what) {
        if (result.violations++ == 0) result.firstViolation = what;
    };

    MemoryKeyValueStore store;
    GameHarness harness(store, options);
    std::size_t rasterisedBefore = 0;
    if (observer != nullptr) {
        harness.DrawEveryFrame(*observer);
        rasterisedBefore = harness.PrepareFrames();
    }
    SimulationBot chooser(bot, seed);
    bool declined = false;
    bool secondChanceTaken = false;
    std::optional<MoveData> lastMove;

    while (true) {
        const RunResult run = harness.RunUntilRest(kRestTimeout);
        if (run == RunResult::TimedOut) {
            violation("the game never came to rest");
            break;
        }
        if (run == RunResult::GameOver) break;
        if (run == RunResult::SecondChanceOffered) {
            if (!secondChanceTaken && harness.Screen().SecondChanceSplitsLongBlocks()) {
                // The prop that comes with the second chance is taken once a game, as a player
                // would: the offer closes on the completed video and hands on the reward.
                secondChanceTaken = true;
                ++result.propsOffered;
                ++result.propsUsed;
                harness.Dialogs().DestroyDialog("SecondChanceDialog");
                harness.Screen().SecondChanceResult({{"success", true}});
                continue;
            }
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
        if (UseOfferedProp(harness, result)) continue;
        if (result.moves >= moveLimit) {
            result.capped = true;
            break;
        }

        const std::optional<MoveData> move = chooser.Choose(harness.GetBlocks());
        if (!move) {
            result.stuck = true;
            break;
        }
        if (result.moves > 0 && catalog != nullptr) RecordMove(harness, *lastMove, *catalog);
        TapAwayTips(harness);
        const std::int32_t slidesBefore = harness.GetConstant().GameStatusData.SlideNumber;
        harness.Drag(move->PosIndex, static_cast<float>(move->Columns));
        if (harness.GetConstant().GameStatusData.SlideNumber != slidesBefore + 1) {
            violation("a legal drag of cell " + std::to_string(move->PosIndex) + " by " +
                      std::to_string(move->Columns) + " was not taken as a move");
            break;
        }
        lastMove = move;
        ++result.moves;
    }
    if (result.moves > 0 && catalog != nullptr) RecordMove(harness, *lastMove, *catalog);

    const GameStatus& status = harness.GetConstant().GameStatusData;
    result.score = harness.GetPlayer().GetCurScore();
    result.level = harness.GetBlocks().CurLevel;
    ReadGameStatistics(status, result);
    if (observer != nullptr) result.rasterisedInPlay = harness.PrepareFrames() - rasterisedBefore;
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
                    std::int32_t moveLimit, GameCatalogWriter* catalog,
                    const std::vector<TunableSetting>& tunables) {
    HarnessOptions options = SimulatorOptions(seed);
    options.sceneVersion = sceneVersion;
    options.tunables = tunables;
    return Play(bot, options, moveLimit, nullptr, catalog);
}

GameResult PlayGameWithEffects(std::uint64_t seed, BotKind bot, FrameObserver& observer,
                               std::int32_t moveLimit, FrameSize frame) {
    HarnessOptions options = SimulatorOptions(seed);
    options.realEffects = true;
    options.frameWidth = frame.width;
    options.frameHeight = frame.height;
    return Play(bot, options, moveLimit, &observer, nullptr);
}

}  // namespace slidefall
