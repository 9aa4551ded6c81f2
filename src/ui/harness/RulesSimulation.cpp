// A whole game played on the rules core alone: the tunables set as the scene sets them, the turn
// resolver and an in-memory store, with no scene, no views and no frames.
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "models/Blocks.h"
#include "models/Clock.h"
#include "models/Constant.h"
#include "models/GameStatus.h"
#include "models/GuideData.h"
#include "models/Player.h"
#include "models/RandomSource.h"
#include "models/SceneLayout.h"
#include "models/Tools.h"
#include "models/TurnResolver.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"
#include "ui/SceneInit.h"
#include "ui/harness/Simulation.h"

namespace slidefall {

namespace {

// The harness's screen, whose size sets the tunables' screen fields.
constexpr std::int32_t kScreenWidth = 1080;
constexpr std::int32_t kScreenHeight = 1920;

// The simulator's saves: the last saved board and statistics, kept as they are instead of being
// written out as text, for a game nobody resumes.
class MemoryTurnSaves final : public TurnSaves {
public:
    MemoryTurnSaves(const Blocks& blocks, const Constant& constant)
        : _blocks(blocks), _constant(constant) {}
    void SaveBoard() override { _blocks.CopyRecords(_board); }
    void SaveGameStatus() override { _status = _constant.GameStatusData; }
    void Flush() override {}

private:
    const Blocks& _blocks;
    const Constant& _constant;
    std::array<BlockRecord, kBoardCells> _board{};
    GameStatus _status;
};

}  // namespace

// What a game leaves the next one: the memory of the board's records and of the resolver's
// turns, never their contents.
struct RulesSimulator::Room {
    BlockRecordPool records{Blocks::kRecordPoolStartSize};
    TurnResolver::Room turns;
};

namespace {

// One game's objects, all fresh but for the room they borrow, which goes back to the room when
// the game ends, however it ends.
struct RulesGame {
    RulesGame(std::uint64_t seed, const std::string& sceneVersion,
              const std::vector<TunableSetting>& tunables, RulesSimulator::Room& room)
        : room(room),
          clock(0),
          constant(static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)),
          rules(seed, Tools::kRulesStream),
          cosmetic(seed),
          tools(rules, cosmetic, clock),
          localData(store),
          player(localData, constant, clock),
          blocks(constant, tools, player, std::move(room.records)),
          saves(blocks, constant),
          resolver(constant, tools, blocks, player, localData, saves, screen) {
        resolver.SwapRoom(room.turns);
        localData.SetTableData("GUIDE", kGuideFinished);
        // The tunables exactly as the scene sets them up, without the scene.
        SceneInit sceneInit(constant, SceneLayoutOf(sceneVersion));
        sceneInit.tunables = tunables;
        sceneInit.SetUpRules(localData, player, kScreenWidth, kScreenHeight);
        // The tables, as the game screen builds them when it starts.
        blocks.InitData();
    }
    ~RulesGame() {
        resolver.SwapRoom(room.turns);
        room.records = blocks.ReleaseRecordPool();
    }
    RulesGame(const RulesGame&) = delete;
    RulesGame& operator=(const RulesGame&) = delete;

