// Time of one random row: gaps, lengths, shuffle, colours and the special-block checks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "RulesWorld.h"

namespace slidefall {
namespace {

void BM_GetNextBlocksData(benchmark::State& state) {
    SeededRandom rules(1);
    RulesWorld world(rules);
    GameStatus& status = world.constant.GameStatusData;
    world.blocks.UpdateLengthRate(0);
    for (auto _ : state) {
        Blocks::BlocksRow row = world.blocks.GetNextBlocksData();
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
    for (auto _ : state) {
        std::vector<std::int32_t> shuffled = world.tools.RandomSortList(lengths);
        benchmark::DoNotOptimize(shuffled.data());
    }
}
BENCHMARK(BM_RandomSortList);

// Keeps the console output and remembers the mean time of each benchmark, in nanoseconds.
class MeanReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            meanNs[run.benchmark_name()] =
                run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> meanNs;
};

}  // namespace
}  // namespace slidefall

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    slidefall::MeanReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("RESULT rowgen_ns %.0f ns\n", reporter.meanNs["BM_GetNextBlocksData"]);
    std::printf("RESULT rowgen_shuffle_ns %.0f ns\n", reporter.meanNs["BM_RandomSortList"]);
    return 0;
}
