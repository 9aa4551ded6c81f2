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

    // As Set with a text, written into the text already stored under key when there is one, so a
    // value rewritten at every move keeps its room.
    void SetString(std::string_view key, std::string_view value) {
        const auto found = values_.find(key);
        if (found == values_.end()) {
            values_.emplace(std::string(key), std::string(value));
        } else if (auto* text = std::get_if<std::string>(&found->second)) {
            text->assign(value);
        } else {
            found->second = std::string(value);
        }
    }

    // Makes this hold exactly what other holds. Entries under keys both hold are assigned in
    // place, keeping their room, so a store copying its values at every flush allocates only for
    // keys it has not held before.
    void AssignFrom(const StoredValues& other) {
        auto mine = values_.begin();
        for (const auto& [key, value] : other.values_) {
            while (mine != values_.end() && mine->first < key) mine = values_.erase(mine);
            if (mine != values_.end() && mine->first == key) {
                (mine++)->second = value;
            } else {
                values_.emplace_hint(mine, key, value);
            }
        }
        values_.erase(mine, values_.end());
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
