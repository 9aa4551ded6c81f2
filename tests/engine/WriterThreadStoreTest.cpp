#include "engine/WriterThreadStore.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "store/MemoryKeyValueStore.h"

namespace slidefall {
namespace {

// The durable store as the writer sees it: what its flushes made durable, and a gate that holds a
// flush (the disk being slow) until the test opens it.
struct Disk {
    std::mutex mutex;
    std::condition_variable opened;
    bool gateOpen = true;
    bool failFlushes = false;
    int flushes = 0;
    MemoryKeyValueStore store;
};

class GatedStore final : public KeyValueStore {
public:
    explicit GatedStore(Disk& disk) : disk_(disk) {}
    void SetInt(std::string_view key, std::int32_t value) override {
        disk_.store.SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override { disk_.store.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        disk_.store.SetString(key, value);
    }
    std::int32_t GetInt(std::string_view key, std::int32_t d) const override {
        return disk_.store.GetInt(key, d);
    }
    float GetFloat(std::string_view key, float d) const override {
        return disk_.store.GetFloat(key, d);
    }
    std::string GetString(std::string_view key, std::string_view d) const override {
        return disk_.store.GetString(key, d);
    }
    bool Has(std::string_view key) const override { return disk_.store.Has(key); }
    void Delete(std::string_view key) override { disk_.store.Delete(key); }
    void DeleteAll() override { disk_.store.DeleteAll(); }
    bool Flush() override {
        std::unique_lock lock(disk_.mutex);
        disk_.opened.wait(lock, [this] { return disk_.gateOpen; });
        ++disk_.flushes;
        return !disk_.failFlushes && disk_.store.Flush();
    }

private:
    Disk& disk_;
};

// The main thread's task queue: results wait in it until the test drains it.
class WriterThreadStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<WriterThreadStore> Open(const StoredValues& initial = {}) {
        return std::make_unique<WriterThreadStore>(
            std::make_unique<GatedStore>(disk), initial,
            [this](std::function<void()> work) {
                std::lock_guard lock(queueMutex);
                queue.push_back(std::move(work));
            },
            [this](bool saved) { results.push_back(saved); });
    }
    void Drain() {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(queueMutex);
            work.swap(queue);
        }
        for (auto& task : work) task();
    }
    void SetGate(bool open) {
        {
            std::lock_guard lock(disk.mutex);
            disk.gateOpen = open;
        }
        disk.opened.notify_all();
    }
    const StoredValues& Durable() { return disk.store.Flushed(); }

    Disk disk;
    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;
    std::vector<bool> results;
};

TEST_F(WriterThreadStoreTest, AFlushWritesEveryChangeOnTheWriterAndReportsBackOnTheMainThread) {
    StoredValues initial;
    initial.Set("OLD", 1);
    initial.Set("GONE", 2);
    auto store = Open(initial);
    EXPECT_EQ(store->GetInt("OLD"), 1);
    store->SetInt("SCORE_CUR", 40);
    store->SetFloat("ADREVENUE", 0.5f);
    store->SetString("BLOCKS_DATA", "[1,2]");
    store->Delete("GONE");
    EXPECT_TRUE(store->Flush());
    store->WaitForWriter();
    EXPECT_EQ(Durable().Get<std::int32_t>("SCORE_CUR", 0), 40);
    EXPECT_EQ(Durable().Get<float>("ADREVENUE", 0.0f), 0.5f);
    EXPECT_EQ(Durable().Get<std::string>("BLOCKS_DATA", ""), "[1,2]");
    EXPECT_FALSE(Durable().Has("GONE"));
    EXPECT_TRUE(results.empty());  // results arrive through the queue only
    Drain();
    EXPECT_EQ(results, std::vector<bool>{true});
}

// The main thread goes on playing while the disk is slow: what it changes after a flush belongs
// to the next flush, never to the snapshot being written.
TEST_F(WriterThreadStoreTest, ChangesAfterAFlushWaitForTheNextOneWhileTheDiskIsSlow) {
    auto store = Open();
    SetGate(false);
    store->SetInt("SCORE_CUR", 1);
    store->Flush();
    store->SetInt("SCORE_CUR", 2);
    store->DeleteAll();
    store->SetInt("SCORE_BEST", 9);
    EXPECT_EQ(store->GetInt("SCORE_CUR", -1), -1);
    EXPECT_EQ(disk.flushes, 0);
    SetGate(true);
    store->WaitForWriter();
    EXPECT_EQ(Durable().Get<std::int32_t>("SCORE_CUR", 0), 1);
    store->Flush();
    store->WaitForWriter();
    EXPECT_FALSE(Durable().Has("SCORE_CUR"));
    EXPECT_EQ(Durable().Get<std::int32_t>("SCORE_BEST", 0), 9);
    Drain();
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(WriterThreadStoreTest, AFailedWriteIsReportedAndTheNextFlushWritesItsChangesAgain) {
    auto store = Open();
    disk.failFlushes = true;
    store->SetInt("SCORE_CUR", 5);
    EXPECT_TRUE(store->Flush());
    store->WaitForWriter();
    Drain();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(Durable().Has("SCORE_CUR"));
    disk.failFlushes = false;
    EXPECT_FALSE(store->Flush());  // saving was failing when it was handed over
    store->WaitForWriter();
    Drain();
    EXPECT_EQ(Durable().Get<std::int32_t>("SCORE_CUR", 0), 5);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

// Closing the window while the disk is slow still saves the last move.
TEST_F(WriterThreadStoreTest, ClosingWaitsForEverySnapshotHandedToTheWriter) {
    auto store = Open();
    SetGate(false);
    for (int move = 1; move <= 3; ++move) {
        store->SetInt("SCORE_CUR", move);
        store->Flush();
    }
    std::thread closer([&store] { store.reset(); });
    SetGate(true);
    closer.join();
    EXPECT_EQ(Durable().Get<std::int32_t>("SCORE_CUR", 0), 3);
    Drain();  // results of a closed store reach no one
    EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace slidefall
