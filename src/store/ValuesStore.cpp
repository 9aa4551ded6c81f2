/*
 * Each write changes the in-memory map first and calls its hook afterwards, so a derived store
 * that overrides the hook already finds the new state in values_. Reads use the map alone and give
 * the caller's default when it has no answer.
 */
#include "store/ValuesStore.h"

namespace slidefall {

void ValuesStore::SetInt(std::string_view key, std::int32_t value) {
    values_.Set(key, value);
    OnChanged(key);
}

void ValuesStore::SetFloat(std::string_view key, float value) {
    values_.Set(key, value);
    OnChanged(key);
}

void ValuesStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    OnChanged(key);
}

std::int32_t ValuesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return values_.Get(key, defaultValue);
}

float ValuesStore::GetFloat(std::string_view key, float defaultValue) const {
    return values_.Get(key, defaultValue);
}

std::string ValuesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    // An absent key and a key that holds a number both end at the default, because get_if yields
    // null for another type.
    const StoredValue* value = values_.Find(key);
    if (const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr) {
        return *text;
    }
    return std::string(defaultValue);
}

bool ValuesStore::Has(std::string_view key) const {
    return values_.Has(key);
}

void ValuesStore::Delete(std::string_view key) {
    // Marked even when absent here: a durable copy not read yet may still hold the key.
    values_.Erase(key);
    OnChanged(key);
}

void ValuesStore::DeleteAll() {
    values_.Clear();
    // One call stands for the whole clear; OnChanged is not called for the keys that were removed.
    OnClearedAll();
}

}  // namespace slidefall
