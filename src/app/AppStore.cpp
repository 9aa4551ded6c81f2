/*
 * Opens the player's store, lays the local data over it and passes each flush's result to a
 * callback that may be set later.
 */
#include "AppStore.h"

#include "PlayerStore.h"
#include "engine/Log.h"

namespace slidefall {

AppStore::AppStore(const std::filesystem::path& dataFolder, Logger& log, MainThreadTask& tasks)
    : store_(OpenPlayerStore(dataFolder, log, tasks,
                             [this](bool saved) {
                                 // Looked up as each result arrives, so a replaced callback takes
                                 // effect at once.
                                 if (results_) results_(saved);
                             })),
      localData_(*store_, [&log](std::string_view message) { log.Warning(std::string(message)); }) {
}

}  // namespace slidefall
