#include "platform/web/WebKeyValueStore.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/web/WebStoreRecords.h"

namespace slidefall {

namespace {

// The page's side is in web/shell.js (Module.slidefallStore).

EM_JS(int, slidefall_store_persistent, (), { return Module.slidefallStore.persistent ? 1 : 0; });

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
    live_ = ParseStoredEntries(text, skipped);
    std::free(text);
    durable_ = live_;
    if (skipped > 0) {
        log_.Warning("web store: " + std::to_string(skipped) + " unreadable entries ignored");
    }
    if (!persistent_) {
        log_.Warning(
            "the browser keeps no storage for this page: playing from memory, "
            "nothing will be kept after the page closes");
    }
}

void WebKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    live_.Set(key, value);
}

void WebKeyValueStore::SetFloat(std::string_view key, float value) {
    live_.Set(key, value);
}

void WebKeyValueStore::SetString(std::string_view key, std::string_view value) {
    live_.SetString(key, value);
}

std::int32_t WebKeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return live_.Get(key, defaultValue);
}

float WebKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return live_.Get(key, defaultValue);
}

std::string WebKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return live_.Get(key, std::string(defaultValue));
}

bool WebKeyValueStore::Has(std::string_view key) const {
    return live_.Has(key);
}

void WebKeyValueStore::Delete(std::string_view key) {
    live_.Erase(key);
}

void WebKeyValueStore::DeleteAll() {
    live_.Clear();
}

bool WebKeyValueStore::Flush() {
    if (!persistent_) return false;
    const bool everything = slidefall_store_take_failure() != 0;
    if (everything) log_.Warning("web store: a save failed; writing everything again");
    const std::string batch = ChangeBatch(durable_, live_, everything);
    if (slidefall_store_commit(batch.c_str()) == 0) {
        log_.Warning("web store: the browser refused the save; it stays pending");
        return false;
    }
    durable_.AssignFrom(live_);
    return true;
}

}  // namespace slidefall
