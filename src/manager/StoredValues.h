#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace slidefall {

// One stored value: a key holds exactly one of these types.
using StoredValue = std::variant<std::int32_t, float, std::string>;

// The typed key-to-value map behind every store: a read with the wrong type gives the default.
class StoredValues {
public:
    using Map = std::map<std::string, StoredValue, std::less<>>;

    void Set(std::string_view key, StoredValue value) {
        const auto found = values_.find(key);
        if (found != values_.end()) {
            found->second = std::move(value);
        } else {
            values_.emplace(std::string(key), std::move(value));
        }
    }

    // The value under key when it has type T, otherwise defaultValue.
    template <class T>
    T Get(std::string_view key, T defaultValue) const {
        const StoredValue* value = Find(key);
        if (value == nullptr) return defaultValue;
        if (const T* typed = std::get_if<T>(value)) return *typed;
        return defaultValue;
    }

    const StoredValue* Find(std::string_view key) const {
        const auto found = values_.find(key);
        return found != values_.end() ? &found->second : nullptr;
    }

    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }

    void Erase(std::string_view key) {
        const auto found = values_.find(key);
        if (found != values_.end()) values_.erase(found);
    }

    void Clear() { values_.clear(); }
    const Map& All() const { return values_; }

private:
    Map values_;
};

}  // namespace slidefall
