#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace slidefall {

class KeyValueStore;
class Logger;
class MainThreadTask;

// The player's store on this platform, opened when the game is built: on the desktop the SQLite
// file in the data folder, written by a thread of its own so the end-of-move save never waits
// for the disk; in a browser the page's database (platform/web). Each flush's result reaches
// onResult on the main thread.
std::unique_ptr<KeyValueStore> OpenPlayerStore(const std::filesystem::path& dataFolder, Logger& log,
                                               MainThreadTask& tasks,
                                               std::function<void(bool saved)> onResult);

}  // namespace slidefall
