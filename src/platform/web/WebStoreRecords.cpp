/*
 * Translates between stored values and the JSON exchanged with the page. Reading checks an entry's
 * shape and type tag before setting its value; writing compares two sets of values and emits the
 * puts and deletions that separate them. ParseEntry and Entry share the tags i, f and s, so a new
 * value type needs a branch in both.
 */
#include "platform/web/WebStoreRecords.h"

#include <nlohmann/json.hpp>

namespace slidefall {

namespace {

using nlohmann::json;

bool ParseEntry(const json& entry, StoredValues& values) {
    if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string()) {
        return false;
    }
    const std::string& key = entry[0].get_ref<const std::string&>();
    const std::string& type = entry[1].get_ref<const std::string&>();
    const json& value = entry[2];
    if (type == "i" && value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // Read as 64 bits first, so that 3000000000 is refused here instead of wrapping to a
        // negative 32-bit value.
        if (number < INT32_MIN || number > INT32_MAX) return false;
        values.Set(key, static_cast<std::int32_t>(number));
    } else if (type == "f" && value.is_number()) {
        // Whole numbers pass too, since JavaScript writes 2.0 as 2.
        values.Set(key, value.get<float>());
    } else if (type == "s" && value.is_string()) {
        values.Set(key, value.get<std::string>());
    } else {
        return false;
    }
    return true;
}

json Entry(const std::string& key, const StoredValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return json::array({key, "i", *number});
    if (const auto* real = std::get_if<float>(&value)) return json::array({key, "f", *real});
    return json::array({key, "s", std::get<std::string>(value)});
}

}  // namespace

StoredValues ParseStoredEntries(std::string_view text, int& skipped) {
    StoredValues values;
    skipped = 0;
    // With exceptions off, malformed text yields a discarded value, which is not an array and so
    // counts as one skipped entry.
    const json entries = json::parse(text, nullptr, false);
    if (!entries.is_array()) {
        skipped = 1;
        return values;
    }
    for (const json& entry : entries) {
        if (!ParseEntry(entry, values)) ++skipped;
    }
    return values;
}

// With durable {a:1, b:2} and live {a:1, c:3}, the batch puts c and deletes b. With everything set
// it puts a and c and lists no deletions, as the clear covers b.
std::string ChangeBatch(const StoredValues& durable, const StoredValues& live, bool everything) {
    json put = json::array();
    json del = json::array();
    for (const auto& [key, value] : live.All()) {
        const StoredValue* before = everything ? nullptr : durable.Find(key);
        if (before == nullptr || *before != value) put.push_back(Entry(key, value));
    }
    if (!everything) {
        for (const auto& [key, value] : durable.All()) {
            if (!live.Has(key)) del.push_back(key);
        }
    }
    // Text that is not UTF-8 (never one of the game's own records) is stored with replacement
    // characters rather than failing the whole flush.
    return json{{"clear", everything}, {"put", put}, {"del", del}}.dump(
        -1, ' ', false, json::error_handler_t::replace);
}

}  // namespace slidefall
