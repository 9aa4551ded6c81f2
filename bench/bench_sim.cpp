// Whole games through the headless harness, and through the turn resolver alone: player moves
// resolved per second of CPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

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

// CPU seconds for the random bot's games of seeds 1..kEngineGames on one engine, and their moves.
constexpr int kEngineGames = 400;

template <class Play>
double EngineSeconds(Play play, std::int64_t& moves) {
    moves = 0;
    const std::clock_t start = std::clock();
    for (int game = 0; game < kEngineGames; ++game) {
        moves += play(kSeed + static_cast<std::uint64_t>(game)).moves;
    }
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// The same games on both engines, each timed three times in turn and its best time kept, so a
// busy machine slows neither more than the other.
void CompareEngines() {
    using slidefall::BotKind;
    double screenBest = std::numeric_limits<double>::max();
    double rulesBest = std::numeric_limits<double>::max();
    std::int64_t screenMoves = 0, rulesMoves = 0;
    for (int round = 0; round < 3; ++round) {
        screenBest = std::min(screenBest, EngineSeconds(
                                              [](std::uint64_t seed) {
                                                  return slidefall::PlayGame(seed, BotKind::Random);
                                              },
                                              screenMoves));
        // The pure simulator plays its games one after another, as slidefall-sim does.
        slidefall::RulesSimulator rules;
        rulesBest =
            std::min(rulesBest,
                     EngineSeconds(
                         [&rules](std::uint64_t seed) { return rules.Play(seed, BotKind::Random); },
                         rulesMoves));
    }
    if (screenMoves != rulesMoves) {
        std::printf("the engines played different games: %lld and %lld moves\n",
                    static_cast<long long>(screenMoves), static_cast<long long>(rulesMoves));
    }
    const double screenRate = static_cast<double>(screenMoves) / std::max(screenBest, 1e-9);
    const double rulesRate = static_cast<double>(rulesMoves) / std::max(rulesBest, 1e-9);
    std::printf("RESULT sim_screen_moves_per_second %.0f moves/s\n", screenRate);
    std::printf("RESULT sim_rules_moves_per_second %.0f moves/s\n", rulesRate);
    std::printf("RESULT sim_rules_speedup %.1f x\n", rulesRate / screenRate);
}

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
    CompareEngines();
    return 0;
}
