#pragma once

#include <filesystem>
#include <set>

#include "services/ZuvoType.h"

namespace slidefall {

class Logger;

// The distribution channels whose advertising asks the player's consent before anything is
// initialised, as the game's data lists them ("channels" in assets/Zuvo/consent.json).
class ConsentChannels {
public:
    static constexpr const char* kDataFile = "Zuvo/consent.json";

    ConsentChannels() = default;
    explicit ConsentChannels(std::set<ZuvoType::Channel> channels)
        : channels_(std::move(channels)) {}

    bool Asks(ZuvoType::Channel channel) const { return channels_.contains(channel); }

private:
    std::set<ZuvoType::Channel> channels_;
};

// The list from the file. A missing or broken file, or an unknown channel name, is logged; the
// names that can be read still count (NONE, which shows no advertisements, never asks).
ConsentChannels LoadConsentChannels(const std::filesystem::path& file, Logger& log);

}  // namespace slidefall
