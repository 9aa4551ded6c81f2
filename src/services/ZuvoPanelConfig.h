#pragma once

// What a policy panel looks like on each distribution channel, as data supplied with the game:
// one record per channel in assets/Zuvo/<panel>/<CHANNEL>.json, and default.json for every
// other channel. Each gives the text (or a text file), the panel and close pictures, the insets
// of the text area and the text colour.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "services/ZuvoType.h"

namespace slidefall {

class Logger;

enum class ZuvoWordColor : std::int32_t { BLACK = 0, WHITE = 1 };

struct ZuvoPanelConfig {
    // The heading on the panel's top band, and the text under it.
    std::string title;
    std::string content;
    // Picture resource paths, and the sizes the pictures declare (their natural size).
    std::string close;
    std::string panel;
    Vec2 closeSize;
    Vec2 panelSize;
    // Insets of the text area from the panel's edges, in canvas units.
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    std::int32_t right = 0;
    std::int32_t left = 0;
    ZuvoWordColor color = ZuvoWordColor::BLACK;
};

// The channels a panel keeps a record for, in the order of its list.
inline constexpr std::array<ZuvoType::Channel, 5> kPanelChannels{
    ZuvoType::Channel::HUAWEI, ZuvoType::Channel::XIAOMI, ZuvoType::Channel::VIVO,
    ZuvoType::Channel::OPPO, ZuvoType::Channel::P_4399};

// The channel's place in that list; none for a channel that uses the panel's own record.
std::optional<std::size_t> PanelConfigIndex(ZuvoType::Channel channel);

// A panel's records: the one in use on other channels, and one per listed channel. A record that
// is missing or unreadable is absent; its channel cannot show the panel.
struct ZuvoPanelConfigs {
    std::optional<ZuvoPanelConfig> config;
    std::array<std::optional<ZuvoPanelConfig>, kPanelChannels.size()> configs;
};

// One record from its JSON text. "contentFile" names a text file under assetsRoot instead of
// "content"; the pictures' sizes are read from their files there. Sets error and gives none when
// the text does not parse, a field has the wrong type or is unknown, the colour is neither
// "BLACK" nor "WHITE", an inset is negative, or the text or a picture cannot be read.
std::optional<ZuvoPanelConfig> ReadZuvoPanelConfig(std::string_view text,
                                                   const std::filesystem::path& assetsRoot,
                                                   std::string& error);

// Every record of the panel folder (for example assets/Zuvo/PrivacyPolicy); each problem is
// logged once with its file.
ZuvoPanelConfigs LoadZuvoPanelConfigs(const std::filesystem::path& folder,
                                      const std::filesystem::path& assetsRoot, Logger& log);

}  // namespace slidefall
