// The game's command line, one argument per NUL-separated part.

#include <string>
#include <vector>

#include "FuzzInput.h"
#include "app/AppOptions.h"

using namespace slidefall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args = fuzz::SplitAtNul(fuzz::AsText(data, size));
    args.insert(args.begin(), "slidefall");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const ParsedOptions parsed = ParseAppOptions(static_cast<int>(args.size()), argv.data());
    if (!parsed.error.empty()) return 0;
    const AppOptions& options = parsed.options;
    if (options.frames && *options.frames < 0) fuzz::Fail("a negative frame count was taken");
    if (options.sceneVersion != "1" && options.sceneVersion != "2" && options.sceneVersion != "3") {
        fuzz::Fail("an unknown scene version was taken");
    }
    // Only a first argument is surely the flag itself: later, "--data-dir" may be the value of the
    // option before it ("--show-dialog --data-dir").
    const bool dataDirGiven = args.size() > 2 && args[1] == "--data-dir";
    if (dataDirGiven && options.dataDir.empty()) fuzz::Fail("an empty data folder was taken");
    return 0;
}
