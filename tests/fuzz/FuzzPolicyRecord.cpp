// The privacy-policy record of the game's data (Data/privacy.json): any text gives an address or
// none, and only an https:// address would be opened.

#include <filesystem>

#include "FuzzInput.h"
#include "QuietLogger.h"
#include "services/PrivacyPolicy.h"

using namespace slidefall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::ScratchFolder() / "privacy.json";
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    fuzz::QuietLogger log;
    PrivacyPolicy::Load(file, log);
    return 0;
}
