// The policy records of the game's data: the privacy page's address (Data/privacy.json), a
// policy panel's record (Zuvo/<panel>/<CHANNEL>.json) and the list of channels that ask for
// consent (Zuvo/consent.json). Any text gives an address or none, a record or a reason, a list of
// known channels; only an https:// address would be opened.

#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "QuietLogger.h"
#include "services/ConsentChannels.h"
#include "services/PrivacyPolicy.h"
#include "services/ZuvoPanelConfig.h"

using namespace slidefall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const std::filesystem::path folder = fuzz::ScratchFolder();
    fuzz::WriteFile(folder / "privacy.json", text);
    fuzz::QuietLogger log;
    PrivacyPolicy::Load(folder / "privacy.json", log);
    std::string error;
    ReadZuvoPanelConfig(text, folder, error);
    LoadConsentChannels(folder / "privacy.json", log);
    return 0;
}
