/*
 * Checks the way from advertising JSON to usable data at three levels: single record texts, a
 * folder of record files and the settings text. A record or settings text yields either its data
 * or an error message, while the folder loader keeps the good records and logs the bad ones. The
 * last test runs the same loaders over the shipped assets, so a mistake in a data file fails here
 * as well.
 */
#include "services/AdData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"

namespace slidefall {
namespace {

namespace fs = std::filesystem;
using ZuvoType::Channel;
using ZuvoType::InitAdType;

TEST(AdDataReaderTest, ARecordTakesItsFolderChannelAndANumberFromItsName) {
    const AdDataResult read = ReadAdData(
        R"({"adType":"initRewardVideo","showKey":"video","adId":"v1","isCD":true,"CDTime":30,
            "alignAdType":"BOTTOM_CENTER","limit":2})",
        "Reward_video", Channel::VIVO);
    // The reader's own message is printed when the record is absent, and the assertion stops the
    // test before the empty optional is dereferenced.
    ASSERT_TRUE(read.record) << read.error;
    const AdData& data = *read.record;
    EXPECT_EQ(data.channel, Channel::VIVO);
    EXPECT_EQ(data.adType, InitAdType::initRewardVideo);
    // The text holds no param, so the number is derived from the record name passed as the second
    // argument.
    EXPECT_EQ(data.param, StableRecordParam("Reward_video"));
    EXPECT_TRUE(data.isCD);
    EXPECT_EQ(data.CDTime, 30);
    EXPECT_EQ(data.limit, 2);
    EXPECT_EQ(data.alignAdType, ZuvoType::AlignAdType::BOTTOM_CENTER);
    EXPECT_TRUE(data.isFirst) << "the default stays";
    // A param written in the text wins over the hash of the name.
    EXPECT_EQ(ReadAdData(R"({"param":77})", "r", Channel::OPPO).record->param, 77);
}

TEST(AdDataReaderTest, TheRecordNumberIsAStablePositiveHashOfTheName) {
    // FNV-1a of "" and "a", top bit cleared: fixed for every run and build.
    EXPECT_EQ(StableRecordParam(""), 0x011C9DC5);
    // The full hash 0xE40C292C has its top bit set; clearing it gives 0x640C292C, which fits a
    // positive 32-bit int.
    EXPECT_EQ(StableRecordParam("a"), 0xE40C292Cu & 0x7FFFFFFFu);
    EXPECT_NE(StableRecordParam("Interstitial_ins"), StableRecordParam("Interstitial_sp"));
    EXPECT_GT(StableRecordParam("Banner_b"), 0);
}

// Each row breaks a single rule and pins the exact message. The param 4294967296 is 2^32, which
// would wrap to 0 in 32 bits, so it has to be refused rather than cut down. A misspelt field such
// as isPuase is an error too, not silently ignored.
TEST(AdDataReaderTest, ABadRecordSaysWhatIsWrong) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"{", "not JSON"},
        {"[]", "not a JSON object"},
        {R"({"adType":"initRocket"})", "unknown adType \"initRocket\""},
        {R"({"adType":4})", "field \"adType\" must be a name"},
        {R"({"showKey":5})", "field \"showKey\" must be a string"},
        {R"({"interval":"2"})", "field \"interval\" must be a whole number"},
        {R"({"interval":2.5})", "field \"interval\" must be a whole number"},
        {R"({"param":4294967296})", "field \"param\" must be a whole number"},
        {R"({"isPause":1})", "field \"isPause\" must be true or false"},
        {R"({"isPuase":true})", "unknown field \"isPuase\""},
        {R"({"channel":"OPPO"})", "field \"channel\" comes from the file"},
        {R"({"alignAdType":"MIDDLE"})", "unknown alignAdType \"MIDDLE\""},
        {R"({"isRefresh":true,"refreshTime":0})",
         "refreshTime must be above 0 when isRefresh is set"},
    };
    for (const auto& c : cases) {
        const AdDataResult read = ReadAdData(c.json, "r", Channel::OPPO);
        // Failure is all or nothing: no half-filled record comes back beside the message.
        EXPECT_FALSE(read.record) << c.json;
        EXPECT_EQ(read.error, c.error) << c.json;
    }
}

