/*
 * The caller's thread marks changed keys, and Flush copies their values into a snapshot that the
 * writer thread applies to the durable store. mutex_ guards what both threads touch: queue_,
 * writing_ and stopping_. The marks and the values in memory stay on the caller's side and need no
 * lock.
 */
#include "engine/WriterThreadStore.h"

#include <variant>

namespace slidefall {

WriterThreadStore::WriterThreadStore(std::unique_ptr<KeyValueStore> durable,
                                     const StoredValues& initial, MainThreadPost postToMainThread,
                                     std::function<void(bool saved)> onResult)
    : durable_(std::move(durable)),
      post_(std::move(postToMainThread)),
      results_(std::make_shared<Results>()) {
    values_.AssignFrom(initial);
    results_->onResult = std::move(onResult);
    // Started last, when everything WriterLoop uses is in place.
    writer_ = std::thread([this] { WriterLoop(); });
}

WriterThreadStore::~WriterThreadStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
    results_->storeAlive = false;
}

void WriterThreadStore::OnChanged(std::string_view key) {
    const auto found = changed_.find(key);
    if (found != changed_.end()) {
        // Flush lowers the mark but keeps the entry, so changing a key again allocates no new one.
        found->second = true;
    } else {
        changed_.emplace(std::string(key), true);
    }
}

void WriterThreadStore::OnClearedAll() {
    // Marks from before the clear are moot, because Write deletes everything first. Set a, clear,
    // set b gives a snapshot with clearAll and only b.
    for (auto& [key, marked] : changed_) marked = false;
    clearAll_ = true;
}

bool WriterThreadStore::Flush() {
    Snapshot snapshot;
    snapshot.clearAll = clearAll_;
    for (auto& [key, marked] : changed_) {
        if (!marked) continue;
        marked = false;
        const StoredValue* value = values_.Find(key);
        snapshot.changes.emplace_back(key, value != nullptr ? std::optional(*value) : std::nullopt);
    }
    clearAll_ = false;
    {
        std::lock_guard lock(mutex_);
        // Queued even without changes, so the writer flushes again and changes left by a failed
        // write get another try.
        queue_.push_back(std::move(snapshot));
    }
    wake_.notify_one();
    return results_->lastSaved;
}

void WriterThreadStore::WaitForWriter() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the writer empties it before it starts writing the batch.
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void WriterThreadStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything handed over is written
        std::vector<Snapshot> batch;
        batch.swap(queue_);
        writing_ = true;
        // Unlocked during the disk work, so Flush can queue more meanwhile without waiting for it.
        lock.unlock();
        for (const Snapshot& snapshot : batch) {
            const bool saved = Write(snapshot);
            // The task holds the shared results and not the store, which may be gone when it runs.
            post_([results = results_, saved] {
                if (!results->storeAlive) return;
                results->lastSaved = saved;
                if (results->onResult) results->onResult(saved);
            });
        }
        lock.lock();
        writing_ = false;
        idle_.notify_all();
    }
}

bool WriterThreadStore::Write(const Snapshot& snapshot) {
    if (snapshot.clearAll) durable_->DeleteAll();
    for (const auto& [key, value] : snapshot.changes) {
        if (!value) {
            durable_->Delete(key);
        } else if (const auto* number = std::get_if<std::int32_t>(&*value)) {
            durable_->SetInt(key, *number);
        } else if (const auto* real = std::get_if<float>(&*value)) {
            durable_->SetFloat(key, *real);
        } else {
            durable_->SetString(key, std::get<std::string>(*value));
        }
    }
    return durable_->Flush();
}

}  // namespace slidefall
