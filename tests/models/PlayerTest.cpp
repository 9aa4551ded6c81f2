/*
 * Checks the player profile against an in-memory store and a clock moved by hand. A typical test
 * seeds the store through localData, calls Launch to build the profile, acts on it and reads the
 * stored keys back. The profile's setters write to localData at once, while flushing is left to a
 * separate SaveData call. Calling Launch again acts out a restart: the profile is rebuilt while
 * the store, constants and clock carry on.
 */
#include "models/Player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "models/AFData.h"
#include "models/Constant.h"
#include "models/GameStatus.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"

namespace slidefall {
namespace {

constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kDayMs = 24 * kHourMs;
// 2026-12-22 00:00 UTC.
constexpr std::int64_t kSomeMidnightUtc = 1'797'897'600'000;

class PlayerTest : public ::testing::Test {
protected:
    // Builds the profile from what the store holds, as a launch of the game does.
    Player& Launch() {
        // emplace destroys the profile of an earlier launch, so state held only in memory is lost
        // and the new profile depends on what was stored.
        player.emplace(localData, constant, clock);
        player->InitData();
        return *player;
    }

    // value() throws when the record is absent, so a missing LOGIN fails the test instead of
    // passing as a default record.
    LoginData StoredLogin() { return localData.GetTableData<LoginData>("LOGIN").value(); }

