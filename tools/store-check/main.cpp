// Reads a data folder's store as the game does at start-up and says what a relaunch would find:
//   store-check DIR
// prints one line, "game slides=N score=S" (a saved board to resume), "fresh" (no saved game) or
// "inconsistent: WHY", and exits with 0, 0 or 1. A store file moved aside is reported as
// "moved-aside: FILE" with status 1.

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/SqliteKeyValueStore.h"
#include "models/BlocksText.h"
#include "models/GameStatus.h"
#include "store/ManagerLocalData.h"

using namespace slidefall;

namespace {

int Inconsistent(const std::string& why) {
    std::printf("inconsistent: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store-check DIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    MemoryLogger log;
    SqliteKeyValueStore store(StoreFilePath(folder), log);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) {
            std::printf("moved-aside: %s\n", entry.path().c_str());
            return 1;
        }
    }
    if (!store.IsOpen()) return Inconsistent("the store does not open");
    std::string unreadable;
    ManagerLocalData localData(
        store, [&unreadable](std::string_view message) { unreadable = std::string(message); });
    const auto status = localData.GetTableData<GameStatus>(kGameStatusKey);
    if (!unreadable.empty()) return Inconsistent(unreadable);
    if (!localData.HaveData("BLOCKS_DATA")) {
        std::printf("fresh\n");
        return 0;
    }
    BlocksText::Records board;
    std::string reason;
    if (!BlocksText::Read(localData.GetStringData("BLOCKS_DATA"), board, reason)) {
        return Inconsistent("saved board refused: " + reason);
    }
    if (!status) return Inconsistent("a saved board without its game status");
    if (!localData.HaveData("SCORE_CUR")) return Inconsistent("a saved board without its score");
    std::printf("game slides=%d score=%d\n", static_cast<int>(status->SlideNumber),
                localData.GetIntData("SCORE_CUR"));
    return 0;
}
