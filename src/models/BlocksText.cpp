#include "models/BlocksText.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace slidefall {

namespace {

using nlohmann::json;

std::optional<std::int32_t> AsInt32(const json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(number);
    }
    return std::nullopt;
}

std::string At(std::int32_t slot) {
    return "element " + std::to_string(slot) + ": ";
}

bool InRange(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

// Parses one element into record; an empty reason means it is well formed.
std::string ReadRecord(const json& element, std::int32_t slot, BlockRecord& record) {
    if (element.is_null()) {
        record = BlockRecord{};
        return {};
    }
    if (!element.is_array() || element.size() != kBlockKeyCount) {
        return At(slot) + "not null and not an array of six integers";
    }
    std::array<std::int32_t, kBlockKeyCount> values{};
    for (std::size_t key = 0; key < values.size(); ++key) {
        const auto value = AsInt32(element[key]);
        if (!value) return At(slot) + "value " + std::to_string(key) + " is not a 32-bit integer";
        values[key] = *value;
    }
    record = {values[0], values[1], values[2], values[3], values[4], values[5]};
    return {};
}

std::string CheckRecord(const BlockRecord& record, std::int32_t slot) {
    if (record.Length == 0) {
        // An empty slot is a zero record: a leftover Special or Ice would be seen by the queries.
        return record == BlockRecord{} ? std::string{}
                                       : At(slot) + "empty slot with non-zero fields";
    }
    if (!InRange(record.Length, 1, kMaxBlockLength)) return At(slot) + "Length outside 0..4";
    if (record.Pos != slot)
        return At(slot) + "Pos " + std::to_string(record.Pos) + " is not its slot";
    if (record.Pos % kBoardColumns + record.Length > kBoardColumns) {
        return At(slot) + "block crosses the end of its row";
    }
    if (!InRange(record.Color, Blue, Yellow)) return At(slot) + "Color outside 1..5";
    if (!InRange(record.Special, SpecialCommon, SpecialStone)) {
        return At(slot) + "Special outside 0..4";
    }
    if (!InRange(record.Ice, IceNone, IceFrozen)) return At(slot) + "Ice outside 0..2";
    return {};
}

// Marks the cells record covers; an empty reason means it overlaps no block before it.
std::string Cover(const BlockRecord& record, std::int32_t slot,
                  std::array<bool, kBoardCells>& covered) {
    for (std::int32_t cell = slot; cell < slot + record.Length; ++cell) {
        if (covered[cell]) {
            return At(slot) + "overlaps the block covering cell " + std::to_string(cell);
        }
        covered[cell] = true;
    }
    return {};
}

// The first fault of a board read without a syntax fault, in slot order as the JSON reader
// finds them.
std::string CheckBoard(const std::array<BlockRecord, kBoardCells>& records) {
    std::array<bool, kBoardCells> covered{};
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) {
        std::string reason = CheckRecord(records[slot], slot);
        if (reason.empty()) reason = Cover(records[slot], slot, covered);
        if (!reason.empty()) return reason;
    }
    return {};
}

std::string ReadJsonRecords(std::string_view text, std::array<BlockRecord, kBoardCells>& records) {
    const json board = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (board.is_discarded()) return "not valid JSON";
    if (!board.is_array() || board.size() != static_cast<std::size_t>(kBoardCells)) {
        return "not an array of 80 elements";
    }
    std::array<bool, kBoardCells> covered{};
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) {
        BlockRecord& record = records[slot];
        std::string reason = ReadRecord(board[slot], slot, record);
        if (reason.empty()) reason = CheckRecord(record, slot);
        if (reason.empty()) reason = Cover(record, slot, covered);
        if (!reason.empty()) return reason;
    }
    return {};
}

// Reads one integer as the JSON grammar writes it (no leading zeros, no fraction or exponent)
// that fits 32 bits.
bool ReadCompactInt(std::string_view text, std::size_t& at, std::int32_t& value) {
    const std::size_t start = at;
    if (at < text.size() && text[at] == '-') ++at;
    const std::size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == digits || (text[digits] == '0' && at - digits > 1)) return false;
    const auto read = std::from_chars(text.data() + start, text.data() + at, value);
    return read.ec == std::errc{} && read.ptr == text.data() + at;
}

