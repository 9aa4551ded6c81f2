/*
 * Checks how panel records and the list of channels that ask for consent are read from JSON, and
 * what a bad or absent file leads to. Single records are parsed from text, while whole folders are
 * loaded both from the shipped assets and from a temporary folder. The last test goes on from the
 * loaded list to the decision whether to ask the player at start.
 */
#include "services/ZuvoPanelConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "services/ConsentChannels.h"

namespace slidefall {
namespace {

namespace fs = std::filesystem;

// The environment variable has to name the assets folder before these tests run.
fs::path Assets() {
    return fs::path(std::getenv("SLIDEFALL_ASSETS"));
}

TEST(ZuvoPanelConfigTest, ARecordReadsItsFieldsTextFileAndPictureSizes) {
    std::string error;
    const auto config = ReadZuvoPanelConfig(
        R"({"title": "T", "contentFile": "Zuvo/Texts/age.txt", "panel": "Images3/Zuvo/panel_oppo",
            "close": "Images3/Zuvo/close_dark", "top": 5, "bottom": 6, "left": 7, "right": 8,
            "color": "WHITE"})",
        Assets(), error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->title, "T");
    EXPECT_NE(config->content.find("8 and over"), std::string::npos);
    // The line break at the end of the text file is removed, as it would add an empty line to the
    // panel.
    EXPECT_NE(config->content.back(), '\n');
    // The sizes are not in the record: they are read from the pictures it names.
    EXPECT_EQ(config->panelSize.x, 760.0f);
    EXPECT_EQ(config->panelSize.y, 1100.0f);
    EXPECT_EQ(config->closeSize.x, 96.0f);
    // The four margins are 5, 6, 7 and 8, which add up to 26.
    EXPECT_EQ(config->top + config->bottom + config->left + config->right, 26);
    EXPECT_EQ(config->color, ZuvoWordColor::WHITE);
}

TEST(ZuvoPanelConfigTest, ABadRecordIsRefusedWithItsReason) {
    // Valid pictures are added to most rows, so that the one fault under test is the reason for
    // the refusal.
    const std::string pictures =
        R"("panel": "Images3/Zuvo/panel_oppo", "close": "Images3/Zuvo/close_dark")";
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"[1, 2]", "JSON object"},
        {"{" + pictures + "}", "either"},
        {R"({"content": "a", "contentFile": "b", )" + pictures + "}", "either"},
        {R"({"content": 3, )" + pictures + "}", "not text"},
        {R"({"contentFile": "Zuvo/none.txt", )" + pictures + "}", "cannot be read"},
        {R"({"content": "a", "top": -1, )" + pictures + "}", "\"top\""},
        {R"({"content": "a", "left": 1.5, )" + pictures + "}", "\"left\""},
        {R"({"content": "a", "color": "RED", )" + pictures + "}", "\"color\""},
        {R"({"content": "a", "colour": "WHITE", )" + pictures + "}", "unknown field"},
        {R"({"content": "a", "panel": "Images3/Zuvo/none", "close": "Images3/Zuvo/close_dark"})",
         "Images3/Zuvo/none"},
        {R"({"content": "a", "panel": "Images3/Zuvo/panel_oppo"})", "\"close\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadZuvoPanelConfig(c.text, Assets(), error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " → " << error;
    }
}

TEST(ZuvoPanelConfigTest, EveryShippedPanelHasARecordForEveryChannelInItsList) {
    for (const char* panel : {"PrivacyPolicy", "AgeAppropriate"}) {
        MemoryLogger log;
        const ZuvoPanelConfigs configs =
            LoadZuvoPanelConfigs(Assets() / "Zuvo" / panel, Assets(), log);
        // The message after the check is evaluated only when it fails, so the front line is read
        // only if there is one.
        EXPECT_TRUE(log.lines.empty()) << panel << ": " << log.lines.front().message;
        EXPECT_TRUE(configs.config) << panel;
        // The loaded records stand in the same order as kPanelChannels, so one index serves both.
        for (std::size_t i = 0; i < kPanelChannels.size(); ++i) {
            EXPECT_TRUE(configs.configs[i]) << panel << " " << ChannelName(kPanelChannels[i]);
        }
        EXPECT_EQ(PanelConfigIndex(ZuvoType::Channel::OPPO), 3u);
        // A channel outside the list has no index at all, which callers must check before using
        // it.
        EXPECT_FALSE(PanelConfigIndex(ZuvoType::Channel::TOPON));
    }
}

TEST(ZuvoPanelConfigTest, AMissingRecordIsAbsentAndABrokenOneIsLogged) {
    // The process id in the folder name keeps test runs at the same time apart.
    const fs::path folder = fs::temp_directory_path() / ("panels-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "VIVO.json") << "{broken";
    MemoryLogger log;
    const ZuvoPanelConfigs configs = LoadZuvoPanelConfigs(folder, Assets(), log);
    EXPECT_FALSE(configs.config);
    for (const auto& config : configs.configs) EXPECT_FALSE(config);
    // Absent records are normal and stay silent. Only the broken file gives a line, and that line
    // names it.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].message.find("VIVO.json"), std::string::npos);
    fs::remove_all(folder);
}

TEST(ConsentChannelsTest, OnlyListedChannelsAskAndOnlyWhileUnanswered) {
    MemoryLogger log;
    const ConsentChannels channels =
        LoadConsentChannels(Assets() / ConsentChannels::kDataFile, log);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(channels.Asks(ZuvoType::Channel::OPPO));
    EXPECT_FALSE(channels.Asks(ZuvoType::Channel::NONE));
    // A channel and a stored answer, with the start they must lead to.
    const struct {
        ZuvoType::Channel channel;
        ConsentAnswer stored;
        // A declined answer still means non-personalised ads on a channel that does not ask, as
        // the last row shows. An unanswered one there counts as neither a question nor a refusal.
        bool ask, nonPersonalised;
    } cases[] = {
        {ZuvoType::Channel::OPPO, ConsentAnswer::Unanswered, true, false},
        {ZuvoType::Channel::OPPO, ConsentAnswer::Accepted, false, false},
        {ZuvoType::Channel::OPPO, ConsentAnswer::Declined, false, true},
        {ZuvoType::Channel::NONE, ConsentAnswer::Unanswered, false, false},
        {ZuvoType::Channel::NONE, ConsentAnswer::Declined, false, true},
    };
    for (const auto& c : cases) {
        const ConsentStart start = PlanConsent(channels, c.channel, c.stored);
        EXPECT_EQ(start.ask, c.ask);
        // The start waits exactly when it asks, since without a question no answer would ever
        // come.
        EXPECT_EQ(start.waitForConsent, c.ask);
        EXPECT_EQ(start.nonPersonalised, c.nonPersonalised);
    }
    // Without the file no channel asks, and the one logged line is the only sign of it.
    MemoryLogger missing;
    EXPECT_FALSE(
        LoadConsentChannels("/nonexistent/consent.json", missing).Asks(ZuvoType::Channel::OPPO));
    EXPECT_EQ(missing.lines.size(), 1u);
}

}  // namespace
}  // namespace slidefall
