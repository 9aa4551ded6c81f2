#pragma once

#include "store/StoredValues.h"
#include "store/ValuesStore.h"

namespace slidefall {

// A store that lives in memory only, for tests and the headless harness. It remembers what the last
// flush made durable, so a test can "relaunch" from exactly what a real store would have kept.
class MemoryKeyValueStore final : public ValuesStore {
public:
    bool Flush() override;

    // Number of flushes so far.
    int FlushCount() const { return flushCount_; }
    // What the last flush made durable.
    const StoredValues& Flushed() const { return flushed_; }
    // A new store holding only what was flushed, as the next launch of the game would find it.
    MemoryKeyValueStore Relaunched() const;

private:
    StoredValues flushed_;
    int flushCount_ = 0;
};

}  // namespace slidefall