    // Declaration order matters: localData is built on the store, and the player, built from
    // localData, constant and clock, comes last and so is destroyed first.
    MemoryKeyValueStore store;
    ManagerLocalData localData{store};
    Constant constant;
    // Starts at 10:00 UTC; the hour sums in the login-day tests count from here.
    FixedClock clock{kSomeMidnightUtc + 10 * kHourMs};
    std::optional<Player> player;
};

TEST_F(PlayerTest, FirstLaunchHasTheDefaultProfile) {
    Player& p = Launch();
    EXPECT_EQ(p.GetCurScore(), 0);
    EXPECT_EQ(p.GetBestScore(), 0);
    EXPECT_FALSE(p.IsNewBestStatus());
    EXPECT_FALSE(p.IsSecondChanceUsed());
    EXPECT_EQ(p.GetGuideStep(), 0);
    EXPECT_TRUE(p.IsInGuide());
    EXPECT_EQ(p.GetGuideNextHangIndex(), 0);
    EXPECT_TRUE(p.ShouldShowIceTip());
    EXPECT_TRUE(p.ShouldShowStoneTip());
    EXPECT_FALSE(p.UserCanMove);
    EXPECT_FALSE(p.IsBlockMoving);
    // With the prop switch off the props are absent, which is a different state from an empty set.
    EXPECT_FALSE(p.GetPropsData().has_value());
    // The fresh records live in memory only.
    EXPECT_FALSE(localData.HaveData("LOGIN"));
    EXPECT_FALSE(localData.HaveData("GUIDE"));
}

TEST_F(PlayerTest, StoredProfileIsLoadedWhenACurrentScoreExists) {
    // This key decides whether the stored scores and flags count;
    // ProfileWithoutCurrentScoreIsIgnored shows the result without it.
    localData.SetIntData("SCORE_CUR", 850);
    localData.SetIntData("SCORE_BEST", 4200);
    localData.SetStringData("NEW_BEST_STATUS", "yes");
    localData.SetIntData("TOTAL_ROUND", 7);
    localData.SetIntData("TOTAL_SCORE", 9000);
    localData.SetStringData("SECONDCHANCE_USED", "yes");
    localData.SetIntData("ICE_TIP_GUIDE", 1);
    localData.SetIntData("STONE_TIP_GUIDE", 1);
    localData.SetFloatData("ADREVENUE", 0.75f);
    localData.SetTableData("GUIDE", GuideData{2, false});
    Player& p = Launch();
    EXPECT_EQ(p.GetCurScore(), 850);
    EXPECT_EQ(p.GetBestScore(), 4200);
    EXPECT_TRUE(p.IsNewBestStatus());
    EXPECT_EQ(p.GetTotalRound(), 7);
    EXPECT_EQ(p.GetTotalScore(), 9000);
    EXPECT_TRUE(p.IsSecondChanceUsed());
    EXPECT_FALSE(p.ShouldShowIceTip());
    EXPECT_FALSE(p.ShouldShowStoneTip());
    EXPECT_EQ(p.GetAdRevenue(), 0.75f);
    EXPECT_EQ(p.GetGuideStep(), 2);
    // Stored step 2 begins at row 3, so the row is derived from the step and not stored with it.
    EXPECT_EQ(p.GetGuideNextHangIndex(), 3);
}

TEST_F(PlayerTest, ProfileWithoutCurrentScoreIsIgnored) {
    localData.SetIntData("SCORE_BEST", 4200);
    localData.SetStringData("SECONDCHANCE_USED", "yes");
    localData.SetFloatData("ADREVENUE", 0.5f);
    Player& p = Launch();
    EXPECT_EQ(p.GetBestScore(), 0);
    EXPECT_FALSE(p.IsSecondChanceUsed());
    // Ad revenue is loaded even when the missing current score makes the rest fall back to
    // defaults.
    EXPECT_EQ(p.GetAdRevenue(), 0.5f);
}

TEST_F(PlayerTest, PropsAreLoadedOnlyWithThePropSwitch) {
    localData.SetIntData("GOLD", 30);
    localData.SetStringData("PROP_DATA", R"({"B421":2})");
    // Both keys are in the store, but neither is taken up while the switch is off.
    EXPECT_EQ(Launch().GetGold(), 0);
    EXPECT_FALSE(player->GetPropsData().has_value());

    constant.PropSwitch = true;
    EXPECT_EQ(Launch().GetGold(), 30);
    EXPECT_EQ(player->GetPropsData()->at("B421"), 2);

    localData.ClearData("PROP_DATA");
    // With the switch on, a missing key gives an empty set and no longer an absent one.
    EXPECT_TRUE(Launch().GetPropsData()->empty());

    // A count must be an integer in range. The damaged values are dropped, not rounded or
    // converted: 2.5 does not become 2, nor true 1.
    for (const char* damaged : {R"({"B421":1e20})", R"({"B421":true})", R"({"B421":2.5})"}) {
        localData.SetStringData("PROP_DATA", damaged);
        EXPECT_TRUE(Launch().GetPropsData()->empty()) << damaged;
    }
}

TEST_F(PlayerTest, ScoresAreStoredAtOnceButNotFlushed) {
    Player& p = Launch();
    p.SetCurScore(1500);
    p.SetBestScore(1500);
    p.NewBestStatus();
    p.UseSecondChance();
    p.SetAlreadyShowIceTip();
    p.SetAlreadyStoneTip();
    EXPECT_EQ(localData.GetIntData("SCORE_CUR"), 1500);
    EXPECT_EQ(localData.GetIntData("SCORE_BEST"), 1500);
    EXPECT_EQ(localData.GetStringData("NEW_BEST_STATUS"), "yes");
    EXPECT_EQ(localData.GetStringData("SECONDCHANCE_USED"), "yes");
    EXPECT_EQ(localData.GetIntData("ICE_TIP_GUIDE"), 1);
    EXPECT_EQ(localData.GetIntData("STONE_TIP_GUIDE"), 1);
    EXPECT_EQ(store.FlushCount(), 0);
    // The values are readable through localData, yet nothing has reached the flushed copy.
    EXPECT_TRUE(store.Flushed().All().empty());

    localData.SaveData();
    // Assigning into the same object lets localData, built on this store, serve the next launch
    // too.
    store = store.Relaunched();
    Player& relaunched = Launch();
    EXPECT_EQ(relaunched.GetCurScore(), 1500);
    EXPECT_TRUE(relaunched.IsNewBestStatus());
    EXPECT_FALSE(relaunched.ShouldShowIceTip());
}

TEST_F(PlayerTest, BestScoreIsWrittenOnlyWhenBeaten) {
    Player& p = Launch();
    // 0 does not beat the initial 0, so no key appears.
    p.SetBestScore(0);
    EXPECT_FALSE(localData.HaveData("SCORE_BEST"));
    p.SetBestScore(300);
    p.SetBestScore(200);
    EXPECT_EQ(p.GetBestScore(), 300);

    // Removing the key makes a write visible: had the equal score 300 been stored again, the key
    // would be back.
    localData.ClearData("SCORE_BEST");
    p.SetBestScore(300);
    EXPECT_FALSE(localData.HaveData("SCORE_BEST"));
}

TEST_F(PlayerTest, ScoreSumBeyondThirtyTwoBitsSaturatesInsteadOfWrapping) {
    Player& p = Launch();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    p.SetCurScore(kMax - 10);
    // The sum is widened to 64 bits before adding; kMax - 10 + 500 would overflow a 32-bit int
    // before the setter saw it.
    p.SetCurScore(std::int64_t{p.GetCurScore()} + 500);
    EXPECT_EQ(p.GetCurScore(), kMax);
    EXPECT_EQ(localData.GetIntData("SCORE_CUR"), kMax);
    // Cut to 32 bits this would be -4, so the clamp has to happen before narrowing.
    p.SetBestScore(std::int64_t{kMax} * 4);
    EXPECT_EQ(p.GetBestScore(), kMax);
}

TEST_F(PlayerTest, NewBestAndSecondChanceFlags) {
    Player& p = Launch();
    p.NewBestStatus();
    p.ResetNewBestStatus();
    EXPECT_FALSE(p.IsNewBestStatus());
    // Resetting writes "no" and keeps the key.
    EXPECT_EQ(localData.GetStringData("NEW_BEST_STATUS"), "no");
    p.UseSecondChance();
    p.ResetSecondChanceUsed();
    EXPECT_TRUE(p.IsSecondChanceUsed());
}

TEST_F(PlayerTest, FirstLoginDayRecordsTheLaunchAndSameDayChangesNothing) {
    Player& p = Launch();
    p.AddLoginDay();
    LoginData login = StoredLogin();
    EXPECT_EQ(login.dayNum, 0);
    EXPECT_EQ(login._firstDateTime, clock.NowMs());
    EXPECT_EQ(login.dayTimeStamp, clock.NowMs());
    EXPECT_EQ(p.GetLoginDay(), 0);

    // With the record removed, a second write on the same day would show up as a new key.
    localData.ClearData("LOGIN");
    clock.Advance(13 * kHourMs);  // 23:00, still the same day
    p.AddLoginDay();
    EXPECT_FALSE(localData.HaveData("LOGIN"));
}

TEST_F(PlayerTest, LoginDaysCountWholeDaysAtTheFirstLaunchOfEachNewDay) {
    Player& p = Launch();
    p.AddLoginDay();  // day 0, 10:00
    LoginData withSteps = StoredLogin();
    withSteps.dayRound = 4;
    withSteps.dayBestScore = 900;
    withSteps.dayStepArr = {1, 2};
    // Puts nonzero day counters into the store for the next launch to pick up.
    localData.SetTableData("LOGIN", withSteps);

    clock.Advance(23 * kHourMs);  // day 1, 09:00
    Player& next = Launch();
    next.AddLoginDay();
    LoginData login = StoredLogin();
    // Two measures are at work. The date has changed, so the stamp moves and the day counters are
    // cleared, but 23 hours make no whole day, so dayNum stays 0.
    EXPECT_EQ(login.dayNum, 0);
    EXPECT_EQ(login.dayTimeStamp, clock.NowMs());
    EXPECT_EQ(login.dayRound, 0);
    EXPECT_EQ(login.dayBestScore, 0);
    EXPECT_TRUE(login.dayStepArr.empty());

    clock.Advance(26 * kHourMs);  // day 2, 11:00: 49 hours after the first launch
    next.AddLoginDay();
    // 23 + 26 = 49 hours hold two whole days. Counted from the second launch it would be 26 hours
    // and one day, so the first stamp must have survived that launch.
    EXPECT_EQ(StoredLogin().dayNum, 2);
    EXPECT_EQ(next.GetLoginDay(), 2);
}

TEST_F(PlayerTest, LoginStampsOutOfTheClocksRangeReadAsAbsent) {
    // The path is relative, so the tests have to run from the directory that contains tests/data.
    std::ifstream repro("tests/data/repro/login_int64min.json");
    const std::string reproText{std::istreambuf_iterator<char>(repro), {}};
    // A file that cannot be opened reads as empty text; stopping here keeps the first case from
    // running without its value.
    ASSERT_NE(reproText.find("-9223372036854775808"), std::string::npos);
    constexpr std::int64_t kLatest = 253'402'300'799'999;  // the last millisecond of 9999
    // Both ends of the range are probed: -62135596800000 and 253402300799999 are kept, while
    // 253402300800000, one millisecond later, reads as 0.
    const struct {
        std::string text;
        std::int64_t firstDateTime, dayTimeStamp;
    } cases[] = {
        {reproText, 0, 0},
        {R"({"_firstDateTime":9223372036854775807,"dayNum":3,"dayTimeStamp":253402300800000,)"
         R"("dayBestScore":0,"dayRound":0})",
         0, 0},
        {R"({"_firstDateTime":-62135596800000,"dayNum":3,"dayTimeStamp":253402300799999,)"
         R"("dayBestScore":0,"dayRound":0})",
         -62'135'596'800'000, kLatest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        localData.SetStringData("LOGIN", c.text);
        const LoginData login = StoredLogin();
        EXPECT_EQ(login._firstDateTime, c.firstDateTime);
        EXPECT_EQ(login.dayTimeStamp, c.dayTimeStamp);
        // A new day begins, stamped now.
        Launch().AddLoginDay();
        // Holds for the kLatest stamp too: a stored day ahead of the clock is still a different
        // day.
        EXPECT_EQ(StoredLogin().dayTimeStamp, clock.NowMs());
    }
}

TEST_F(PlayerTest, NewDayFollowsTheLocalCalendarNotUtc) {
    clock.SetOffset(2 * 3600);
    clock.Set(kSomeMidnightUtc + 21 * kHourMs + 30 * 60'000);  // 23:30 local
    Player& p = Launch();
    p.AddLoginDay();
    // Cleared so that the key can come back only if the next call writes it.
    localData.ClearData("LOGIN");

    clock.Advance(kHourMs);  // 00:30 local the next day, still the same UTC day
    p.AddLoginDay();
    ASSERT_TRUE(localData.HaveData("LOGIN"));
    // One hour has passed, so the change of date starts a new day without adding to dayNum.
    EXPECT_EQ(StoredLogin().dayNum, 0);
}

TEST_F(PlayerTest, ClockSetBackBeforeTheFirstLaunchDoesNotRestartLoginDays) {
    Player& p = Launch();
    p.AddLoginDay();
    const std::int64_t first = StoredLogin()._firstDateTime;
    // The clock now stands a day and a half before the first stamp; the day count must read 0 and
    // not go negative.
    clock.Advance(-36 * kHourMs);
    p.AddLoginDay();
    EXPECT_EQ(StoredLogin().dayNum, 0);
    // -36 + 72 leaves the clock 36 hours after the first launch, which is one whole day.
    clock.Advance(72 * kHourMs);
    p.AddLoginDay();
    EXPECT_EQ(StoredLogin()._firstDateTime, first);
    EXPECT_EQ(StoredLogin().dayNum, 1);
}

TEST_F(PlayerTest, GuideStartRows) {
    // Steps 0 to 3 have their own start rows; the steps tested outside that range give 100.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0},   {1, 1},    {2, 3},   {3, 7},
                                                           {4, 100}, {-1, 100}, {99, 100}};
    for (const auto& [step, row] : cases) {
        EXPECT_EQ(Player::GetGuideStepHangStartIndex(step), row) << step;
    }
}

TEST_F(PlayerTest, GuideStepTableFollowsTheTutorialVariant) {
    using Step = Player::GuideStep;
    Player& p = Launch();
    EXPECT_EQ(p.GetGuideStepData(0), (Step{11, 5}));
    EXPECT_EQ(p.GetGuideStepData(3), (Step{12, 5}));
    EXPECT_FALSE(p.GetGuideStepData(4).has_value());
    EXPECT_FALSE(p.GetGuideStepData(-1).has_value());
    // Built once and kept.
    constant.GuideVersion = "new";
    // The table was built by the first request above, so the changed variant does not reach this
    // profile.
    EXPECT_EQ(p.GetGuideStepData(1), (Step{8, 2}));

    // A new profile has no table yet and builds it from the current variant, which has three steps
    // where the default has four.
    Player& fresh = Launch();
    EXPECT_EQ(fresh.GetGuideStepData(1), (Step{0, 2}));
    EXPECT_EQ(fresh.GetGuideStepData(2), (Step{27, 30}));
    EXPECT_FALSE(fresh.GetGuideStepData(3).has_value());

    constant.GuideVersion = "other";
    EXPECT_FALSE(Launch().GetGuideStepData(0).has_value());
}

TEST_F(PlayerTest, GuideEndsOnlyOnceEveryTableStepIsDone) {
    Player& p = Launch();
    for (int i = 0; i < 4; ++i) p.CompleteGuide();
    // Completing steps moves the stored step on but leaves the finished flag unset; that is left
    // to GuideEnd.
    EXPECT_EQ(localData.GetTableData<GuideData>("GUIDE"), (GuideData{4, false}));
    p.GuideEnd();  // the table was never asked for
    EXPECT_TRUE(p.IsInGuide());

    // Called for its side effect: it builds the table whose length GuideEnd needs. Without it
    // GuideEnd does nothing, as shown above.
    p.GetGuideStepData(0);
    p.GuideEnd();
    EXPECT_FALSE(p.IsInGuide());
    EXPECT_EQ(localData.GetTableData<GuideData>("GUIDE"), (GuideData{4, true}));
}

TEST_F(PlayerTest, GuideEndWaitsForTheLastStep) {
    localData.SetTableData("GUIDE", GuideData{3, false});
    Player& p = Launch();
    p.GetGuideStepData(0);
    // Step 3 is the last of four and is not completed yet, so the guide goes on.
    p.GuideEnd();
    EXPECT_TRUE(p.IsInGuide());
    p.AddGuideStepNextHangIndex();
    // Step 3 starts at row 7, and one advance makes it 8.
    EXPECT_EQ(p.GetGuideNextHangIndex(), 8);
}

TEST_F(PlayerTest, StarsForAFinalScore) {
    Player& p = Launch();
    // The limits are inclusive: 4000 earns the second star and 12000 the third. A negative score
    // earns none, while 0 earns one.
    const std::pair<std::int64_t, std::int32_t> cases[] = {
        {0, 1}, {3999, 1}, {4000, 2}, {11999, 2}, {12000, 3}, {2'000'000'000, 3}, {-1, 0}};
    for (const auto& [score, stars] : cases) EXPECT_EQ(p.ScoreToStar(score), stars) << score;
}

TEST_F(PlayerTest, GameStatusIsSavedFromTheConstantsWithoutFlushing) {
    Player& p = Launch();
    // Changed after the launch, so the save must read the constants at the time of the call.
    constant.GameStatusData.SlideNumber = 12;
    p.SaveGameStatusData();
    const auto saved = localData.GetTableData<GameStatus>(kGameStatusKey);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->SlideNumber, 12);
    EXPECT_EQ(store.FlushCount(), 0);
}

TEST_F(PlayerTest, PlayDayMarkIsStoredOnceTheLoginDaysReachTheThreshold) {
    Player& p = Launch();
    p.AddLoginDay();
    StoreAFPlayDayIfDue(localData, p, constant.AF_PLAY_DAY);
    EXPECT_FALSE(localData.HaveData(kAFPlayDayKey));

    // Exactly 48 hours count as two login days, enough for the mark.
    clock.Advance(2 * kDayMs);
    p.AddLoginDay();
    StoreAFPlayDayIfDue(localData, p, constant.AF_PLAY_DAY);
    EXPECT_EQ(localData.GetStringData(kAFPlayDayKey), "true");

    // A planted value shows that a later due call leaves an existing mark alone.
    localData.SetStringData(kAFPlayDayKey, "kept");
    StoreAFPlayDayIfDue(localData, p, constant.AF_PLAY_DAY);
    EXPECT_EQ(localData.GetStringData(kAFPlayDayKey), "kept");
}

}  // namespace
}  // namespace slidefall
