// Time of the save at the end of a move: the board text, the statistics record and the profile
// keys, flushed to the SQLite store in one transaction; and the main thread's share of the same
// save when the store's writer thread runs the transaction.
//
// Prints:
//   RESULT store_flush_us <us> us               median of the whole transaction
//   RESULT store_flush_main_thread_us <us> us   median of the main thread's share

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/WriterThreadStore.h"
#include "models/BlocksText.h"
#include "models/GameStatus.h"
#include "models/GuideData.h"
#include "store/ManagerLocalData.h"

namespace slidefall {
namespace {

// A board seven rows high with gaps, as in the middle of a game.
std::string MidGameBoardText() {
    BlocksData board;
    for (auto& slot : board) slot = std::make_shared<BlockRecord>();
    for (std::int32_t hang = 0; hang < 7; ++hang) {
        std::int32_t lie = hang % 2;
        for (std::int32_t length = 1 + hang % 4; lie + length <= kBoardColumns;
             length = 1 + (length + hang) % 4) {
            const std::int32_t pos = hang * kBoardColumns + lie;
            *board[pos] =
                BlockRecord{length, 1 + pos % 5, pos, hang == 3 ? 2 : 0, hang == 5 ? 2 : 0, 0};
            lie += length + 1;
        }
    }
    return BlocksText::Write(board);
}

// The store's result queue stand-in: results are dropped, the writer is waited for outside the
// timed part.
void DropResult(std::function<void()>) {}

// Times the end-of-move save through the SQLite store itself (the whole transaction) or through
// the writer thread (what the main thread spends handing the snapshot over).
void EndOfMoveFlush(benchmark::State& state, bool writerThread, std::vector<double>& microseconds) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "slidefall-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    StderrLogger log;
    {
        auto sqlite = std::make_unique<SqliteKeyValueStore>(folder / "slidefall.sqlite", log);
        std::unique_ptr<WriterThreadStore> writer;
        if (writerThread) {
            const StoredValues initial = sqlite->Values();
            writer = std::make_unique<WriterThreadStore>(std::move(sqlite), initial, DropResult);
        }
        KeyValueStore& store = writerThread ? static_cast<KeyValueStore&>(*writer) : *sqlite;
        ManagerLocalData localData(store);
        const std::string board = MidGameBoardText();
        GameStatus status;
        status.RemoveNumber = 40;
        status.ComboNumber = 12;
        status.InningTime = 312.5f;
        status.TotalBlockCount = 640;
        std::int32_t move = 0;
        for (auto _ : state) {
            ++move;
            status.SlideNumber = move;
            localData.SetStringData("BLOCKS_DATA", board);
            localData.SetTableData(kGameStatusKey, status);
            localData.SetIntData("SCORE_CUR", 4000 + move * 30);
            localData.SetIntData("SCORE_BEST", 4000 + move * 30);
            localData.SetStringData("NEW_BEST_STATUS", "yes");
            localData.SetTableData("GUIDE", GuideData{4, true});
            const auto begin = std::chrono::steady_clock::now();
            const bool saved = localData.SaveData();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
            if (!saved) {
                state.SkipWithError("flush failed");
                break;
            }
            state.SetIterationTime(took.count());
            microseconds.push_back(took.count() * 1e6);
            if (writer) writer->WaitForWriter();
        }
    }
    std::filesystem::remove_all(folder);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace
}  // namespace slidefall

int main(int argc, char** argv) {
    std::vector<double> flushMicroseconds;
    std::vector<double> mainThreadMicroseconds;
    benchmark::RegisterBenchmark("EndOfMoveFlush",
                                 [&flushMicroseconds](benchmark::State& state) {
                                     slidefall::EndOfMoveFlush(state, false, flushMicroseconds);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("EndOfMoveFlushMainThreadShare",
                                 [&mainThreadMicroseconds](benchmark::State& state) {
                                     slidefall::EndOfMoveFlush(state, true, mainThreadMicroseconds);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("RESULT store_flush_us %.0f us\n", slidefall::Median(flushMicroseconds));
    std::printf("RESULT store_flush_main_thread_us %.1f us\n",
                slidefall::Median(mainThreadMicroseconds));
    return flushMicroseconds.empty() || mainThreadMicroseconds.empty() ? 1 : 0;
}
