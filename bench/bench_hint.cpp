// Hint search speed: the solver's in-place copy against the literal text round trip, on the same
// seeded boards, after checking that both give the same tip on every one of them.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../tests/models/BoardFixtures.h"
#include "../tests/models/LiteralClearTip.h"
#include "RecordingReporter.h"

namespace slidefall {
namespace {

constexpr int kBoardCount = 256;

struct World {
    Constant constant;
    FixedClock clock;
    Tools tools{2026, clock};
    std::vector<std::unique_ptr<Blocks>> boards;
    fixtures::LiteralClearTip literal;
};

World& TheWorld() {
    static World world;  // benchmark fixture only, built once in main
    return world;
}

void BuildBoards(World& world) {
    SeededRandom random(4242);
    while (static_cast<int>(world.boards.size()) < kBoardCount) {
        auto board = std::make_unique<Blocks>(world.constant, world.tools);
        const std::int32_t height = 4 + static_cast<std::int32_t>(world.boards.size()) % 6;
        fixtures::RandomSettledBoard(*board, random, height);
        if (board->GetHangNum() != height) continue;
        world.boards.push_back(std::move(board));
    }
}

// Both searches must agree before their times mean anything. Returns the boards that have a tip.
int CheckSameTips(World& world) {
    int withTip = 0;
    for (const auto& board : world.boards) {
        const std::optional<MoveData> tip = board->GetClearTip();
        const std::optional<MoveData> expected = world.literal.Find(*board);
        if (tip != expected) {
            std::fprintf(stderr, "tips differ on board %s\n", board->GetBlocksDataText().c_str());
            return -1;
        }
        if (tip) ++withTip;
    }
    return withTip;
}

// One iteration asks for the tip of every board once.
void BM_GetClearTips(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        for (const auto& board : world.boards) benchmark::DoNotOptimize(board->GetClearTip());
    }
    state.SetItemsProcessed(state.iterations() * kBoardCount);
}
BENCHMARK(BM_GetClearTips)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_LiteralTextRoundTrip(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        for (const auto& board : world.boards) benchmark::DoNotOptimize(world.literal.Find(*board));
    }
    state.SetItemsProcessed(state.iterations() * kBoardCount);
}
BENCHMARK(BM_LiteralTextRoundTrip)->Unit(benchmark::kMillisecond)->MinTime(1.5);

}  // namespace
}  // namespace slidefall

int main(int argc, char** argv) {
    using namespace slidefall;
    benchmark::Initialize(&argc, argv);
    World& world = TheWorld();
    BuildBoards(world);
    const int withTip = CheckSameTips(world);
    if (withTip < 0) return 1;
    std::printf("%d boards 4 to 9 rows high, %d with a tip; both searches agree on all\n",
                kBoardCount, withTip);
    std::fflush(stdout);

    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stderr);

    const double fast = reporter.seconds["BM_GetClearTips"] / kBoardCount;
    const double literal = reporter.seconds["BM_LiteralTextRoundTrip"] / kBoardCount;
    if (fast <= 0.0 || literal <= 0.0) return 1;
    std::printf("RESULT hint_speedup %.1f x\n", literal / fast);
    std::printf("RESULT hint_query_time %.2f us\n", fast * 1e6);
    std::printf("RESULT hint_literal_query_time %.1f us\n", literal * 1e6);
    return 0;
}
