// Time of one random row: gaps, lengths, shuffle, colours and the special-block checks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "RecordingReporter.h"
#include "RulesWorld.h"

namespace slidefall {
namespace {

void BM_GetNextBlocksData(benchmark::State& state) {
    SeededRandom rules(1);
    RulesWorld world(rules);
    GameStatus& status = world.constant.GameStatusData;
    world.blocks.UpdateLengthRate(0);
    // Into one kept row, as the game screen takes them.
    Blocks::BlocksRow row;
    for (auto _ : state) {
        world.blocks.GetNextBlocksData(row);
        benchmark::DoNotOptimize(row.data());
        // A new game's counters, long before a very long run could overflow them.
        if (status.TotalBlockCount > 1'000'000'000) status = GameStatus{};
    }
}
BENCHMARK(BM_GetNextBlocksData);

// The shuffle alone, for comparison: it seeds a generator of its own on every call.
void BM_RandomSortList(benchmark::State& state) {
    SeededRandom rules(1);
    RulesWorld world(rules);
    const std::vector<std::int32_t> lengths = {0, 3, 2, 1, 2};
    std::vector<std::int32_t> shuffled;
    for (auto _ : state) {
        world.tools.RandomSortList(lengths, shuffled);
        benchmark::DoNotOptimize(shuffled.data());
    }
}
BENCHMARK(BM_RandomSortList);

}  // namespace
}  // namespace slidefall

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    slidefall::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("RESULT rowgen_ns %.0f ns\n", reporter.seconds["BM_GetNextBlocksData"] * 1e9);
    std::printf("RESULT rowgen_shuffle_ns %.0f ns\n", reporter.seconds["BM_RandomSortList"] * 1e9);
    return 0;
}
