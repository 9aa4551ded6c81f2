#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace slidefall {

// The loader of the game's data tables. The rules core reads no files: the app hands it a reader
// that gives the text of a named table ("data_achievement_comboNumber"), or none when there is no
// such table.
class JsonParse {
public:
    using TableReader = std::function<std::optional<std::string>(std::string_view jsonPath)>;
    using WarningSink = std::function<void(std::string_view message)>;

    // Without a reader every table is missing; without a sink warnings go to standard error.
    explicit JsonParse(TableReader read = {}, WarningSink warn = {})
        : read_(std::move(read)), warn_(std::move(warn)) {}

    // The named table read into a T (through T's from_json). A table that is missing, does not
    // parse or does not have T's shape comes back as a fresh T, with one warning naming it.
    template <class T>
    T GetDataFromPath(std::string_view jsonPath) const {
        const std::optional<std::string> text = read_ ? read_(jsonPath) : std::nullopt;
        if (!text) {
            Warn(jsonPath, "there is no such table");
            return T{};
        }
        try {
            return nlohmann::json::parse(*text).get<T>();
        } catch (const nlohmann::json::exception& error) {
            Warn(jsonPath, error.what());
            return T{};
        }
    }

private:
    void Warn(std::string_view jsonPath, std::string_view reason) const;

    TableReader read_;
    WarningSink warn_;
};

}  // namespace slidefall
