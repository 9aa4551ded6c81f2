/*
 * Checks that milestones raised in the game's record reach the analytics sender once each, and
 * that the line-based sender writes them readably. A test raises flags or stores values through
 * the local data and then calls SendEvent, which passes the pending events on. What has gone out
 * is remembered under a stored key, and that mark may appear only after a send was allowed and
 * accepted. The last test uses a real file instead of the recording sender.
 */
#include "services/MilestoneReporter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "models/AFData.h"
#include "models/Clock.h"
#include "models/Consent.h"
#include "services/AnalyticsSender.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"

namespace slidefall {
namespace {

class RecordingSender final : public AnalyticsSender {
public:
    bool Send(std::string_view name, std::int64_t, const nlohmann::json& record) override {
        // A refused event leaves no trace in the lists, so they hold only what was accepted.
        if (refuse) return false;
        names.emplace_back(name);
        records.push_back(record);
        return true;
    }
    bool refuse = false;
    std::vector<std::string> names;
    std::vector<nlohmann::json> records;
};

class MilestoneReporterTest : public ::testing::Test {
protected:
    // Takes a pointer to a member, so one helper can raise any flag; the changed record is also
    // written to the store.
    void Raise(bool AFData::*flag) { RaiseAFFlag(afData, flag, localData); }

    MemoryKeyValueStore store;
    ManagerLocalData localData{store};
    FixedClock clock{1'767'225'600'000};  // 2026-01-01 00:00 UTC
    RecordingSender sender;
    AFData afData;
    MilestoneReporter reporter{localData, clock, sender};
};

TEST_F(MilestoneReporterTest, EachRaisedMilestoneGoesOutOnceWithTheRecordAsStored) {
    Raise(&AFData::guide_end);
    Raise(&AFData::level_8);
    reporter.SendEvent();
    EXPECT_EQ(sender.names, (std::vector<std::string>{"guide_end", "level_8"}));
    ASSERT_EQ(sender.records.size(), 2u);
    // The event carries the whole record as it stands in the store when sent, with both flags
    // raised, not just its own flag.
    EXPECT_EQ(sender.records[0], nlohmann::json::parse(store.GetString(kAFKey)));

    // Nothing new was raised, so the count stays at two.
    reporter.SendEvent();
    EXPECT_EQ(sender.names.size(), 2u);

    // A later flag sends only its own event, although the two older ones are still set in the
    // record.
    Raise(&AFData::setting_sound);
    reporter.SendEvent();
    EXPECT_EQ(sender.names.back(), "setting_sound");
    EXPECT_EQ(sender.names.size(), 3u);
}

TEST_F(MilestoneReporterTest, ThePlayDayMarkerGoesOutOnceAsItsStoredText) {
    localData.SetStringData(kAFPlayDayKey, "true");
    reporter.SendEvent();
    reporter.SendEvent();
    EXPECT_EQ(sender.names, (std::vector<std::string>{"AF_PLAY_DAY"}));
    // This record is the stored text as a JSON string, not the boolean true.
    EXPECT_EQ(sender.records[0], "true");
}

TEST_F(MilestoneReporterTest, NothingIsSentOrMarkedWhileConsentIsDeclined) {
    Raise(&AFData::level_2);
    StoreConsent(localData, ConsentAnswer::Declined);
    reporter.SendEvent();
    EXPECT_TRUE(sender.names.empty());
    // Without the mark the milestone stays pending, so accepting later still sends it.
    EXPECT_FALSE(localData.HaveData(kAnalyticsSentKey));

    StoreConsent(localData, ConsentAnswer::Accepted);
    reporter.SendEvent();
    EXPECT_EQ(sender.names, (std::vector<std::string>{"level_2"}));
}

TEST_F(MilestoneReporterTest, AnEventTheSenderRefusedIsSentAgainLater) {
    Raise(&AFData::video_reward);
    sender.refuse = true;
    reporter.SendEvent();
    // A refusal must not set the mark, or the event would be lost for good.
    EXPECT_FALSE(localData.HaveData(kAnalyticsSentKey));
    sender.refuse = false;
    reporter.SendEvent();
    EXPECT_EQ(sender.names, (std::vector<std::string>{"video_reward"}));
}

TEST(JsonLinesAnalyticsSenderTest, AppendsOneParsableLinePerEventAndSaysOnceWhenItCannotWrite) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("analytics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    MemoryLogger log;
    // The sender gets a full file path, so the folder has to exist by now.
    JsonLinesAnalyticsSender sender{folder / kAnalyticsFileName, log};
    EXPECT_TRUE(sender.Send("level_2", 1'767'225'600'000, nlohmann::json{{"level_2", true}}));
    EXPECT_TRUE(sender.Send("AF_PLAY_DAY", 1'767'225'661'000, "true"));

    std::ifstream in(folder / kAnalyticsFileName);
    std::vector<nlohmann::json> lines;
    // Parsing throws on a broken line, so this also proves that each line is complete JSON by
    // itself.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "level_2");
    EXPECT_EQ(lines[0]["time"], "2026-01-01T00:00:00Z");
    EXPECT_EQ(lines[0]["record"]["level_2"], true);
    // The second time is 61,000 ms after the first, hence one minute and one second past midnight;
    // the milliseconds are written as UTC text.
    EXPECT_EQ(lines[1]["time"], "2026-01-01T00:01:01Z");
    EXPECT_EQ(lines[1]["record"], "true");

    // The subfolder was never created, and the sender doesn't create it, so both sends fail.
    JsonLinesAnalyticsSender nowhere{folder / "missing" / kAnalyticsFileName, log};
    EXPECT_FALSE(nowhere.Send("level_3", 0, nlohmann::json::object()));
    EXPECT_FALSE(nowhere.Send("level_4", 0, nlohmann::json::object()));
    // Two failed sends but one line: the sender reports the trouble once rather than for each
    // event.
    EXPECT_EQ(log.lines.size(), 1u);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace slidefall
