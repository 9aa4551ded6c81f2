// Plays many seeded games headless with a bot and reports one JSON line per game and a summary:
//   slidefall-sim --games N --seed S [--bot hint|random] [--scene-version 1|2|3]
//                 [--engine screen|rules] [--set NAME=VALUE ...]
// "screen" (the default) plays every move through the game screen in the headless harness;
// "rules" plays it through the turn resolver alone. Or it writes the whole-game catalog (seeds 1-50
// with each bot) for tools/regen-golden.sh:
//   slidefall-sim --write-catalog FILE [--engine screen|rules]
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "models/SceneLayout.h"
#include "models/Tunables.h"
#include "ui/harness/Simulation.h"

namespace {

// An empty catalogPath means an ordinary run. Once it is set, main writes the catalog instead and
// games, seed and bot go unread, while sceneVersion, rulesEngine and tunables still apply.
struct Options {
    std::int64_t games = 1;
    std::uint64_t seed = 1;
    slidefall::BotKind bot = slidefall::BotKind::Hint;
    std::string sceneVersion = "3";
    std::string catalogPath;
    bool rulesEngine = false;
    std::vector<slidefall::TunableSetting> tunables;
};

constexpr const char* kUsage =
    "usage: slidefall-sim --games N --seed S [--bot hint|random] [--scene-version 1|2|3]\n"
    "                     [--engine screen|rules] [--set NAME=VALUE ...]\n"
    "       slidefall-sim --write-catalog FILE [--engine screen|rules]\n";

// The whole text has to be the number: "12x" fails because rest stops before end, and empty or
// out-of-range text fails through the error code. With an unsigned T a leading minus is refused as
// well, so a seed of -1 is an error rather than a huge number.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, out);
    return error == std::errc{} && rest == end;
}

// An error message, or empty when the command line is good.
std::string Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Every option takes a value, so this is checked before the name is looked at; an unknown
        // option in last place is therefore reported as lacking a value. When an option is
        // repeated the last one wins, except for --set, which adds up.
        if (i + 1 >= argc) return "missing value after " + std::string(flag);
        const std::string_view value = argv[++i];
        if (flag == "--games") {
            if (!ParseNumber(value, options.games) || options.games < 1) {
                return "--games needs a whole number of at least 1";
            }
        } else if (flag == "--seed") {
            if (!ParseNumber(value, options.seed)) return "--seed needs a whole number";
        } else if (flag == "--bot") {
            if (value == "hint") {
                options.bot = slidefall::BotKind::Hint;
            } else if (value == "random") {
                options.bot = slidefall::BotKind::Random;
            } else {
                return "--bot is hint or random";
            }
        } else if (flag == "--scene-version") {
            if (slidefall::FindSceneLayout(value) == nullptr) return "--scene-version is 1, 2 or 3";
            options.sceneVersion = value;
        } else if (flag == "--engine") {
            if (value != "screen" && value != "rules") return "--engine is screen or rules";
            options.rulesEngine = value == "rules";
        } else if (flag == "--set") {
            slidefall::TunableSetting setting;
            std::string error = slidefall::ParseTunableSetting(value, setting);
            // The setting is checked on its own, so the message concerns this very argument. It is
            // moved into the options last, after both checks have finished with it.
            if (error.empty()) error = slidefall::CheckTunables({setting});
            if (!error.empty()) return "--set: " + error;
            options.tunables.push_back(std::move(setting));
        } else if (flag == "--write-catalog") {
            options.catalogPath = value;
        } else {
            return "unknown option " + std::string(flag);
        }
    }
    return {};
}

