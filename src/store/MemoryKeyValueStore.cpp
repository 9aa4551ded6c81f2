/*
 * Flushing copies the live values into a separate set, and a relaunched store starts from that set
 * alone.
 */
#include "store/MemoryKeyValueStore.h"

namespace slidefall {

bool MemoryKeyValueStore::Flush() {
    flushed_.AssignFrom(values_);
    ++flushCount_;
    return true;
}

MemoryKeyValueStore MemoryKeyValueStore::Relaunched() const {
    MemoryKeyValueStore relaunched;
    relaunched.values_ = flushed_;
    relaunched.flushed_ = flushed_;
    return relaunched;
}

}  // namespace slidefall
