#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/KeyValueStore.h"
#include "store/StoredValues.h"

namespace slidefall {

// A store that lives in memory only, for tests and the headless harness. It remembers what the last
// flush made durable, so a test can "relaunch" from exactly what a real store would have kept.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    bool Has(std::string_view key) const override;
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;

    // Number of flushes so far.
    int FlushCount() const { return flushCount_; }
    // What the last flush made durable.
    const StoredValues& Flushed() const { return flushed_; }
    // A new store holding only what was flushed, as the next launch of the game would find it.
    MemoryKeyValueStore Relaunched() const;

private:
    StoredValues live_;
    StoredValues flushed_;
    int flushCount_ = 0;
};

}  // namespace slidefall
