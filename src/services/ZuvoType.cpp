/*
 * Translates between the advertising enumerations and their written names. Channels use a table of
 * name and value pairs, searched in either direction. Placement kinds and alignments use plain
 * lists in which a name's position is its enum value. Matching is exact, case included, and an
 * unknown name parses to none.
 */
#include "services/ZuvoType.h"

#include <array>
#include <utility>

namespace slidefall {

namespace {

using namespace ZuvoType;

constexpr std::array<std::pair<std::string_view, Channel>, 8> kChannels{{
    {"NONE", Channel::NONE},
    {"OPPO", Channel::OPPO},
    {"VIVO", Channel::VIVO},
    {"XIAOMI", Channel::XIAOMI},
    {"HUAWEI", Channel::HUAWEI},
    {"TOPON", Channel::TOPON},
    {"P_233", Channel::P_233},
    {"P_4399", Channel::P_4399},
}};

// Position is meaning here: "initIcon" stands at index 8 and parses to InitAdType::initIcon, which
// is 8. Inserting or moving a name shifts the meaning of those after it unless the enumeration
// changes too.
constexpr std::array<std::string_view, 16> kInitAdTypes{
    "initBanner",
    "initInterstitialAd",
    "initNativeBanner",
    "initNativeInterstitialAd",
    "initRewardVideo",
    "initNativePatch",
    "initNativeInterstitialTemplate",
    "initNativeBannerTemplate",
    "initIcon",
    "initFullVideo",
    "initInterstitialVideoAd",
    "initFallsBanner",
    "initFallsInterstitial",
    "initFallsRewardVideo",
    "initFallsFloat",
    "initFallsPatch",
};

// Follows AlignAdType in the same way, from TOP_LEFT at 0 to BOTTOM_CENTER at 5.
constexpr std::array<std::string_view, 6> kAlignAdTypes{
    "TOP_LEFT", "TOP_RIGHT", "TOP_CENTER", "BOTTOM_LEFT", "BOTTOM_RIGHT", "BOTTOM_CENTER",
};

// The enumerations run 0, 1, 2, ... in the order of their name lists.
template <class Enum, std::size_t N>
std::optional<Enum> ByName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view ChannelName(Channel channel) {
    for (const auto& [name, value] : kChannels) {
        if (value == channel) return name;
    }
    // A value outside the table also reads as "NONE", so the name is never empty.
    return "NONE";
}

std::optional<Channel> ParseChannel(std::string_view name) {
    for (const auto& [channelName, value] : kChannels) {
        if (channelName == name) return value;
    }
    return std::nullopt;
}

std::optional<InitAdType> ParseInitAdType(std::string_view name) {
    return ByName<InitAdType>(kInitAdTypes, name);
}

std::optional<AlignAdType> ParseAlignAdType(std::string_view name) {
    return ByName<AlignAdType>(kAlignAdTypes, name);
}

std::string ChannelNames() {
    std::string names;
    for (const auto& [name, value] : kChannels) {
        // The separator goes before each name but the first, so none trails at the end.
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

}  // namespace slidefall
