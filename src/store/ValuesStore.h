#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/KeyValueStore.h"
#include "store/StoredValues.h"

namespace slidefall {

// The part every store shares: all values live in memory, so reads and setters work on the map
// alone. A store that keeps its values somewhere durable learns of each change through the two
// hooks and writes them at its Flush.
class ValuesStore : public KeyValueStore {
public:
    void SetInt(std::string_view key, std::int32_t value) final;
    void SetFloat(std::string_view key, float value) final;
    void SetString(std::string_view key, std::string_view value) final;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const final;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const final;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const final;

    bool Has(std::string_view key) const final;
    void Delete(std::string_view key) final;
    void DeleteAll() final;

    // Everything the store holds, flushed or not.
    const StoredValues& Values() const { return values_; }

protected:
    // The key was set or deleted.
    virtual void OnChanged(std::string_view /*key*/) {}
    // Every key was deleted.
    virtual void OnClearedAll() {}

    StoredValues values_;
};

}  // namespace slidefall
