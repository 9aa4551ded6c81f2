#pragma once

#include <filesystem>
#include <set>

#include "models/Consent.h"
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

// What a start-up does about consent, from the channel and the answer stored.
struct ConsentStart {
    // Show the consent panel before play.
    bool ask = false;
    // Initialise no advertising until it is answered.
    bool waitForConsent = false;
    // The init calls ask for advertisements not chosen from the player's data.
    bool nonPersonalised = false;
};
// Asked only while the channel wants an answer and none is stored; a declined answer is passed on
// on every channel.
ConsentStart PlanConsent(const ConsentChannels& channels, ZuvoType::Channel channel,
                         ConsentAnswer stored);

// The list from the file. A missing or broken file, or an unknown channel name, is logged; the
// names that can be read still count (NONE, which shows no advertisements, never asks).
ConsentChannels LoadConsentChannels(const std::filesystem::path& file, Logger& log);

}  // namespace slidefall
