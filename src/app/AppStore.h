#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "store/KeyValueStore.h"
#include "store/ManagerLocalData.h"

namespace slidefall {

class Logger;
class MainThreadTask;

// The player's store for the whole run, opened at start-up: the splash already needs the
// player's consent answer, before the game is built. It outlives the game, whose last saves it
// still writes when the window closes.
class AppStore {
public:
    AppStore(const std::filesystem::path& dataFolder, Logger& log, MainThreadTask& tasks);
    AppStore(const AppStore&) = delete;
    AppStore& operator=(const AppStore&) = delete;

    KeyValueStore& Store() { return *store_; }
    ManagerLocalData& LocalData() { return localData_; }
    // Where each flush's result goes (on the main thread); before the game sets it, nowhere.
    void SetSaveResults(std::function<void(bool saved)> results) { results_ = std::move(results); }

private:
    std::function<void(bool saved)> results_;
    std::unique_ptr<KeyValueStore> store_;
    ManagerLocalData localData_;
};

}  // namespace slidefall
