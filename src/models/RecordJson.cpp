/*
 * Reads single members and count tables out of parsed JSON, checking kind and range before
 * converting, and reports any mismatch by throwing std::invalid_argument. The integer overloads go
 * through Member for presence and ReadInteger for range. Lists are the exception, as they may be
 * absent or null.
 */
#include "models/RecordJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace slidefall {
namespace {

// The result refers into object, so it must not outlive it.
const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end())
        throw std::invalid_argument(std::string("member ") + name + " is missing");
    return *found;
}

[[noreturn]] void WrongKind(const char* name, const char* expected) {
    throw std::invalid_argument(std::string("member ") + name + " is not " + expected);
}

template <class Integer>
Integer ReadInteger(const nlohmann::json& value, const char* name) {
    // A number written as 5.0 is a floating-point value to the library and is refused.
    if (!value.is_number_integer()) WrongKind(name, "an integer");
    // Unsigned values are compared as unsigned first: read as a signed 64-bit number,
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())) {
            WrongKind(name, "in range");
        }
        return static_cast<Integer>(value.get<std::uint64_t>());
    }
    const std::int64_t number = value.get<std::int64_t>();
    if (number < std::numeric_limits<Integer>::min() ||
        number > std::numeric_limits<Integer>::max()) {
        WrongKind(name, "in range");
    }
    return static_cast<Integer>(number);
}

}  // namespace

void ReadMember(const nlohmann::json& object, const char* name, bool& out) {
    const nlohmann::json& value = Member(object, name);
    if (!value.is_boolean()) WrongKind(name, "true or false");
    out = value.get<bool>();
}

void ReadMember(const nlohmann::json& object, const char* name, std::int32_t& out) {
    out = ReadInteger<std::int32_t>(Member(object, name), name);
}

void ReadMember(const nlohmann::json& object, const char* name, std::int64_t& out) {
    out = ReadInteger<std::int64_t>(Member(object, name), name);
}

void ReadMember(const nlohmann::json& object, const char* name, Count& out) {
    out = ReadInteger<std::int32_t>(Member(object, name), name);
}

void ReadMember(const nlohmann::json& object, const char* name, float& out) {
    const nlohmann::json& value = Member(object, name);
    if (!value.is_number()) WrongKind(name, "a number");
    const double number = value.get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused too. 1e39 fits
    // a double but not a float, and is stopped before the cast.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) WrongKind(name, "in range");
    out = static_cast<float>(number);
}

void ReadMember(const nlohmann::json& object, const char* name, std::string& out) {
    const nlohmann::json& value = Member(object, name);
    if (!value.is_string()) WrongKind(name, "a text");
    out = value.get<std::string>();
}

void ReadMember(const nlohmann::json& object, const char* name, std::vector<std::int32_t>& out) {
    // Clearing first keeps old elements out. A bad element throws with the earlier ones already in
    // out, which is harmless in ReadRecord because it fills a temporary record.
    out.clear();
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) return;
    if (!found->is_array()) WrongKind(name, "a list");
    out.reserve(found->size());
    for (const nlohmann::json& element : *found)
        out.push_back(ReadInteger<std::int32_t>(element, name));
}

void to_json(nlohmann::json& json, const CountTable& table) {
    json = table.counts;
}

void from_json(const nlohmann::json& json, CountTable& table) {
    RequireObject(json, "count table");
    // Filled apart from table, so an entry that throws leaves the old counts whole; on success
    // they are replaced, not merged.
    CountTable read;
    for (const auto& [name, value] : json.items()) {
        read.counts[name] = ReadInteger<std::int32_t>(value, name.c_str());
    }
    table = std::move(read);
}

// Has to run before the members are visited: items() also walks a list, and [3,4] would otherwise
// read as counts named "0" and "1".
void RequireObject(const nlohmann::json& json, std::string_view recordName) {
    if (!json.is_object()) {
        throw std::invalid_argument(std::string(recordName) + " is not a JSON object");
    }
}

}  // namespace slidefall
