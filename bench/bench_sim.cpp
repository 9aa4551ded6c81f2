// Whole games through the headless harness: player moves resolved per second of CPU.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

#include "ui/harness/Simulation.h"

namespace {

constexpr std::uint64_t kSeed = 1;

void BM_SimGame(benchmark::State& state) {
    std::uint64_t seed = kSeed;
    std::int64_t moves = 0;
    for (auto _ : state) {
        const auto result = slidefall::PlayGame(seed++, slidefall::BotKind::Hint);
        moves += result.moves;
        benchmark::DoNotOptimize(result.score);
    }
    state.counters["moves"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimGame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A fixed-seed run of 20 games, timed in CPU seconds.
    constexpr int kGames = 20;
    std::int64_t moves = 0;
    const std::clock_t start = std::clock();
    for (int game = 0; game < kGames; ++game) {
        moves += slidefall::PlayGame(kSeed + game, slidefall::BotKind::Hint).moves;
    }
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::printf("RESULT sim_moves_per_second %.0f moves/s\n",
                seconds > 0.0 ? static_cast<double>(moves) / seconds : 0.0);
    return 0;
}
