/*
 * Turns the command line into an AppOptions, or into one message that says what is wrong.
 * ParseAppOptions walks the arguments from left to right and hands the structured values to small
 * parsers, which return false on bad text and leave the wording of the message to the caller. The
 * first bad argument ends the walk. Rules that involve two options are tested after the loop, when
 * the order of the arguments no longer matters.
 */
#include "AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "models/SceneLayout.h"
#include "services/ZuvoType.h"

namespace slidefall {

// A new option has to be entered here, in the if chain of ParseAppOptions and, when it takes a
// value, in the takesValue list there.
const char* const kAppUsage =
    "usage: slidefall [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--seed S]\n"
    "                 [--show-dialog NAME]\n"
    "                 [--effects-preview start|combo|specials|tip|gold-split]\n"
    "                 [--scene-version 1|2|3] [--size WxH] [--ad-channel NAME] [--ads fail]\n"
    "                 [--safe-top N] [--debug-menu] [--test-scene] [--key FRAME:KEY ...]\n"
    "                 [--show-panel privacy[:SHARE]|age] [--autoplay] [--first-frame-exit]\n"
    "                 [--verbose] [--set NAME=VALUE ...]\n"
    "  --headless         run without a window, frames of exactly 1/60 s\n"
    "  --frames N         frames to run (headless, default 1) or logic steps before closing\n"
    "  --screenshot FILE  write the last frame as a PNG\n"
    "  --data-dir DIR     keep the player's data in DIR\n"
    "  --seed S           seed of the game's random streams\n"
    "  --show-dialog NAME show one dialog over a sample game (SecondChanceDialog, "
    "GameOverDialog,\n"
    "                     SettingsDialog, B43221Dialog)\n"
    "  --effects-preview start|combo|specials|tip|gold-split\n"
    "                     show one effect on a sample board (a debug view) in the layout of\n"
    "                     --scene-version\n"
    "  --scene-version 1|2|3\n"
    "                     layout of the game screen (default 3, the game's own)\n"
    "  --size WxH         window size (headless: frame size in pixels), default 540x960\n"
    "  --ad-channel NAME  advertising channel (NONE, OPPO, VIVO, XIAOMI, HUAWEI, TOPON, P_233,\n"
    "                     P_4399); any but NONE shows sample advertisements of our own\n"
    "  --ads fail         every advertisement request fails (with a channel)\n"
    "  --safe-top N       pretend the top N pixels are a notch the top bar must clear\n"
    "  --debug-menu       add the developer buttons (delete all data, add score)\n"
    "  --test-scene       show the bare test scene instead of the game\n"
    "  --key FRAME:KEY    headless: press back (Escape), sound (M) or restart (R) after FRAME\n"
    "                     frames\n"
    "  --show-panel privacy[:SHARE]|age\n"
    "                     show the privacy notice (its text scrolled by SHARE, 0 to 1, of its\n"
    "                     length) or the age rating over everything\n"
    "  --autoplay         with --headless: the game plays itself (for soak tests)\n"
    "  --first-frame-exit print when the first frame was on the screen (nanoseconds since\n"
    "                     1970) and close: for measuring the start-up\n"
    "  --verbose          let SDL and the system's sound libraries print their own messages\n"
    "  --set NAME=VALUE   set a tunable of the game (B421Switch=1 turns the prop on); applied\n"
    "                     after the data folder's tunables.txt, which holds the same lines\n";

namespace {

// Accepts the text only if the number uses all of it: "12x" stops at the x and fails, as do an
// empty text, a leading space or plus sign and a value too large for Number. A minus sign is
// refused for unsigned types. With "12x" out has already become 12, so callers parse into a local
// variable and copy it once everything has passed.
template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && rest == end && !text.empty();
}

// Larger than any screen, small enough that a frame's pixels fit in memory.
constexpr int kLargestSide = 8192;

// "privacy", "privacy:0.5" or "age".
bool ParsePanel(std::string_view text, AppOptions& options) {
    const std::size_t colon = text.find(':');
    // Without a colon the count is npos and substr gives the whole text.
    const std::string_view name = text.substr(0, colon);
    // "age" takes no share: "age:0.5" misses this branch and is then refused because its name is
    // not "privacy".
    if (name == "age" && colon == std::string_view::npos) {
        options.showPanel = name;
        return true;
    }
    if (name != "privacy") return false;
    float share = 0.0f;
    if (colon != std::string_view::npos) {
        // strtof needs a terminated string, which a string_view does not promise, hence the copy.
        const std::string number(text.substr(colon + 1));
        char* end = nullptr;
        share = std::strtof(number.c_str(), &end);
        // "privacy:" leaves an empty number, on which strtof reports no leftover text, so
        // emptiness is tested separately. The range test is written as a negation so that "nan",
        // which strtof accepts, fails it too: every comparison with NaN is false.
        if (number.empty() || *end != '\0' || !(share >= 0.0f && share <= 1.0f)) return false;
    }
    // Nothing is stored until all tests have passed. Plain "privacy" sets the scroll back to 0,
    // even after an earlier "privacy:0.5".
    options.showPanel = name;
    options.panelScroll = share;
    return true;
}

// "120:back": the key after that many frames, kept in frame order.
bool ParseTimedKey(std::string_view text, AppOptions& options) {
    const std::size_t colon = text.find(':');
    TimedKey press;
    // The missing colon is tested first, because the line that takes the key name relies on a real
    // position. The frame is signed, so "-3:back" parses as a number and is turned away by the
    // last test.
    if (colon == std::string_view::npos || !ParseNumber(text.substr(0, colon), press.frame) ||
        press.frame < 0) {
        return false;
    }
    press.key = text.substr(colon + 1);
    if (press.key != "back" && press.key != "sound" && press.key != "restart") return false;
    // upper_bound places the new key behind those of the same frame. With 10:back and 20:sound
    // already stored, 10:restart goes between them, so keys of one frame keep their command-line
    // order.
    auto at = std::upper_bound(options.keys.begin(), options.keys.end(), press.frame,
                               [](long frame, const TimedKey& k) { return frame < k.frame; });
    options.keys.insert(at, press);
    return true;
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a whole number. Width and height are written only on success, so a refused size leaves the
// caller's values alone.
bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return false;
    int w = 0;
    int h = 0;
    if (!ParseNumber(text.substr(0, cross), w) || !ParseNumber(text.substr(cross + 1), h)) {
        return false;
    }
    if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

// The caller has to look at error before using options, since everything read before the bad
// argument stays filled in. When an option is repeated the last one wins, except for --key and
// --set, which add up. --help only sets its flag, so a mistake after it is still reported.
ParsedOptions ParseAppOptions(int argc, char** argv) {
    ParsedOptions parsed;
    AppOptions& options = parsed.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // This list guards every argv[++i] below: an option that reads a value but is missing here
        // would read past the last argument. Only the presence of a next argument is tested, so in
        // "--screenshot --headless" the second word becomes the file name.
        const bool takesValue = flag == "--frames" || flag == "--screenshot" ||
                                flag == "--data-dir" || flag == "--seed" ||
                                flag == "--show-dialog" || flag == "--effects-preview" ||
                                flag == "--scene-version" || flag == "--size" ||
                                flag == "--ad-channel" || flag == "--ads" || flag == "--safe-top" ||
                                flag == "--key" || flag == "--show-panel" || flag == "--set";
        if (takesValue && i + 1 >= argc) {
            parsed.error = std::string(flag) + " needs a value";
            return parsed;
        }
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--autoplay") {
            options.autoplay = true;
        } else if (flag == "--verbose") {
            options.verbose = true;
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--first-frame-exit") {
            options.firstFrameExit = true;
        } else if (flag == "--frames") {
            long frames = 0;
            // The increment has taken place by the time the message is built, so argv[i] there is
            // the refused value and not the flag.
            if (!ParseNumber(argv[++i], frames) || frames < 0) {
                parsed.error = std::string("--frames needs a whole number of 0 or more, not '") +
                               argv[i] + "'";
                return parsed;
            }
            // Being optional, the field keeps a given 0 apart from no --frames at all.
            options.frames = frames;
        } else if (flag == "--screenshot") {
            options.screenshot = argv[++i];
        } else if (flag == "--effects-preview") {
            options.effectsPreview = argv[++i];
            if (options.effectsPreview != "start" && options.effectsPreview != "combo" &&
                options.effectsPreview != "specials" && options.effectsPreview != "tip" &&
                options.effectsPreview != "gold-split") {
                parsed.error =
                    "--effects-preview shows 'start', 'combo', 'specials', 'tip' or "
                    "'gold-split', not '" +
                    options.effectsPreview + "'";
                return parsed;
            }
        } else if (flag == "--scene-version") {
            options.sceneVersion = argv[++i];
            // The layout table decides which versions exist. The message spells them out and has
            // to follow when a layout is added.
            if (FindSceneLayout(options.sceneVersion) == nullptr) {
                parsed.error = "--scene-version is 1, 2 or 3, not '" + options.sceneVersion + "'";
                return parsed;
            }
        } else if (flag == "--size") {
            if (!ParseSize(argv[++i], options.width, options.height)) {
                parsed.error = std::string("--size needs WIDTHxHEIGHT, each 1 to ") +
                               std::to_string(kLargestSide) + ", not '" + argv[i] + "'";
                return parsed;
            }
        } else if (flag == "--ad-channel") {
            options.adChannel = argv[++i];
            // Only tests the name; the text itself is kept and parsed again by AppAds::Start,
            // which counts on this test.
            if (!ParseChannel(options.adChannel)) {
                parsed.error = "--ad-channel is one of " + ChannelNames() + ", not '" +
                               options.adChannel + "'";
                return parsed;
            }
        } else if (flag == "--safe-top") {
            int top = 0;
            if (!ParseNumber(argv[++i], top) || top < 0 || top > kLargestSide) {
                parsed.error = "--safe-top needs a pixel count from 0 to " +
                               std::to_string(kLargestSide) + ", not '" + argv[i] + "'";
                return parsed;
            }
            options.safeTop = top;
        } else if (flag == "--key") {
            if (!ParseTimedKey(argv[++i], options)) {
                parsed.error = std::string(
                                   "--key needs FRAME:back, FRAME:sound or "
                                   "FRAME:restart, not '") +
                               argv[i] + "'";
                return parsed;
            }
        } else if (flag == "--set") {
            TunableSetting setting;
            std::string error = ParseTunableSetting(argv[++i], setting);
            // Two stages: the text must first split into a setting, then the setting must be
            // acceptable. Each --set is checked by itself, and only one that passes both is
            // stored, in command-line order.
            if (error.empty()) error = CheckTunables({setting});
            if (!error.empty()) {
                parsed.error = "--set: " + error;
                return parsed;
            }
            options.tunables.push_back(std::move(setting));
        } else if (flag == "--debug-menu") {
            options.debugMenu = true;
        } else if (flag == "--test-scene") {
            options.testScene = true;
        } else if (flag == "--ads") {
            if (std::string_view(argv[++i]) != "fail") {
                parsed.error = std::string("--ads takes 'fail', not '") + argv[i] + "'";
                return parsed;
            }
            options.adsFail = true;
        } else if (flag == "--data-dir") {
            options.dataDir = argv[++i];
            // An empty folder name would quietly mean the usual folder: refuse it instead.
            if (options.dataDir.empty()) {
                parsed.error = "--data-dir needs a folder, not an empty name";
                return parsed;
            }
        } else if (flag == "--show-panel") {
            if (!ParsePanel(argv[++i], options)) {
                parsed.error = std::string(
                                   "--show-panel is privacy, privacy:SHARE (0 to 1) or age, "
                                   "not '") +
                               argv[i] + "'";
                return parsed;
            }
        } else if (flag == "--show-dialog") {
            // The name is taken as it is; an unknown dialog is not noticed during parsing.
            options.showDialog = argv[++i];
        } else if (flag == "--seed") {
            // Unsigned and 64 bits wide, so "-1" is refused and the largest seed is
            // 18446744073709551615.
            std::uint64_t seed = 0;
            if (!ParseNumber(argv[++i], seed)) {
                parsed.error = std::string("--seed needs a whole number, not '") + argv[i] + "'";
                return parsed;
            }
            options.seed = seed;
        } else {
            // Words without dashes end up here too, as the game takes no positional arguments.
            parsed.error = "unknown option '" + std::string(flag) + "'";
            return parsed;
        }
    }
    // Waits for the end of the loop because --headless may come after --autoplay.
    if (options.autoplay && !options.headless) parsed.error = "--autoplay needs --headless";
    return parsed;
}

}  // namespace slidefall
