/*
 * Reads which channels ask for consent and works out from that and the stored answer what a
 * start-up must do.
 */
#include "services/ConsentChannels.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"

namespace slidefall {

ConsentStart PlanConsent(const ConsentChannels& channels, ZuvoType::Channel channel,
                         ConsentAnswer stored) {
    // An asking channel with no answer gives {true, true, false}; a declined answer gives {false,
    // false, true} whether the channel asks or not.
    const bool ask = channels.Asks(channel) && stored == ConsentAnswer::Unanswered;
    return {ask, ask, stored == ConsentAnswer::Declined};
}

ConsentChannels LoadConsentChannels(const std::filesystem::path& file, Logger& log) {
    std::ifstream in(file);
    const nlohmann::json data =
        in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json(nullptr);
    // For anything but an object, list is only a placeholder; the is_object test comes first below
    // so that it is never dereferenced.
    const auto list = data.is_object() ? data.find("channels") : data.end();
    if (!data.is_object() || list == data.end() || !list->is_array()) {
        log.Warning("consent: " + file.string() +
                    " has no list under \"channels\"; no channel asks for consent");
        return {};
    }
    std::set<ZuvoType::Channel> channels;
    for (const nlohmann::json& name : *list) {
        const auto channel =
            name.is_string() ? ParseChannel(name.get<std::string>()) : std::nullopt;
        if (!channel) {
            log.Warning("consent: " + file.string() + " names an unknown channel " + name.dump());
            continue;
        }
        // NONE is a known name, so it is dropped without a warning.
        if (*channel != ZuvoType::Channel::NONE) channels.insert(*channel);
    }
    return ConsentChannels(std::move(channels));
}

}  // namespace slidefall
