/*
 * Reads the panel records, one JSON file per channel plus a default, and checks them strictly.
 * LoadZuvoPanelConfigs reads each file and passes its text to ReadZuvoPanelConfig, which runs the
 * field readers in turn; each fills its part of the config, or sets an error and ends the reading.
 * The error is a phrase that follows the file name in the log line. A missing or rejected record
 * leaves its slot empty while the others still load.
 */
#include "services/ZuvoPanelConfig.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/AssetFolder.h"
#include "engine/Log.h"
#include "engine/SvgSize.h"

namespace slidefall {

namespace {

using Json = nlohmann::json;

// A field outside this set rejects the whole record, so a misspelt "colour" is reported instead of
// silently leaving the default.
const std::set<std::string, std::less<>> kFieldNames{
    "title", "content", "contentFile", "close", "panel", "top", "bottom", "right", "left", "color"};

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on each platform, line breaks included.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The size the picture's SVG declares; none for a missing picture or one without a size.
std::optional<Vec2> PictureSize(const std::filesystem::path& assetsRoot, const std::string& name) {
    const std::filesystem::path file = AssetFolder(assetsRoot).ImageFile(name);
    // Only an SVG can give its size here, so a picture in another format is refused like a missing
    // one.
    if (file.extension() != ".svg") return std::nullopt;
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) return std::nullopt;
    const SvgSize size = ReadSvgSize(*text);
    // A declared size of 0 by 40 counts as no size, so a config that is returned has panel and
    // close pictures with positive sizes.
    if (size.status != SvgSize::Status::Declared || size.width <= 0 || size.height <= 0) {
        return std::nullopt;
    }
    return Vec2{static_cast<float>(size.width), static_cast<float>(size.height)};
}

bool ReadInsets(const Json& data, ZuvoPanelConfig& config, std::string& error) {
    for (const auto& [name, member] :
         {std::pair{"top", &ZuvoPanelConfig::top}, std::pair{"bottom", &ZuvoPanelConfig::bottom},
          std::pair{"right", &ZuvoPanelConfig::right}, std::pair{"left", &ZuvoPanelConfig::left}}) {
        const auto entry = data.find(name);
        // A missing inset keeps the default of its member.
        if (entry == data.end()) continue;
        // The 64-bit value is checked before it is narrowed: 3000000000 is refused here instead of
        // overflowing the 32-bit member. 12.0 is refused too, since the parser stores it as a
        // floating-point number.
        if (!entry->is_number_integer() || entry->get<std::int64_t>() < 0 ||
            entry->get<std::int64_t>() > 10000) {
            error = std::string("\"") + name + "\" is not a whole number from 0 to 10000";
            return false;
        }
        config.*member = entry->get<std::int32_t>();
    }
    return true;
}

bool ReadText(const Json& data, const std::filesystem::path& assetsRoot, ZuvoPanelConfig& config,
              std::string& error) {
    const auto content = data.find("content");
    const auto contentFile = data.find("contentFile");
    // The two tests are equal when both fields are absent or both are present, so only a record
    // with exactly one of them gets through.
    if ((content == data.end()) == (contentFile == data.end())) {
        error = "needs either \"content\" or \"contentFile\"";
        return false;
    }
    if (content != data.end()) {
        if (!content->is_string()) {
            error = "\"content\" is not text";
            return false;
        }
        config.content = content->get<std::string>();
        return true;
    }
    if (!contentFile->is_string()) {
        error = "\"contentFile\" is not text";
        return false;
    }
    const std::optional<std::string> text =
        ReadWholeFile(assetsRoot / contentFile->get<std::string>());
    if (!text) {
        error = "its text file " + contentFile->get<std::string>() + " cannot be read";
        return false;
    }
    // The loop below removes each trailing "\n", not just one: "Hello\n\n" becomes "Hello".
    config.content = *text;
    // A text file's last line break is not part of the text.
    while (!config.content.empty() && config.content.back() == '\n') config.content.pop_back();
    return true;
}

bool ReadPicture(const Json& data, const char* name, const std::filesystem::path& assetsRoot,
                 std::string& picture, Vec2& size, std::string& error) {
    const auto entry = data.find(name);
    if (entry == data.end() || !entry->is_string()) {
        error = std::string("\"") + name + "\" is not a picture name";
        return false;
    }
    picture = entry->get<std::string>();
    const std::optional<Vec2> natural = PictureSize(assetsRoot, picture);
    if (!natural) {
        error = "the picture " + picture + " is missing or declares no size";
        return false;
    }
    size = *natural;
    return true;
}

}  // namespace

// The result is also the channel's slot in the configs array, since LoadZuvoPanelConfigs fills
// that array in the order of kPanelChannels.
std::optional<std::size_t> PanelConfigIndex(ZuvoType::Channel channel) {
    const auto found = std::find(kPanelChannels.begin(), kPanelChannels.end(), channel);
    if (found == kPanelChannels.end()) return std::nullopt;
    return static_cast<std::size_t>(found - kPanelChannels.begin());
}

std::optional<ZuvoPanelConfig> ReadZuvoPanelConfig(std::string_view text,
                                                   const std::filesystem::path& assetsRoot,
                                                   std::string& error) {
    const Json data = Json::parse(text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        error = "is not a JSON object";
        return std::nullopt;
    }
    for (const auto& [name, value] : data.items()) {
        if (!kFieldNames.contains(name)) {
            error = "has an unknown field \"" + name + "\"";
            return std::nullopt;
        }
    }
    ZuvoPanelConfig config;
    // The chain stops at the first failure, so error names one problem only, and a half-filled
    // config is never returned.
    if (!ReadText(data, assetsRoot, config, error) || !ReadInsets(data, config, error) ||
        !ReadPicture(data, "panel", assetsRoot, config.panel, config.panelSize, error) ||
        !ReadPicture(data, "close", assetsRoot, config.close, config.closeSize, error)) {
        return std::nullopt;
    }
    if (const auto title = data.find("title"); title != data.end()) {
        if (!title->is_string()) {
            error = "\"title\" is not text";
            return std::nullopt;
        }
        config.title = title->get<std::string>();
    }
    const auto color = data.find("color");
    if (color != data.end()) {
        // A value that is not a string equals neither word, so 1 or null is refused. "BLACK" and a
        // missing field both keep the default.
        if (*color == "WHITE") {
            config.color = ZuvoWordColor::WHITE;
        } else if (*color != "BLACK") {
            error = "\"color\" is neither \"BLACK\" nor \"WHITE\"";
            return std::nullopt;
        }
    }
    return config;
}

ZuvoPanelConfigs LoadZuvoPanelConfigs(const std::filesystem::path& folder,
                                      const std::filesystem::path& assetsRoot, Logger& log) {
    const auto load = [&](const std::string& name) -> std::optional<ZuvoPanelConfig> {
        const std::filesystem::path file = folder / (name + ".json");
        const std::optional<std::string> text = ReadWholeFile(file);
        if (!text) return std::nullopt;  // an absent record is told when it is needed
        std::string error;
        std::optional<ZuvoPanelConfig> config = ReadZuvoPanelConfig(*text, assetsRoot, error);
        // A default.json that holds [] is logged as "panel record", its path, then "is not a JSON
        // object; not used".
        if (!config) log.Warning("panel record " + file.string() + " " + error + "; not used");
        return config;
    };
    ZuvoPanelConfigs configs;
    configs.config = load("default");
    for (std::size_t i = 0; i < kPanelChannels.size(); ++i) {
        configs.configs[i] = load(std::string(ChannelName(kPanelChannels[i])));
    }
    return configs;
}

}  // namespace slidefall
