// Saves what the game saves after every move into the player's store file and flushes it, again
// and again: once every key has been written, a save and its flush must allocate nothing, and the
// file must hold the last values. Its own program, because it replaces the global allocation
// functions.

#include <cstdio>
#include <string>
#include <string_view>

#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/SqliteKeyValueStore.h"

#include "AllocationCounter.h"

namespace slidefall {
namespace {

// The board text and status of a move, of the same length every time as a text kept in place.
void Save(SqliteKeyValueStore& store, int move, std::string& text) {
    text.assign(300, static_cast<char>('a' + move % 26));
    store.SetString("BLOCKS_DATA", text);
    store.SetString("GAME_STATUS", std::string_view(text).substr(0, 120));
    store.SetInt("SCORE_CUR", move);
    store.SetFloat("INNING_TIME", static_cast<float>(move) / 2.0f);
}

int Run() {
    TempFolder folder;
    const auto file = folder.Path() / "store.db";
    StderrLogger log;
    std::string text;
    constexpr int kWarmUpSaves = 5;
    constexpr int kCountedSaves = 200;
    long allocations = 0;
    {
        SqliteKeyValueStore store(file, log);
        for (int move = 0; move < kWarmUpSaves; ++move) {
            Save(store, move, text);
            if (!store.Flush()) return 2;
        }
        const long before = alloc::Allocations();
        for (int move = kWarmUpSaves; move < kWarmUpSaves + kCountedSaves; ++move) {
            Save(store, move, text);
            if (!store.Flush()) return 2;
        }
        allocations = alloc::Allocations() - before;
    }

    const int last = kWarmUpSaves + kCountedSaves - 1;
    SqliteKeyValueStore reopened(file, log);
    const bool kept = reopened.GetInt("SCORE_CUR") == last &&
                      reopened.GetString("BLOCKS_DATA") == text &&
                      reopened.GetFloat("INNING_TIME") == static_cast<float>(last) / 2.0f;
    std::printf("%ld allocations over %d saves; last save %s\n", allocations, kCountedSaves,
                kept ? "kept" : "LOST");
    return allocations == 0 && kept ? 0 : 1;
}

}  // namespace
}  // namespace slidefall

int main() {
    return slidefall::Run();
}
