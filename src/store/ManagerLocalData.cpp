/*
 * Passes typed reads and writes through to a key-value store and adds whole records kept as JSON
 * text. SetJsonData serialises into one reused buffer, and ReadTableJson parses the text back for
 * GetTableData. The store is held by reference and must outlive this object.
 */
#include "store/ManagerLocalData.h"

#include <iostream>
#include <utility>

namespace slidefall {

struct ManagerLocalData::JsonWriter {
    // The serializer json::dump builds for each call, kept instead: dump allocates its output
    // adapter, a 512-character indent and the growing text every time.
    // Replacing invalid UTF-8 instead of throwing: a stray byte in a text field must not lose the
    // whole record.
    std::string text;
    // The output adapter refers to text, so text has to be declared, and therefore constructed,
    // before the serializer.
    nlohmann::detail::serializer<nlohmann::json> serializer{
        nlohmann::detail::output_adapter<char, std::string>(text), ' ',
        nlohmann::json::error_handler_t::replace};

    // The returned view points into text and holds only until the next Write.
    std::string_view Write(const nlohmann::json& json) {
        // The serializer appends, so without this the new record would follow the previous one in
        // the same text.
        text.clear();
        serializer.dump(json, /*pretty_print=*/false, /*ensure_ascii=*/false, /*indent_step=*/0);
        return text;
    }
};

ManagerLocalData::ManagerLocalData(KeyValueStore& store, WarningSink warn)
    : store_(store), warn_(std::move(warn)), jsonWriter_(std::make_unique<JsonWriter>()) {}

// Defaulted here, where JsonWriter is a complete type, because the unique_ptr needs that to delete
// it.
ManagerLocalData::~ManagerLocalData() = default;

void ManagerLocalData::SetIntData(std::string_view key, std::int32_t value) {
    store_.SetInt(key, value);
}

std::int32_t ManagerLocalData::GetIntData(std::string_view key) const {
    return store_.GetInt(key);
}

void ManagerLocalData::SetFloatData(std::string_view key, float value) {
    store_.SetFloat(key, value);
}

float ManagerLocalData::GetFloatData(std::string_view key) const {
    return store_.GetFloat(key);
}

void ManagerLocalData::SetStringData(std::string_view key, std::string_view value) {
    store_.SetString(key, value);
}

std::string ManagerLocalData::GetStringData(std::string_view key) const {
    return store_.GetString(key);
}

void ManagerLocalData::ClearData(std::string_view key) {
    store_.Delete(key);
}

bool ManagerLocalData::HaveData(std::string_view key) const {
    return store_.Has(key);
}

bool ManagerLocalData::SaveData() {
    return store_.Flush();
}

void ManagerLocalData::DeleteAll() {
    store_.DeleteAll();
}

void ManagerLocalData::SetJsonData(std::string_view key, const nlohmann::json& json) {
    SetStringData(key, jsonWriter_->Write(json));
}

// Checks syntax only; whether the record has the right shape shows when GetTableData converts it.
std::optional<nlohmann::json> ManagerLocalData::ReadTableJson(std::string_view key) const {
    const std::string text = store_.GetString(key);
    // An empty text counts as no record and gives no warning, so a key never written stays quiet.
    if (text.empty()) return std::nullopt;
    // With exceptions off, a malformed text comes back as a discarded value, which the next check
    // turns into a warning and none.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        LogUnreadableTable(key, "not valid JSON");
        return std::nullopt;
    }
    return json;
}

void ManagerLocalData::LogUnreadableTable(std::string_view key, std::string_view reason) const {
    std::string message = "stored record \"";
    message.append(key).append("\" is unreadable (").append(reason).append("); using a fresh one");
    if (warn_) {
        warn_(message);
    } else {
        std::cerr << "[warning] " << message << '\n';
    }
}

}  // namespace slidefall
