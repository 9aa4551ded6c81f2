/*
 * Checks how saved game records turn into json and back, and what a reader gets when the stored
 * text is damaged or incomplete. Tests that need the store write to it through localData, as raw
 * text where the exact shape matters and as a typed record elsewhere, then read it back as an
 * optional. A damaged record reads as no value and leaves one warning in the fixture's list, and
 * Constant::InitData puts a fresh record in its place.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "models/AFData.h"
#include "models/Constant.h"
#include "models/GameStatus.h"
#include "models/GuideData.h"
#include "models/LoginData.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"

namespace slidefall {
namespace {

class RecordsTest : public ::testing::Test {
protected:
    // Members are built in the order declared, so warnings and store must stay above localData:
    // its constructor takes the store and a callback that appends to warnings. The callback copies
    // each message into a string of its own, so the text outlives the string_view.
    std::vector<std::string> warnings;
    MemoryKeyValueStore store;
    ManagerLocalData localData{
        store, [this](std::string_view message) { warnings.emplace_back(message); }};
};

TEST_F(RecordsTest, FreshGameStatusHasTheTextNullAndFirstBestFlagSet) {
    const nlohmann::json json = GameStatus{};
    EXPECT_EQ(json.size(), 55u);
    EXPECT_EQ(json.at("videoReward"), "null");
    EXPECT_TRUE(json.at("videoReward").is_string());
    EXPECT_EQ(json.at("IsFirstGetBestScorePreGame"), true);
    // Json compares a bool and a number as different, so this accepts a number equal to 0 or a
    // bool equal to false, and rejects null, text and lists. With the two exceptions above it
    // covers all 55 members.
    for (const auto& [name, value] : json.items()) {
        if (name == "videoReward" || name == "IsFirstGetBestScorePreGame") continue;
        EXPECT_TRUE(value == 0 || value == false) << name << " = " << value;
    }
}

TEST_F(RecordsTest, GameStatusKeepsEveryMemberThroughTheStore) {
    // Give every member its own value, so two members sharing a name or a slot would show.
    nlohmann::json json = GameStatus{};
    // Counting from 1 keeps every number distinct and different from the fresh 0, so a member that
    // is dropped on the way shows up as well.
    int next = 1;
    for (auto& [name, value] : json.items()) {
        if (value.is_boolean()) {
            value = !value.get<bool>();
        } else if (value.is_string()) {
            value = "success";
        } else if (name == "InningTime") {
            // 12.25 has an exact float form, so the value survives the trip through a float member
            // and can be compared for equality.
            value = 12.25;
        } else {
            value = next++;
        }
    }
    localData.SetStringData(kGameStatusKey, json.dump());
    const auto status = localData.GetTableData<GameStatus>(kGameStatusKey);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(nlohmann::json(*status), json);
    EXPECT_EQ(status->InningTime, 12.25f);
    EXPECT_FALSE(status->IsFirstGetBestScorePreGame);
}

// A status rewritten into the json of an earlier save must come out exactly as a fresh one does,
// with nothing of the earlier values left.
TEST_F(RecordsTest, RewrittenGameStatusJsonEqualsAFreshOne) {
    GameStatus first;
    first.SlideNumber = 7;
    first.videoReward = "success";
    first.InningTime = 3.5f;
    GameStatus second;
    second.SlideNumber = 8;
    second.continueShould = true;
    // Starts as a json null, so the first rewrite has to build the whole object and the second has
    // to overwrite it in place.
    nlohmann::json kept;
    RewriteJson(kept, first);
    EXPECT_EQ(kept, nlohmann::json(first));
    RewriteJson(kept, second);
    EXPECT_EQ(kept, nlohmann::json(second));
    // Json equality treats 0 and 0.0 as the same number, but their text differs. Comparing the
    // dumps also catches a member whose number changed kind.
    EXPECT_EQ(kept.dump(), nlohmann::json(second).dump());
    // The text is written into the member's own text; a member of another kind is replaced.
    kept["videoReward"] = 5;
    RewriteJson(kept, first);
    EXPECT_EQ(kept, nlohmann::json(first));
}

struct BadRecordCase {
    const char* text;
    const char* fault;
};

// Each text fails for one reason, from a wrong member type to json that does not parse. All must
// end alike: no value, and exactly one warning that names the key in quotes.
TEST_F(RecordsTest, WrongShapedRecordIsLoggedAndReadAsAbsent) {
    const BadRecordCase cases[] = {
        {R"({"step":"3","end":false})", "text where a number belongs"},
        {R"({"step":3})", "missing member"},
        {R"({"step":2.5,"end":false})", "fraction for an int"},
        {R"({"step":9999999999,"end":false})", "int beyond 32 bits"},
        {R"({"step":1,"end":1})", "number for a bool"},
        {R"({"step":true,"end":false})", "bool for a number"},
        {R"([1,false])", "array instead of object"},
        {"null", "null"},
        {R"({"step":1,"end":fal)", "truncated text"},
    };
    for (const auto& c : cases) {
        // Without this the warnings of earlier cases would add up and the count of one below would
        // fail from the second case on.
        warnings.clear();
        localData.SetStringData("GUIDE", c.text);
        EXPECT_FALSE(localData.GetTableData<GuideData>("GUIDE").has_value()) << c.fault;
        ASSERT_EQ(warnings.size(), 1u) << c.fault;
        EXPECT_NE(warnings[0].find("\"GUIDE\""), std::string::npos) << warnings[0];
    }
}

TEST_F(RecordsTest, UnknownMembersAreIgnored) {
    localData.SetStringData("GUIDE", R"({"step":2,"end":true,"addedLater":[1,2]})");
    EXPECT_EQ(localData.GetTableData<GuideData>("GUIDE"), (GuideData{2, true}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(RecordsTest, LoginRecordWithoutStepListReadsWithAnEmptyList) {
    // The list may be left out entirely or be present as null. Both read as an empty list, while
    // the other members are still taken from the text.
    for (const char* steps : {"", R"(,"dayStepArr":null)"}) {
        localData.SetStringData("LOGIN",
                                std::string(R"({"_firstDateTime":5,"dayNum":1,"dayTimeStamp":9,)") +
                                    R"("dayBestScore":3,"dayRound":2)" + steps + "}");
        const auto login = localData.GetTableData<LoginData>("LOGIN");
        ASSERT_TRUE(login.has_value()) << steps;
        EXPECT_TRUE(login->dayStepArr.empty());
        EXPECT_EQ(login->dayNum, 1);
    }
}

TEST_F(RecordsTest, LoginRecordRoundTripsWithSixtyFourBitTimes) {
    LoginData login;
    // Millisecond times need more than 32 bits, whose unsigned limit is 4,294,967,295. The odd
    // last digits would expose a value rounded to whole seconds.
    login._firstDateTime = 1'766'400'000'123;
    login.dayNum = 3;
    login.dayTimeStamp = 1'766'659'200'456;
    login.dayStepArr = {4, 5};
    localData.SetTableData("LOGIN", login);
    EXPECT_EQ(localData.GetTableData<LoginData>("LOGIN"), login);
    // Reads the raw text as well, since a round trip alone would also pass if writer and reader
    // agreed on a wrong name or form.
    EXPECT_EQ(nlohmann::json::parse(localData.GetStringData("LOGIN")).at("_firstDateTime"),
              1'766'400'000'123);
}

TEST_F(RecordsTest, AFRecordHasElevenFlagsAllFalseWhenNew) {
    const nlohmann::json json = AFData{};
    const std::vector<std::string> names = {"guide_end",
                                            "level_2",
                                            "level_3",
                                            "level_4",
                                            "level_5",
                                            "level_6",
                                            "level_8",
                                            "video_reward",
                                            "setting_click",
                                            "setting_sound",
                                            "setting_replay_click"};
    // An equal count plus every name found below means the record holds these names and no others.
    ASSERT_EQ(json.size(), names.size());
    for (const auto& name : names) EXPECT_EQ(json.at(name), false) << name;
}

TEST_F(RecordsTest, RaisingAFlagTwiceSavesTheRecordOnce) {
    AFData data;
    EXPECT_TRUE(RaiseAFFlag(data, &AFData::setting_sound, localData));
    EXPECT_TRUE(data.setting_sound);
    const auto stored = localData.GetTableData<AFData>(kAFKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->setting_sound);
    EXPECT_FALSE(stored->level_8);

    // Removing the saved record makes a write visible: if raising the same flag again saved
    // anything, HaveData would be true.
    localData.ClearData(kAFKey);
    EXPECT_FALSE(RaiseAFFlag(data, &AFData::setting_sound, localData));
    EXPECT_FALSE(localData.HaveData(kAFKey));

    // A second flag saves the whole record, with the first one in it.
    EXPECT_TRUE(RaiseAFFlag(data, &AFData::level_8, localData));
    EXPECT_EQ(localData.GetTableData<AFData>(kAFKey), data);
}

TEST_F(RecordsTest, ConstantInitDataLoadsStoredRecordsOrFreshOnes) {
    Constant fresh;
    // A leftover value shows that InitData replaces what the object held even when the store has
    // no record for it.
    fresh.GameStatusData.SlideNumber = 99;
    fresh.InitData(localData);
    EXPECT_EQ(fresh.AFData, AFData{});
    EXPECT_EQ(fresh.GameStatusData, GameStatus{});

    GameStatus status;
    status.SlideNumber = 12;
    status.DWAD_REMAINING_STEP = 2;
    localData.SetTableData(kGameStatusKey, status);
    AFData flags;
    flags.guide_end = true;
    localData.SetTableData(kAFKey, flags);
    Constant loaded;
    loaded.InitData(localData);
    EXPECT_EQ(loaded.GameStatusData, status);
    EXPECT_EQ(loaded.AFData, flags);
    // Covers both loads: neither an absent record nor a good one may log a warning.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(RecordsTest, ConstantInitDataReplacesDamagedRecordsWithFreshOnes) {
    // Valid json that lacks the other members, so the whole record is refused: SlideNumber must
    // come out as 0 and not 12. The next text is not json at all. Each logs its own warning, hence
    // two.
    localData.SetStringData(kGameStatusKey, R"({"SlideNumber":12})");
    localData.SetStringData(kAFKey, "{{{");
    Constant constant;
    constant.InitData(localData);
    EXPECT_EQ(constant.GameStatusData, GameStatus{});
    EXPECT_EQ(constant.AFData, AFData{});
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace slidefall
