#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/Tunables.h"

namespace slidefall {

// A key pressed after a number of headless frames: "back", "sound" or "restart".
struct TimedKey {
    long frame = 0;
    std::string key;
};

// The command line of the game:
//   slidefall [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--seed S]
//             [--show-dialog NAME] [--effects-preview start|combo|specials|tip]
//             [--scene-version 1|2|3] [--size WxH] [--ad-channel NAME] [--ads fail]
//             [--safe-top N] [--debug-menu] [--test-scene] [--key FRAME:back|sound|restart ...]
//             [--show-panel privacy[:SHARE]|age] [--autoplay] [--first-frame-exit] [--verbose]
//             [--set NAME=VALUE ...]
struct AppOptions {
    bool headless = false;
    // Headless: frames of 1/60 s to run (1 when not given). With a window: logic steps to run
    // before closing it; 0 runs until the player closes it.
    std::optional<long> frames;
    // Written after the last frame.
    std::string screenshot;
    // Empty: the usual data folder.
    std::string dataDir;
    // Empty: a fresh seed every run.
    std::optional<std::uint64_t> seed;
    // Not empty: show this dialog over a sample game instead of starting the game (a debug view).
    std::string showDialog;
    bool help = false;
    // SDL's and the system libraries' own messages reach the terminal.
    bool verbose = false;
    // Headless only: the game plays itself, for soak tests of the real binary.
    bool autoplay = false;
    // With a window: print when the first frame was presented and close (start-up timing).
    bool firstFrameExit = false;
    // A debug view of one effect ("start", "combo", "specials", "tip") instead of the game.
    std::string effectsPreview;
    // The layout of the game screen: "3" is the game's own, "1" and "2" the older ones.
    std::string sceneVersion = "3";
    // The window's size in points, or the offscreen frame's in pixels when headless.
    int width = 540;
    int height = 960;
    // Empty: the channel of assets/Ad/settings.json. Any other than NONE shows the desktop's
    // sample advertisements.
    std::string adChannel;
    // Every advertisement request fails.
    bool adsFail = false;
    // The screen's unsafe band at the top in pixels, as a phone with a notch reports it.
    std::optional<int> safeTop;
    // The menu's developer buttons: delete all data, add score.
    bool debugMenu = false;
    // The bare test scene instead of the game.
    bool testScene = false;
    // Headless: keys pressed on the way, by rising frame (--key FRAME:back|sound|restart).
    std::vector<TimedKey> keys;
    // A policy panel shown at start over everything ("privacy" or "age"), the privacy text
    // scrolled by that share (0 to 1) of its length.
    std::string showPanel;
    float panelScroll = 0.0f;
    // Tunables set over the game's own (--set NAME=VALUE), in order; each checked.
    std::vector<TunableSetting> tunables;
};

// The options, or an error message naming what is wrong.
struct ParsedOptions {
    AppOptions options;
    std::string error;
};

ParsedOptions ParseAppOptions(int argc, char** argv);

extern const char* const kAppUsage;

}  // namespace slidefall
