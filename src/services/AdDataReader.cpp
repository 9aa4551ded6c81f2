/*
 * Turns JSON text into advertisement records and settings, refusing a whole document at its first
 * bad key or value. LoadChannelRecords lists a folder's files and hands each one's text to
 * ReadAdData, which passes every key through ReadField to a type-checked store into one AdData. A
 * record that fails is logged and left out, so the others still load. LoadAdSettings takes a
 * similar route through ReadAdSettings, but falls back to default settings. ReadAdData and
 * ReadAdSettings touch no files and return their errors; the two Load functions do the logging.
 */
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "services/AdData.h"

namespace slidefall {

namespace {

using Json = nlohmann::json;

using FieldMember = std::variant<std::string AdData::*, std::int32_t AdData::*, bool AdData::*>;

// Ties a JSON key to the AdData member it fills. The member's type alone decides which JSON type
// Store accepts, so a new string, int32 or bool field needs only a table row and a matching array
// size.
struct Field {
    std::string_view name;
    FieldMember member;
};

// The fields a record file may hold; adType and alignAdType are read by name apart.
const std::array<Field, 30> kFields{{
    {"showKey", &AdData::showKey},
    {"closeKey", &AdData::closeKey},
    {"openId", &AdData::openId},
    {"param", &AdData::param},
    {"limit", &AdData::limit},
    {"style", &AdData::style},
    {"adId", &AdData::adId},
    {"testAdId", &AdData::testAdId},
    {"isFirst", &AdData::isFirst},
    {"isInterval", &AdData::isInterval},
    {"interval", &AdData::interval},
    {"stopInterval", &AdData::stopInterval},
    {"isPause", &AdData::isPause},
    {"isCD", &AdData::isCD},
    {"CDTime", &AdData::CDTime},
    {"stopCDTime", &AdData::stopCDTime},
    {"isDealyTime", &AdData::isDealyTime},
    {"delayTime", &AdData::delayTime},
    {"isRefresh", &AdData::isRefresh},
    {"refreshTime", &AdData::refreshTime},
    {"isRemoveKey", &AdData::isRemoveKey},
    {"removeKey", &AdData::removeKey},
    {"isBannerRefreshForScene", &AdData::isBannerRefreshForScene},
    {"sceneName", &AdData::sceneName},
    {"height", &AdData::height},
    {"width", &AdData::width},
    {"top", &AdData::top},
    {"left", &AdData::left},
    {"bottom", &AdData::bottom},
    {"right", &AdData::right},
}};

// The parser holds non-negative whole numbers as unsigned, so those are compared before any signed
// conversion: 18446744073709551615 read as int64 would become -1 and pass the range check below.
// Numbers written with a fraction, such as 3.0, are floating point and are refused.
bool IsInt32(const Json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= INT32_MAX;
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= INT32_MIN && number <= INT32_MAX;
}

// Empty when the value was stored; otherwise what is wrong with it.
std::string Store(AdData& record, const Field& field, const Json& value) {
    const std::string where = "field \"" + std::string(field.name) + "\" ";
    if (auto* text = std::get_if<std::string AdData::*>(&field.member)) {
        if (!value.is_string()) return where + "must be a string";
        record.*(*text) = value.get<std::string>();
    } else if (auto* number = std::get_if<std::int32_t AdData::*>(&field.member)) {
        if (!IsInt32(value)) return where + "must be a whole number";
        record.*(*number) = value.get<std::int32_t>();
    } else {
        if (!value.is_boolean()) return where + "must be true or false";
        record.*std::get<bool AdData::*>(field.member) = value.get<bool>();
    }
    return {};
}

// The target changes only once the name has parsed; on failure the message returned is never
// empty, which is how ReadAdData notices it.
template <class Enum>
std::string StoreNamed(Enum& out, std::string_view fieldName, const Json& value,
                       std::optional<Enum> (*parse)(std::string_view)) {
    if (!value.is_string()) return "field \"" + std::string(fieldName) + "\" must be a name";
    const auto parsed = parse(value.get<std::string>());
    if (!parsed)
        return "unknown " + std::string(fieldName) + " \"" + value.get<std::string>() + "\"";
    out = *parsed;
    return {};
}

// Returns an empty string on success, otherwise the text with which ReadAdData rejects the record.
// Keys must match exactly: "showkey" is an unknown field, not showKey.
std::string ReadField(AdData& record, const std::string& key, const Json& value) {
    if (key == "adType") return StoreNamed(record.adType, key, value, &ParseInitAdType);
    if (key == "alignAdType") return StoreNamed(record.alignAdType, key, value, &ParseAlignAdType);
    // The record's name is its file's; the channel is its folder's.
    if (key == "name" || key == "channel") return "field \"" + key + "\" comes from the file";
    const auto field = std::find_if(kFields.begin(), kFields.end(),
                                    [&key](const Field& f) { return f.name == key; });
    if (field == kFields.end()) return "unknown field \"" + key + "\"";
    return Store(record, *field, value);
}

// ok tells a file that did not open from an empty one: both give empty text, but the empty file
// goes on to the parser and fails there.
std::string ReadFileText(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    return ok ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

}  // namespace

// Runs 32-bit FNV-1a over the name's bytes, so a name gives the same number on every run. The
// result lies between 1 and 2147483647, and two names can still share one. An empty name skips the
// loop and gives 2166136261 & 0x7FFFFFFF = 18652613.
std::int32_t StableRecordParam(std::string_view recordName) {
    std::uint32_t hash = 2166136261u;
    for (const char c : recordName) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and hash
        // differently there.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    const auto param = static_cast<std::int32_t>(hash & 0x7FFFFFFFu);
    // ReadAdData takes 0 to mean that no param was given, so 0 is never handed out.
    return param != 0 ? param : 1;
}

AdDataResult ReadAdData(std::string_view json, std::string_view recordName,
                        ZuvoType::Channel channel) {
    // With exceptions off, malformed or empty text gives a discarded value instead of a throw.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) return {std::nullopt, "not JSON"};
    if (!root.is_object()) return {std::nullopt, "not a JSON object"};
    AdData record;
    for (const auto& [key, value] : root.items()) {
        std::string error = ReadField(record, key, value);
        if (!error.empty()) return {std::nullopt, std::move(error)};
    }
    // A refresh of no time would ask for the advertisement in every frame.
    if (record.isRefresh && record.refreshTime <= 0) {
        // Tested only after the loop, because the two fields arrive as separate keys and
        // refreshTime may be absent.
        return {std::nullopt, "refreshTime must be above 0 when isRefresh is set"};
    }
    record.name = recordName;
    record.channel = channel;
    // A param written as 0 is replaced by the name's hash too; any other value, negative ones
    // included, stays.
    if (record.param == 0) record.param = StableRecordParam(recordName);
    return {std::move(record), {}};
}

std::vector<AdData> LoadChannelRecords(const std::filesystem::path& folder,
                                       ZuvoType::Channel channel, Logger& log) {
    std::vector<AdData> records;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        log.Warning("advertisement records: no folder " + folder.string() +
                    ", so no advertisements are shown");
        return records;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The comparison is case-sensitive: "a.JSON" is passed over without a warning.
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no set order; sorting gives the same record order for the same
    // files.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        bool readable = false;
        const std::string text = ReadFileText(file, readable);
        AdDataResult result = readable ? ReadAdData(text, file.stem().string(), channel)
                                       : AdDataResult{std::nullopt, "cannot be read"};
        if (!result.record) {
            log.Warning("advertisement record " + file.string() + " skipped: " + result.error);
            continue;
        }
        records.push_back(std::move(*result.record));
    }
    return records;
}

// Fills a local settings object and moves it into the result only after every key has passed, so
// an error halfway through leaves result.settings at its defaults instead of a mix. Absent keys
// keep their defaults too.
AdSettingsResult ReadAdSettings(std::string_view json) {
    AdSettingsResult result;
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        result.error = "the settings are not a JSON object";
        return result;
    }
    ZuvoAppAdEditor settings;
    const auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (const auto& [key, value] : root.items()) {
        if (key == "channel") {
            const auto channel =
                value.is_string() ? ParseChannel(value.get<std::string>()) : std::nullopt;
            if (!channel) return fail("channel must be one of " + ChannelNames());
            settings.channel = *channel;
        } else if (key == "isTest" || key == "isRefresh" || key == "testAds" || key == "isLog") {
            if (!value.is_boolean()) return fail(key + " must be true or false");
            // The enclosing condition leaves isLog as the only key that can reach the last arm; a
            // key added there needs an arm here too.
            bool& flag = key == "isTest"      ? settings.isTest
                         : key == "isRefresh" ? settings.isRefresh
                         : key == "testAds"   ? settings.testAds
                                              : settings.isLog;
            flag = value.get<bool>();
        } else if (key == "setBannerIntervalTime") {
            if (!value.is_number() || !(value.get<double>() > 0.0)) {
                return fail("setBannerIntervalTime must be a number of seconds above 0");
            }
            settings.setBannerIntervalTime = value.get<float>();
        } else if (key == "waterFallPatchId") {
            if (!value.is_string()) return fail("waterFallPatchId must be a string");
            settings.waterFallPatchId = value.get<std::string>();
        } else if (key == "rewardKeys") {
            if (!value.is_array()) return fail("rewardKeys must be a list of keys");
            // The list replaces the default keys instead of adding to them, so an empty list
            // leaves none.
            settings.rewardKeys.clear();
            for (const Json& item : value) {
                if (!item.is_string()) return fail("rewardKeys must be a list of keys");
                settings.rewardKeys.push_back(item.get<std::string>());
            }
        } else {
            return fail("unknown setting \"" + key + "\"");
        }
    }
    result.settings = std::move(settings);
    return result;
}

ZuvoAppAdEditor LoadAdSettings(const std::filesystem::path& file, Logger& log) {
    bool readable = false;
    const std::string text = ReadFileText(file, readable);
    if (!readable) {
        log.Warning("advertisement settings " + file.string() + " missing: channel NONE");
        return {};
    }
    AdSettingsResult result = ReadAdSettings(text);
    if (!result.error.empty()) {
        log.Warning("advertisement settings " + file.string() + ": " + result.error +
                    "; channel NONE");
    }
    return result.settings;
}

}  // namespace slidefall
