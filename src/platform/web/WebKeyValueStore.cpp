/*
 * Keeps the player's values in memory and sends their changes to the page's storage. The
 * constructor takes the entries the page has already read and uses them for both the live and the
 * durable copy; Flush compares the two, hands over one batch and, once it is accepted, makes the
 * durable copy match.
 */
#include "platform/web/WebKeyValueStore.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/web/WebStoreRecords.h"

namespace slidefall {

namespace {

// The page's side is in web/shell.js (Module.slidefallStore).

EM_JS(int, slidefall_store_persistent, (), { return Module.slidefallStore.persistent ? 1 : 0; });

// The text is copied into the module's heap with room for the terminating zero; the caller owns
// the buffer and must free it.
EM_JS(char*, slidefall_store_entries, (), {
    const text = JSON.stringify(Module.slidefallStore.takeEntries());
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});

// True when a transaction handed over earlier failed since the last call.
EM_JS(int, slidefall_store_take_failure, (),
      { return Module.slidefallStore.takeFailure() ? 1 : 0; });

EM_JS(int, slidefall_store_commit, (const char* batch),
      { return Module.slidefallStore.commit(UTF8ToString(batch)) ? 1 : 0; });

}  // namespace

WebKeyValueStore::WebKeyValueStore(Logger& log) : log_(log) {
    persistent_ = slidefall_store_persistent() != 0;
    char* text = slidefall_store_entries();
    int skipped = 0;
    values_ = ParseStoredEntries(text, skipped);
    std::free(text);
    durable_ = values_;
    if (skipped > 0) {
        log_.Warning("web store: " + std::to_string(skipped) + " unreadable entries ignored");
    }
    if (!persistent_) {
        log_.Warning(
            "the browser keeps no storage for this page: playing from memory, "
            "nothing will be kept after the page closes");
    }
}

bool WebKeyValueStore::Flush() {
    if (!persistent_) return false;
    const bool everything = slidefall_store_take_failure() != 0;
    if (everything) log_.Warning("web store: a save failed; writing everything again");
    const std::string batch = ChangeBatch(durable_, values_, everything);
    if (slidefall_store_commit(batch.c_str()) == 0) {
        log_.Warning("web store: the browser refused the save; it stays pending");
        return false;
    }
    // Accepted means handed over, not yet written. After a refusal this line is not reached, so
    // the next flush finds the same differences again.
    durable_.AssignFrom(values_);
    return true;
}

}  // namespace slidefall
