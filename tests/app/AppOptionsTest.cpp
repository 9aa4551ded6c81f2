/*
 * Checks how command-line arguments become options. Each test hands a list of arguments to one
 * helper, which puts the program's name in front, runs the parser and returns both halves of its
 * answer: the options, and an error text that is empty when the arguments were accepted. Bad input
 * is expected to come back as that text, so the tests compare messages word for word. The tests
 * share no state and can run in any order.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace slidefall {
namespace {

// Takes the arguments by value because the parser wants writable char pointers, which a list of
// literals can't give. The strings die on return, so the result has to own its text and not point
// into them.
ParsedOptions Parse(std::vector<std::string> args) {
    // Must come before the pointers are taken: inserting moves the strings, and short ones hold
    // their characters inside themselves, so earlier pointers would dangle. With no arguments
    // given, the parser still sees a count of 1.
    args.insert(args.begin(), "slidefall");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    // The pointer list has no closing null as main's has, so the parser must stop at the count.
    return ParseAppOptions(static_cast<int>(argv.size()), argv.data());
}

// The version is kept as text. The error is checked along with the value because "3" is also the
// default: the value alone would not show that the argument was accepted.
TEST(AppOptionsTest, SceneVersionDefaultsToTheGamesLayoutAndTakesEachKnownOne) {
    EXPECT_EQ(Parse({}).options.sceneVersion, "3");
    for (const char* version : {"1", "2", "3"}) {
        const ParsedOptions parsed = Parse({"--headless", "--scene-version", version});
        EXPECT_EQ(parsed.error, "") << version;
        EXPECT_EQ(parsed.options.sceneVersion, version);
        EXPECT_TRUE(parsed.options.headless);
    }
}

// The size is one argument split at the "x", width first: "1080x1920" gives 1080 and 1920.
TEST(AppOptionsTest, SizeSetsTheWindowOrFrameAndDefaultsToAPhonesHalf) {
    const ParsedOptions plain = Parse({});
    EXPECT_EQ(plain.options.width, 540);
    EXPECT_EQ(plain.options.height, 960);
    const ParsedOptions sized = Parse({"--headless", "--size", "1080x1920"});
    EXPECT_EQ(sized.error, "");
    EXPECT_EQ(sized.options.width, 1080);
    EXPECT_EQ(sized.options.height, 1920);
}

// Each case is a command line that must be refused with exactly this message, so rewording a
// message means changing it here too. The values sit on the edges of what is allowed: "03" shows
// that a version is matched as text and not as a number, "0x960" has a width below 1, and
// "540x99999" a height above 8192. An option given last with no value gets "needs a value", a
// different message from the one for a wrong value.
TEST(AppOptionsTest, BadValuesNameTheOptionAndWhatWasGiven) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--scene-version", "4"}, "--scene-version is 1, 2 or 3, not '4'"},
        {{"--scene-version", ""}, "--scene-version is 1, 2 or 3, not ''"},
        {{"--scene-version", "03"}, "--scene-version is 1, 2 or 3, not '03'"},
        {{"--scene-version"}, "--scene-version needs a value"},
        {{"--frames", "-1"}, "--frames needs a whole number of 0 or more, not '-1'"},
        {{"--seed", "x"}, "--seed needs a whole number, not 'x'"},
        {{"--effects-preview", "boom"},
         "--effects-preview shows 'start', 'combo', 'specials', 'tip' or 'gold-split', not "
         "'boom'"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--size", "1080"}, "--size needs WIDTHxHEIGHT, each 1 to 8192, not '1080'"},
        {{"--size", "0x960"}, "--size needs WIDTHxHEIGHT, each 1 to 8192, not '0x960'"},
        {{"--size", "540x99999"}, "--size needs WIDTHxHEIGHT, each 1 to 8192, not '540x99999'"},
        {{"--ad-channel", "oppo"},
         "--ad-channel is one of NONE, OPPO, VIVO, XIAOMI, HUAWEI, TOPON, P_233, P_4399, not "
         "'oppo'"},
        {{"--ads", "never"}, "--ads takes 'fail', not 'never'"},
        {{"--ads"}, "--ads needs a value"},
        {{"--autoplay"}, "--autoplay needs --headless"},
        {{"--safe-top", "-5"}, "--safe-top needs a pixel count from 0 to 8192, not '-5'"},
        {{"--key", "60"}, "--key needs FRAME:back, FRAME:sound or FRAME:restart, not '60'"},
        {{"--show-panel", "age:0.5"},
         "--show-panel is privacy, privacy:SHARE (0 to 1) or age, not 'age:0.5'"},
        {{"--show-panel", "privacy:2"},
         "--show-panel is privacy, privacy:SHARE (0 to 1) or age, not 'privacy:2'"},
        {{"--show-panel", "privacy:"},
         "--show-panel is privacy, privacy:SHARE (0 to 1) or age, not 'privacy:'"},
        {{"--key", "60:jump"},
         "--key needs FRAME:back, FRAME:sound or FRAME:restart, not '60:jump'"},
        {{"--set", "B421Switch"}, "--set: a setting is NAME=VALUE, not 'B421Switch'"},
        {{"--set", "Nope=1"}, "--set: no tunable is called 'Nope'"},
        {{"--set", "B421Switch=2"}, "--set: B421Switch is a switch: 1, 0, true or false, not '2'"},
    };
    // The failure output names the case by its first argument, so a case needs at least one.
    for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
}

// Other options may stand between two settings without breaking the list. Names are checked while
// parsing, as the refused cases above show, but the value stays text: "5", not the number 5.
TEST(AppOptionsTest, SetCollectsTunablesInTheOrderGiven) {
    const ParsedOptions parsed =
        Parse({"--set", "B421Switch=1", "--headless", "--set", "B43221RemoveSlideNumber=5"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    // The count is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(parsed.options.tunables.size(), 2u);
    EXPECT_EQ(parsed.options.tunables[0].name, "B421Switch");
    EXPECT_EQ(parsed.options.tunables[1].value, "5");
}

// An empty channel means that none was given on the command line, so it must stay distinct from
// the name of a channel.
TEST(AppOptionsTest, TheAdvertisingChannelAndFailingAdvertisementsAreChosenByName) {
    const ParsedOptions plain = Parse({"--headless"});
    EXPECT_TRUE(plain.options.adChannel.empty()) << "the settings file decides";
    EXPECT_FALSE(plain.options.adsFail);
    const ParsedOptions chosen = Parse({"--ad-channel", "P_4399", "--ads", "fail"});
    EXPECT_TRUE(chosen.error.empty()) << chosen.error;
    EXPECT_EQ(chosen.options.adChannel, "P_4399");
    EXPECT_TRUE(chosen.options.adsFail);
}

// The keys are given as frame 700, then 300, and must come out as 300, then 700: sorted by frame,
// not in the order typed.
TEST(AppOptionsTest, ShellOptionsAreReadAndKeysKeepTheirFrameOrder) {
    const ParsedOptions parsed = Parse({"--headless", "--safe-top", "80", "--debug-menu", "--key",
                                        "700:back", "--key", "300:sound", "--test-scene"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.safeTop, 80);
    EXPECT_TRUE(parsed.options.debugMenu);
    EXPECT_TRUE(parsed.options.testScene);
    ASSERT_EQ(parsed.options.keys.size(), 2u);
    EXPECT_EQ(parsed.options.keys[0].frame, 300);
    EXPECT_EQ(parsed.options.keys[0].key, "sound");
    EXPECT_EQ(parsed.options.keys[1].key, "back");
    // Unset is kept apart from 0, since 0 is itself a height that can be asked for.
    EXPECT_FALSE(Parse({}).options.safeTop.has_value()) << "the platform's band by default";
}

// The text after the colon is the share: "privacy:0.5" gives the panel "privacy" and a scroll of
// 0.5. Without a colon the scroll stays 0.
TEST(AppOptionsTest, APanelIsShownByNameWithTheShareItsTextIsScrolled) {
    const ParsedOptions privacy = Parse({"--headless", "--show-panel", "privacy:0.5"});
    ASSERT_EQ(privacy.error, "");
    EXPECT_EQ(privacy.options.showPanel, "privacy");
    EXPECT_FLOAT_EQ(privacy.options.panelScroll, 0.5f);
    const ParsedOptions age = Parse({"--show-panel", "age"});
    EXPECT_EQ(age.options.showPanel, "age");
    EXPECT_EQ(age.options.panelScroll, 0.0f);
}

// An empty name is refused outright, so a script whose folder variable is unset gets an error and
// does not write to the player's usual saves.
TEST(AppOptionsTest, EmptyDataDirIsRefusedInsteadOfMeaningTheUsualFolder) {
    EXPECT_EQ(Parse({"--headless", "--data-dir", ""}).error,
              "--data-dir needs a folder, not an empty name");
    EXPECT_EQ(Parse({"--data-dir", "saves"}).options.dataDir, "saves");
}

}  // namespace
}  // namespace slidefall
