#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/Count.h"

namespace slidefall {

// The JSON form of the stored records. Each record lists its members once, in a VisitFields
// overload; writing and reading both walk that list.
//
// Reading is strict: every member must be present with exactly its kind of value (an integer
// within range for an int, true/false for a bool), otherwise the whole record is refused with a
// std::exception naming the member. A half-read record would be worse than a fresh one. Members
// the record does not know are ignored.

void ReadMember(const nlohmann::json& object, const char* name, bool& out);
void ReadMember(const nlohmann::json& object, const char* name, std::int32_t& out);
void ReadMember(const nlohmann::json& object, const char* name, std::int64_t& out);
void ReadMember(const nlohmann::json& object, const char* name, Count& out);
void ReadMember(const nlohmann::json& object, const char* name, float& out);
void ReadMember(const nlohmann::json& object, const char* name, std::string& out);
// An absent or null list reads as an empty list.
void ReadMember(const nlohmann::json& object, const char* name, std::vector<std::int32_t>& out);

// Throws unless json is an object.
void RequireObject(const nlohmann::json& json, std::string_view recordName);

// A JSON object of names to 32-bit counts ("PROP_DATA"), read as strictly as the records.
struct CountTable {
    std::map<std::string, std::int32_t> counts;
};
void to_json(nlohmann::json& json, const CountTable& table);
void from_json(const nlohmann::json& json, CountTable& table);

template <class Record>
void WriteRecord(nlohmann::json& json, const Record& record) {
    json = nlohmann::json::object();
    VisitFields(record, [&json](const char* name, const auto& field) { json[name] = field; });
}

// Overwrites one member of a record written before. A text goes into the text already there,
// keeping its room.
template <class Field>
void RewriteMember(nlohmann::json& member, const Field& field) {
    member = field;
}
inline void RewriteMember(nlohmann::json& member, const std::string& field) {
    if (member.is_string()) {
        member.get_ref<std::string&>() = field;
    } else {
        member = field;
    }
}

// As WriteRecord, into a json that is null or already holds a record of this type: its members
// are overwritten in place (looked up without building a key), so writing the same record type
// again allocates nothing unless a text outgrows its room.
template <class Record>
void RewriteRecord(nlohmann::json& json, const Record& record) {
    if (!json.is_object()) json = nlohmann::json::object();
    VisitFields(record, [&json](const char* name, const auto& field) {
        const auto member = json.find(std::string_view(name));
        if (member != json.end()) {
            RewriteMember(*member, field);
        } else {
            json[name] = field;
        }
    });
}

// Replaces record only when every member could be read.
template <class Record>
void ReadRecord(const nlohmann::json& json, Record& record, std::string_view recordName) {
    RequireObject(json, recordName);
    Record read;
    VisitFields(read, [&json](const char* name, auto& field) { ReadMember(json, name, field); });
    record = std::move(read);
}

}  // namespace slidefall