TEST(AdDataReaderTest, AFolderLoadsItsGoodRecordsInNameOrderAndNamesTheBadOnes) {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const fs::path folder =
        fs::temp_directory_path() / ("slidefall-ads-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto write = [&](const char* name, const char* text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the loader reads it.
        std::ofstream(folder / name) << text;
    };
    // Written b before a, so the order checked below can't simply be the order of creation.
    write("b.json", R"({"showKey":"b"})");
    write("a.json", R"({"showKey":"a"})");
    write("broken.json", R"({"showKey":)");
    write("notes.txt", "not a record");
    MemoryLogger log;
    const auto records = LoadChannelRecords(folder, Channel::HUAWEI, log);
    // Two of the four files become records: broken.json is logged, and notes.txt is passed over
    // without a line, as the count of one below shows.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].showKey, "a");
    EXPECT_EQ(records[1].channel, Channel::HUAWEI);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].message.find("broken.json skipped: not JSON"), std::string::npos);
    fs::remove_all(folder);

    // The folder has just been removed, so the same path now stands for a missing one: the result
    // is empty and a single line is logged, with no exception.
    MemoryLogger missing;
    EXPECT_TRUE(LoadChannelRecords(folder, Channel::HUAWEI, missing).empty());
    EXPECT_EQ(missing.lines.size(), 1u);
}

TEST(AdDataReaderTest, SettingsAreReadOrFallBackToNoChannel) {
    const AdSettingsResult read = ReadAdSettings(
        R"({"channel":"TOPON","isRefresh":true,"setBannerIntervalTime":12.5,"isLog":true,
            "waterFallPatchId":"20002","rewardKeys":["video"]})");
    EXPECT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(read.settings.channel, Channel::TOPON);
    EXPECT_FLOAT_EQ(read.settings.setBannerIntervalTime, 12.5f);
    EXPECT_EQ(read.settings.waterFallPatchId, "20002");
    EXPECT_EQ(read.settings.rewardKeys, (std::vector<std::string>{"video"}));
    // One bad text per rule: not JSON, an unknown channel, a wrong type, an interval of zero, a
    // key that is no string, and an unknown field.
    for (const char* bad :
         {"nope", R"({"channel":"MOON"})", R"({"isLog":"yes"})", R"({"setBannerIntervalTime":0})",
          R"({"rewardKeys":[1]})", R"({"colour":"red"})"}) {
        const AdSettingsResult result = ReadAdSettings(bad);
        EXPECT_FALSE(result.error.empty()) << bad;
        // After any of these errors the channel is NONE, so a caller that ignores the message
        // still has no channel selected.
        EXPECT_EQ(result.settings.channel, Channel::NONE) << bad;
    }
}

TEST(AdDataReaderTest, TheShippedRecordsOfEveryChannelLoadWithEveryKeyOfTheGame) {
    const fs::path ads = fs::path(std::getenv("SLIDEFALL_ASSETS")) / "Ad";
    // One log collects the messages of the settings and of all seven channels, and the end of the
    // test looks at it once.
    MemoryLogger log;
    const ZuvoAppAdEditor settings = LoadAdSettings(ads / "settings.json", log);
    EXPECT_EQ(settings.channel, Channel::NONE) << "the desktop shows no sample advertisements";
    for (const char* channel : {"OPPO", "VIVO", "XIAOMI", "HUAWEI", "TOPON", "P_233", "P_4399"}) {
        const auto records =
            LoadChannelRecords(ads / "Init" / channel, *ParseChannel(channel), log);
        for (const char* key : {"ins", "sp", "cp", "video", "sf", "b", "b421", "b43221"}) {
            // One record with the key is enough; seven channels with eight keys make 56 checks.
            const bool found = std::any_of(records.begin(), records.end(),
                                           [&](const AdData& d) { return d.showKey == key; });
            EXPECT_TRUE(found) << channel << " lacks " << key;
        }
    }
    // Each logged line becomes a failure of its own, so a single run names all the bad files.
    for (const auto& line : log.lines) ADD_FAILURE() << line.message;
}

}  // namespace
}  // namespace slidefall
