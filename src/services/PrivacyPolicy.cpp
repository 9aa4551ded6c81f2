/*
 * Reads the policy address from a JSON file and opens it through the platform. Loading accepts
 * whatever text the file holds; the scheme is checked on each Open, so an address given straight
 * to the constructor meets the same check.
 */
#include "services/PrivacyPolicy.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/PlatformServices.h"

namespace slidefall {

namespace {

constexpr const char* kAddressKey = "policyAddress";
constexpr std::string_view kSecureScheme = "https://";

}  // namespace

PrivacyPolicy PrivacyPolicy::Load(const std::filesystem::path& file, Logger& log) {
    std::ifstream in(file);
    if (!in) {
        log.Warning("privacy policy: no address, " + file.string() + " cannot be read");
        return {};
    }
    // With exceptions turned off, a parse error gives a discarded value, which is not an object
    // and so ends in the warning below.
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    const auto entry = data.is_object() ? data.find(kAddressKey) : data.end();
    if (data.is_discarded() || !data.is_object() || entry == data.end() || !entry->is_string()) {
        log.Warning("privacy policy: no address, " + file.string() + " has no text under \"" +
                    kAddressKey + "\"");
        return {};
    }
    return PrivacyPolicy(entry->get<std::string>());
}

bool PrivacyPolicy::Open(PlatformServices& platform, Logger& log) const {
    if (address_.empty()) {
        log.Warning("privacy policy not opened: no address is set");
        return false;
    }
    std::string scheme = address_.substr(0, kSecureScheme.size());
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool secure = address_.size() > kSecureScheme.size() && scheme == kSecureScheme;
    if (!secure) {
        log.Warning("privacy policy not opened: \"" + address_ + "\" is not an https:// address");
        return false;
    }
    return platform.OpenUrl(address_);
}

}  // namespace slidefall
