#pragma once

#include <filesystem>
#include <string>

namespace slidefall {

class Logger;
class PlatformServices;

// The privacy-policy page, whose address is a setting of the game's data ("policyAddress" in
// assets/Data/privacy.json), not a constant of the code: a store build can point it elsewhere
// without a rebuild.
class PrivacyPolicy {
public:
    static constexpr const char* kDataFile = "Data/privacy.json";

    PrivacyPolicy() = default;
    explicit PrivacyPolicy(std::string address) : address_(std::move(address)) {}

    // The address from the file; a file that is missing, does not parse or has no text under
    // "policyAddress" gives an empty address, with the reason logged.
    static PrivacyPolicy Load(const std::filesystem::path& file, Logger& log);

    const std::string& Address() const { return address_; }
    // Opens the page in the system browser. Only an https:// address is handed on: anything else
    // (empty, plain http, a file or another scheme) is logged with the reason and opens nothing.
    bool Open(PlatformServices& platform, Logger& log) const;

private:
    std::string address_;
};

}  // namespace slidefall
