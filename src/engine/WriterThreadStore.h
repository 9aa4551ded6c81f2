#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "store/StoredValues.h"
#include "store/ValuesStore.h"

namespace slidefall {

// A store whose flushes wait for the disk on a writer thread of their own, never on the caller's.
// Reads and setters work on a copy in memory. Flush hands the keys changed since the last flush
// (a snapshot of their values) to the writer, which sets them on the durable store it owns and
// flushes that there, in one transaction; the result comes back through postToMainThread (the
// main-thread task queue) to onResult. A failed write keeps its changes in the durable store, so
// the next flush writes them again. Snapshots are written in the order they were handed over.
//
// Destroying the store waits for the writer to finish every snapshot handed to it; results that
// arrive after that are dropped.
class WriterThreadStore final : public ValuesStore {
public:
    using MainThreadPost = std::function<void(std::function<void()>)>;

    // initial is what the durable store holds now; the durable store is touched by the writer
    // thread only from here on.
    WriterThreadStore(std::unique_ptr<KeyValueStore> durable, const StoredValues& initial,
                      MainThreadPost postToMainThread,
                      std::function<void(bool saved)> onResult = {});
    ~WriterThreadStore() override;
    WriterThreadStore(const WriterThreadStore&) = delete;
    WriterThreadStore& operator=(const WriterThreadStore&) = delete;

    // Hands the changes to the writer and returns at once: false only when the last result that
    // came back was a failure (saving is failing; these changes are still handed over).
    bool Flush() override;

    // Blocks until the writer has written every snapshot handed to it (for tests and shut-down).
    void WaitForWriter();

private:
    void OnChanged(std::string_view key) override;
    void OnClearedAll() override;
    // The changes of one flush: each changed key with its value, or none when deleted.
    struct Snapshot {
        bool clearAll = false;
        std::vector<std::pair<std::string, std::optional<StoredValue>>> changes;
    };
    // What results reach: outlives the store when a result is still queued for the main thread.
    struct Results {
        bool lastSaved = true;
        bool storeAlive = true;
        std::function<void(bool)> onResult;
    };

    void WriterLoop();
    bool Write(const Snapshot& snapshot);

    std::map<std::string, bool, std::less<>> changed_;
    bool clearAll_ = false;
    std::unique_ptr<KeyValueStore> durable_;
    MainThreadPost post_;
    std::shared_ptr<Results> results_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Snapshot> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace slidefall
