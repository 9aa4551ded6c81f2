#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "store/KeyValueStore.h"

namespace slidefall {

// The typed facade the game reads and writes its persistent data through. An absent key reads as a
// neutral default; whole records ("table data") are kept as JSON text under one key. Setters change
// the store in memory only; SaveData makes everything durable.
class ManagerLocalData {
public:
    // Receives the warning about an unreadable record; the app routes it to its logger. Without
    // one, warnings go to standard error.
    using WarningSink = std::function<void(std::string_view message)>;

    explicit ManagerLocalData(KeyValueStore& store, WarningSink warn = {});
    ~ManagerLocalData();

    // Nothing to prepare: the store is ready once it is constructed. Kept so scene set-up has one
    // call per manager.
    void InitData() {}

    void SetIntData(std::string_view key, std::int32_t value);
    std::int32_t GetIntData(std::string_view key) const;
    void SetFloatData(std::string_view key, float value);
    float GetFloatData(std::string_view key) const;
    void SetStringData(std::string_view key, std::string_view value);
    std::string GetStringData(std::string_view key) const;

    // Stores value as compact JSON text under key; T needs a to_json overload.
    template <class T>
    void SetTableData(std::string_view key, const T& value) {
        SetJsonData(key, nlohmann::json(value));
    }
    // Stores json as compact JSON text under key, for a caller that keeps its json between saves.
    void SetJsonData(std::string_view key, const nlohmann::json& json);

    // The record stored under key, or none when the key is absent or empty. A text that does not
    // parse or does not have T's shape is logged with its key and read as none, so a damaged entry
    // gives a fresh record instead of stopping the game. T needs a from_json overload.
    template <class T>
    std::optional<T> GetTableData(std::string_view key) const {
        std::optional<nlohmann::json> json = ReadTableJson(key);
        if (!json) return std::nullopt;
        try {
            return json->get<T>();
        } catch (const std::exception& error) {
            LogUnreadableTable(key, error.what());
            return std::nullopt;
        }
    }

    void ClearData(std::string_view key);
    bool HaveData(std::string_view key) const;
    // Flushes the store; false when the changes could not be made durable (they stay pending).
    bool SaveData();
    void DeleteAll();

private:
    // Writes records as compact JSON into one text kept between saves, so a record saved at
    // every move does not grow a new text each time. Held behind a pointer: the writer refers to
    // its text, which must not move with this facade.
    struct JsonWriter;
    std::optional<nlohmann::json> ReadTableJson(std::string_view key) const;
    void LogUnreadableTable(std::string_view key, std::string_view reason) const;

    KeyValueStore& store_;
    WarningSink warn_;
    std::unique_ptr<JsonWriter> jsonWriter_;
};

}  // namespace slidefall
