#include "store/MemoryKeyValueStore.h"

namespace slidefall {

void MemoryKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    live_.Set(key, value);
}

void MemoryKeyValueStore::SetFloat(std::string_view key, float value) {
    live_.Set(key, value);
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    live_.SetString(key, value);
}

std::int32_t MemoryKeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return live_.Get(key, defaultValue);
}

float MemoryKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return live_.Get(key, defaultValue);
}

std::string MemoryKeyValueStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    return live_.Get(key, std::string(defaultValue));
}

bool MemoryKeyValueStore::Has(std::string_view key) const {
    return live_.Has(key);
}

void MemoryKeyValueStore::Delete(std::string_view key) {
    live_.Erase(key);
}

void MemoryKeyValueStore::DeleteAll() {
    live_.Clear();
}

bool MemoryKeyValueStore::Flush() {
    flushed_.AssignFrom(live_);
    ++flushCount_;
    return true;
}

MemoryKeyValueStore MemoryKeyValueStore::Relaunched() const {
    MemoryKeyValueStore relaunched;
    relaunched.live_ = flushed_;
    relaunched.flushed_ = flushed_;
    return relaunched;
}

}  // namespace slidefall