bool Expect(std::string_view text, std::size_t& at, std::string_view token) {
    if (text.substr(at, token.size()) != token) return false;
    at += token.size();
    return true;
}

// Reads the compact text Write makes: 80 elements, each null or six 32-bit integers, with no
// white space. Anything else is left to the JSON reader, which takes any layout and says what is
// wrong; so this only spares a well-formed text the document's allocations.
bool ReadCompact(std::string_view text, std::array<BlockRecord, kBoardCells>& records) {
    std::size_t at = 0;
    if (!Expect(text, at, "[")) return false;
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) {
        if (slot > 0 && !Expect(text, at, ",")) return false;
        if (Expect(text, at, "null")) {
            records[slot] = BlockRecord{};
            continue;
        }
        std::array<std::int32_t, kBlockKeyCount> values{};
        if (!Expect(text, at, "[")) return false;
        for (std::size_t key = 0; key < values.size(); ++key) {
            if (key > 0 && !Expect(text, at, ",")) return false;
            if (!ReadCompactInt(text, at, values[key])) return false;
        }
        if (!Expect(text, at, "]")) return false;
        records[slot] = {values[0], values[1], values[2], values[3], values[4], values[5]};
    }
    return Expect(text, at, "]") && at == text.size();
}

void Fill(const std::array<BlockRecord, kBoardCells>& records, BlocksData& out) {
    for (std::int32_t slot = 0; slot < kBoardCells; ++slot) {
        out[slot] = std::make_shared<BlockRecord>(records[slot]);
    }
}

}  // namespace

// Written by hand rather than through a JSON document: the text is made at every settle step
// and every save, and a document costs hundreds of allocations where this costs one. The output
// is the compact JSON array the reader takes.
std::string BlocksText::Write(const BlocksData& blocksData) {
    std::string text;
    Write(blocksData, text);
    return text;
}

void BlocksText::Write(const BlocksData& blocksData, std::string& text) {
    // "[" + 80 elements of at most six 11-character integers, five commas and two brackets.
    constexpr std::size_t kLongestElement = 6 * 11 + 5 + 2;
    text.clear();
    text.reserve(2 + kBoardCells * (kLongestElement + 1));
    std::array<char, 12> digits{};
    const auto appendNumber = [&text, &digits](std::int32_t value) {
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        text.append(digits.data(), written.ptr);
    };
    text += '[';
    for (std::size_t slot = 0; slot < blocksData.size(); ++slot) {
        if (slot > 0) text += ',';
        const BlockRecordPtr& record = blocksData[slot];
        if (!record) {
            text += "null";
            continue;
        }
        const std::int32_t values[] = {record->Length,  record->Color, record->Pos,
                                       record->Special, record->Ice,   record->Prop};
        text += '[';
        for (std::size_t key = 0; key < std::size(values); ++key) {
            if (key > 0) text += ',';
            appendNumber(values[key]);
        }
        text += ']';
    }
    text += ']';
}

bool BlocksText::Read(std::string_view text, BlocksData& out, std::string& reason) {
    Records records{};
    if (!Read(text, records, reason)) return false;
    Fill(records, out);
    return true;
}

bool BlocksText::Read(std::string_view text, Records& out, std::string& reason) {
    Records records{};
    if (ReadCompact(text, records)) {
        reason = CheckBoard(records);
    } else {
        reason = ReadJsonRecords(text, records);
    }
    if (!reason.empty()) return false;
    out = records;
    return true;
}

bool BlocksText::ReadJson(std::string_view text, BlocksData& out, std::string& reason) {
    std::array<BlockRecord, kBoardCells> records{};
    reason = ReadJsonRecords(text, records);
    if (!reason.empty()) return false;
    Fill(records, out);
    return true;
}

}  // namespace slidefall