    RulesSimulator::Room& room;
    FixedClock clock;
    Constant constant;
    SeededRandom rules;
    // The rules draw nothing from the cosmetic stream: a cheap one stands in for the game's.
    QuickRandom cosmetic;
    Tools tools;
    MemoryKeyValueStore store;
    ManagerLocalData localData;
    Player player;
    Blocks blocks;
    NoTurnScreen screen;
    MemoryTurnSaves saves;
    TurnResolver resolver;
};

// The game is over after this turn; false when the player may move on.
bool Ended(const Turn& turn) {
    return turn.Find(TurnStepKind::MoveFinished) == nullptr;
}

// The bot takes every prop the turn offered, the offer on a block first, and its reward completes
// at once; the turns of the props run to their end too. False when the game is over.
bool UseOfferedProps(RulesGame& game, GameResult& result) {
    TurnResolver& resolver = game.resolver;
    const Turn& turn = resolver.LastTurn();
    const TurnStep* warning = nullptr;
    for (std::int32_t i = 0; i < turn.StepCount(); ++i) {
        if (turn.Step(i).kind == TurnStepKind::DeadWarning) warning = &turn.Step(i);
    }
    if (warning == nullptr || !warning->flag) return true;
    const bool offersBlock = warning->from >= 0;
    const bool banner = warning->count > 0;
    GameStatus& status = game.constant.GameStatusData;
    if (offersBlock) {
        ++result.propsOffered;
        ++result.propsUsed;
        status.b421_Clk = true;
        resolver.BeginB421(true);
        resolver.RunToEnd();
        if (Ended(resolver.LastTurn())) return false;
    }
    if (banner) {
        ++result.propsOffered;
        ++result.propsUsed;
        status.DWAD_CLICK = true;
        status.DWAD_CLICK_SLIDENUMBER = 0;
        resolver.BeginB43221(true);
        resolver.RunToEnd();
        if (Ended(resolver.LastTurn())) return false;
    }
    return true;
}

// An overflow whose second chance comes with the long blocks' prop: the bot takes it once a game,
// as the screen's bot does. True when the game goes on.
bool TakeCombinedSecondChance(RulesGame& game, GameResult& result, bool& taken) {
    TurnResolver& resolver = game.resolver;
    const TurnStep* overflow = resolver.LastTurn().Find(TurnStepKind::Overflow);
    if (taken || overflow == nullptr || !overflow->flag ||
        !resolver.SecondChanceSplitsLongBlocks()) {
        return false;
    }
    taken = true;
    ++result.propsOffered;
    ++result.propsUsed;
    resolver.BeginB43221And1Hang(true);
    resolver.RunToEnd();
    return !Ended(resolver.LastTurn());
}

}  // namespace

RulesSimulator::RulesSimulator(std::string sceneVersion, std::vector<TunableSetting> tunables)
    : _sceneVersion(std::move(sceneVersion)),
      _tunables(std::move(tunables)),
      _room(std::make_unique<Room>()) {}

RulesSimulator::~RulesSimulator() = default;

GameResult RulesSimulator::Play(std::uint64_t seed, BotKind bot, std::int32_t moveLimit,
                                GameCatalogWriter* catalog) {
    GameResult result;
    result.seed = seed;
    RulesGame game(seed, _sceneVersion, _tunables, *_room);
    TurnResolver& resolver = game.resolver;
    SimulationBot chooser(bot, seed);
    const auto record = [&](const MoveData& move) {
        if (catalog != nullptr) {
            catalog->AddMove(move, game.player.GetCurScore(), game.constant.GameStatusData,
                             game.blocks.CurLevel, game.blocks);
        }
    };

    bool over = Ended(resolver.ResolveGameStart(true, false));
    bool secondChanceTaken = false;
    while (!over) {
        if (result.moves >= moveLimit) {
            result.capped = true;
            break;
        }
        const std::optional<MoveData> move = chooser.Choose(game.blocks);
        if (!move) {
            result.stuck = true;
            break;
        }
        const Turn& turn = resolver.ResolveMove(*move);
        ++result.moves;
        over = Ended(turn) && !TakeCombinedSecondChance(game, result, secondChanceTaken);
        over = over || !UseOfferedProps(game, result);
        // The bot moves once the screen is at rest, which waits out the gold's no-new-rows effect.
        while (resolver.TickNoNewRows() > 0) {
        }
        record(*move);
    }

    const GameStatus& status = game.constant.GameStatusData;
    result.score = game.player.GetCurScore();
    result.level = game.blocks.CurLevel;
    ReadGameStatistics(status, result);
    return result;
}

GameResult PlayRulesGame(std::uint64_t seed, BotKind bot, const std::string& sceneVersion,
                         std::int32_t moveLimit, GameCatalogWriter* catalog,
                         const std::vector<TunableSetting>& tunables) {
    return RulesSimulator(sceneVersion, tunables).Play(seed, bot, moveLimit, catalog);
}

}  // namespace slidefall