// Takes scores already sorted in ascending order and a fraction from 0 to 1, and rounds down to an
// existing score instead of interpolating. With 10 scores and 0.90 the position is 0.9 × 9 = 8.1,
// so index 8, the ninth smallest, is returned.
std::int32_t Percentile(std::vector<std::int32_t> sorted, double fraction) {
    if (sorted.empty()) return 0;
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// One game on the chosen engine; the rules engine's games follow one another on one simulator.
slidefall::GameResult Play(const Options& options, slidefall::RulesSimulator& rules,
                           std::uint64_t seed, slidefall::BotKind bot,
                           slidefall::GameCatalogWriter* catalog) {
    constexpr std::int32_t kMoveLimit = 3000;
    // The rules simulator received the scene version and tunables when it was constructed, whereas
    // PlayGame is handed them for each game. Both get the same move limit and may get a null
    // catalog, as the ordinary run passes.
    return options.rulesEngine ? rules.Play(seed, bot, kMoveLimit, catalog)
                               : slidefall::PlayGame(seed, bot, options.sceneVersion, kMoveLimit,
                                                     catalog, options.tunables);
}

int WriteCatalog(const Options& options) {
    const std::string& path = options.catalogPath;
    // Constructed even for the screen engine, because Play takes it by reference in either case.
    slidefall::RulesSimulator rules(options.sceneVersion, options.tunables);
    // The whole catalog is built in memory before the file is opened, so an existing file is not
    // truncated until all games have been played.
    const std::string catalog =
        slidefall::GameCatalog(slidefall::kCatalogFirstSeed, slidefall::kCatalogLastSeed,
                               [&options, &rules](std::uint64_t seed, slidefall::BotKind bot,
                                                  slidefall::GameCatalogWriter& writer) {
                                   return Play(options, rules, seed, bot, &writer);
                               });
    // Binary mode keeps '\n' as a single byte on every platform, so the catalog can be compared
    // byte for byte.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << catalog;
    // Closing flushes the buffer, and a failure there sets the stream's fail state. Testing the
    // stream before the close could miss a full disk; a failed open is caught by the same test.
    file.close();
    if (!file) {
        std::cerr << "slidefall-sim: cannot write " << path << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

// Exit codes: 2 for a bad command line, 1 for a rule violation or a catalog that could not be
// written, 0 otherwise.
int main(int argc, char** argv) {
    Options options;
    if (const std::string error = Parse(argc, argv, options); !error.empty()) {
        std::cerr << error << '\n' << kUsage;
        return 2;
    }
    if (!options.catalogPath.empty()) return WriteCatalog(options);
    std::vector<std::int32_t> scores;
    std::int64_t violations = 0;
    std::int64_t moves = 0;
    std::int64_t stuck = 0;
    std::int64_t capped = 0;
    std::int64_t propsOffered = 0;
    std::int64_t propsUsed = 0;
    double scoreSum = 0.0;
    slidefall::RulesSimulator rules(options.sceneVersion, options.tunables);
    // std::clock measures the processor time of this process, not elapsed time. The span covers
    // the games and the printing of their lines, but not the construction of the simulator.
    const std::clock_t cpuStart = std::clock();
    for (std::int64_t game = 0; game < options.games; ++game) {
        // Games use consecutive seeds: --seed 10 --games 3 plays 10, 11 and 12. The sum is
        // unsigned, so a seed near the maximum wraps around to 0.
        const auto result = Play(options, rules, options.seed + static_cast<std::uint64_t>(game),
                                 options.bot, nullptr);
        nlohmann::json line = {{"seed", result.seed},
                               {"score", result.score},
                               {"moves", result.moves},
                               {"level", result.level},
                               {"rows_cleared", result.rowsCleared},
                               {"largest_combo", result.largestCombo},
                               {"props_offered", result.propsOffered},
                               {"props_used", result.propsUsed},
                               {"frozen_cleared", result.frozenCleared},
                               {"combo_times", result.combos},
                               {"keep_scoring", result.longestScoringRun},
                               {"skillful_moves", result.skillfulMoves},
                               {"violations", result.violations}};
        // These three keys appear only when they apply, so whoever reads the lines must take a
        // missing key as none or false.
        if (result.violations > 0) line["first_violation"] = result.firstViolation;
        if (result.stuck) line["stuck"] = true;
        if (result.capped) line["capped"] = true;
        // dump without an indent puts the object on a single line, which the one-line-per-game
        // format depends on.
        std::cout << line.dump() << '\n';
        scores.push_back(result.score);
        violations += result.violations;
        moves += result.moves;
        stuck += result.stuck ? 1 : 0;
        capped += result.capped ? 1 : 0;
        propsOffered += result.propsOffered;
        propsUsed += result.propsUsed;
        scoreSum += result.score;
    }
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // Percentile and the score_max entry, which reads the last element, both need ascending order.
    // Parse refuses fewer than one game, so the list is never empty here and the mean never
    // divides by zero.
    std::sort(scores.begin(), scores.end());
    // A very short run can measure 0 CPU seconds, in which case moves_per_second is reported as 0
    // instead of dividing by it.
    const nlohmann::json summary = {
        {"games", options.games},
        {"violations", violations},
        {"moves", moves},
        {"stuck", stuck},
        {"capped", capped},
        {"props_offered", propsOffered},
        {"props_used", propsUsed},
        {"score_mean", scoreSum / static_cast<double>(options.games)},
        {"cpu_seconds", cpuSeconds},
        {"moves_per_second", cpuSeconds > 0.0 ? static_cast<double>(moves) / cpuSeconds : 0.0},
        {"score_p10", Percentile(scores, 0.10)},
        {"score_p50", Percentile(scores, 0.50)},
        {"score_p90", Percentile(scores, 0.90)},
        {"score_max", scores.back()},
    };
    std::cout << summary.dump() << '\n';
    // Stuck and capped games are reported in the summary but do not affect the exit code.
    return violations == 0 ? 0 : 1;
}
