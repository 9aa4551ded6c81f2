#pragma once

#include "engine/Log.h"
#include "store/StoredValues.h"
#include "store/ValuesStore.h"

namespace slidefall {

// The player's store in the browser: one IndexedDB database that the page reads before the game
// starts (web/shell.js). Every value lives in memory; Flush hands every change since the last
// flush to the page as one batch, which it writes in one database transaction, so a reload finds
// the state of the last flush, never a mix. Flushing never waits: the transaction completes on its
// own, and one that fails makes the next flush rewrite the whole database.
//
// A browser that refuses the page its storage (private browsing) leaves the store in memory: the
// game plays on, nothing is kept, the log and the page say so once, and every flush reports false.
class WebKeyValueStore final : public ValuesStore {
public:
    explicit WebKeyValueStore(Logger& log);

    bool Flush() override;

    bool IsPersistent() const { return persistent_; }

private:
    Logger& log_;
    // What the last flush handed to the database.
    StoredValues durable_;
    bool persistent_ = false;
};

}  // namespace slidefall
