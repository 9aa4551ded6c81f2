#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "store/KeyValueStore.h"
#include "store/StoredValues.h"

namespace slidefall {

// The player's store in the browser: one IndexedDB database that the page reads before the game
// starts (web/shell.js). Every value lives in memory; Flush hands every change since the last
// flush to the page as one batch, which it writes in one database transaction, so a reload finds
// the state of the last flush, never a mix. Flushing never waits: the transaction completes on its
// own, and one that fails makes the next flush rewrite the whole database.
//
// A browser that refuses the page its storage (private browsing) leaves the store in memory: the
// game plays on, nothing is kept, the log and the page say so once, and every flush reports false.
class WebKeyValueStore final : public KeyValueStore {
public:
    explicit WebKeyValueStore(Logger& log);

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

    bool IsPersistent() const { return persistent_; }

private:
    Logger& log_;
    StoredValues live_;
    // What the last flush handed to the database.
    StoredValues durable_;
    bool persistent_ = false;
};

}  // namespace slidefall
