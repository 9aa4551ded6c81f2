#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace slidefall {

// The persistent key-value store the game writes its profile, statistics and saved board to.
// Setters change what the store holds in memory; only Flush makes the changes durable, all of them
// at once. A key holds one value of one type: reading it as another type gives the default, the
// same as an absent key.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;

    // Whether the key holds a value of any type.
    virtual bool Has(std::string_view key) const = 0;
    virtual void Delete(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every change since the last successful flush durable. Returns false when that failed;
    // the changes then stay pending and the next flush tries again.
    virtual bool Flush() = 0;
};

}  // namespace slidefall
