/*
 * Puts a writer-thread store in front of the SQLite one and sends flush results back through the
 * main thread's task queue.
 */
#include "PlayerStore.h"

#include "engine/DataFolder.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/WriterThreadStore.h"
#include "services/MainThreadTask.h"

namespace slidefall {

std::unique_ptr<KeyValueStore> OpenPlayerStore(const std::filesystem::path& dataFolder, Logger& log,
                                               MainThreadTask& tasks,
                                               std::function<void(bool saved)> onResult) {
    auto durable = std::make_unique<SqliteKeyValueStore>(StoreFilePath(dataFolder), log);
    // Taken before durable is moved away, so the front store starts with what is on disk.
    const StoredValues initial = durable->Values();
    // The queue is captured by reference, so it must outlive the returned store.
    return std::make_unique<WriterThreadStore>(
        std::move(durable), initial,
        [&tasks](std::function<void()> result) { tasks.AddTask(std::move(result)); },
        std::move(onResult));
}

}  // namespace slidefall
