/*
 * Keeps the player's state in memory over a key-value store: InitData reads it in, and the setters
 * change a field and then write it under its key. The login and tutorial records are also loaded
 * on demand, so their methods work before InitData has run. CompleteGuide counts tutorial steps,
 * while GuideEnd can close the tutorial only after GetGuideStepData has built the step table.
 * Login times are written in the form CurrentTimeMs makes and read back by IsToday, so the two
 * must treat the clock offsets alike.
 */
#include "models/Player.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "models/Constant.h"
#include "models/GameStatus.h"
#include "models/RecordJson.h"
#include "store/ManagerLocalData.h"

namespace slidefall {
namespace {

// Key names in the store; after a rename, values saved under the old name are no longer found.
constexpr const char* kScoreCurKey = "SCORE_CUR";
constexpr const char* kScoreBestKey = "SCORE_BEST";
constexpr const char* kNewBestStatusKey = "NEW_BEST_STATUS";
constexpr const char* kTotalRoundKey = "TOTAL_ROUND";
constexpr const char* kTotalScoreKey = "TOTAL_SCORE";
constexpr const char* kSecondChanceUsedKey = "SECONDCHANCE_USED";
constexpr const char* kIceTipKey = "ICE_TIP_GUIDE";
constexpr const char* kStoneTipKey = "STONE_TIP_GUIDE";
constexpr const char* kAdRevenueKey = "ADREVENUE";
constexpr const char* kLoginKey = "LOGIN";
constexpr const char* kGuideKey = "GUIDE";
constexpr const char* kGoldKey = "GOLD";
constexpr const char* kPropDataKey = "PROP_DATA";

constexpr std::int64_t kDayMs = 86'400'000;

// Day count of a local-clock millisecond value, rounding down for times before 1970.
std::int64_t DayIndex(std::int64_t localMs) {
    // Plain division rounds toward zero and would put -1 ms on day 0 with the first day of 1970;
    // here it gives -((1 + 86,399,999) / 86,400,000) = -1.
    return localMs >= 0 ? localMs / kDayMs : -((-localMs + kDayMs - 1) / kDayMs);
}

// Login records come from the store; absurd times must not overflow the arithmetic.
std::int64_t AddSaturating(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // The builtin answers true on overflow. A sum overflows only when both terms have the same
    // sign, so the sign of b alone tells which limit was passed.
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
}

std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Player::Player(ManagerLocalData& localData, const Constant& constant, const Clock& clock)
    : localData_(localData), constant_(constant), clock_(clock) {}

void Player::InitData() {
    // Without a current score there is no profile yet, whatever else the store holds.
    if (localData_.HaveData(kScoreCurKey)) {
        _curScore = localData_.GetIntData(kScoreCurKey);
        _bestScore = localData_.GetIntData(kScoreBestKey);
        _newBestStatus = localData_.GetStringData(kNewBestStatusKey);
        _totalRound = localData_.GetIntData(kTotalRoundKey);
        _totalScore = localData_.GetIntData(kTotalScoreKey);
        _secondChanceUsed = localData_.GetStringData(kSecondChanceUsedKey);
        _iceTipData = localData_.GetIntData(kIceTipKey);
        _stoneTipData = localData_.GetIntData(kStoneTipKey);
    }
    _afAdRevenue = localData_.GetFloatData(kAdRevenueKey);
    _loginData = localData_.GetTableData<LoginData>(kLoginKey).value_or(LoginData{});
    _guideData = localData_.GetTableData<GuideData>(kGuideKey).value_or(GuideData{});
    // The row index itself is not stored. It is worked out from the completed steps, so a restart
    // in the middle of a step goes back to that step's first row.
    _guideDataNextHangIndex = GetGuideStepHangStartIndex(_guideData->step);
    if (constant_.PropSwitch) {
        _gold = localData_.GetIntData(kGoldKey);
        _propsData =
            localData_.GetTableData<CountTable>(kPropDataKey).value_or(CountTable{}).counts;
    }
}

std::int32_t Player::SaturateScore(std::int64_t score) {
    return ClampToInt32(score);
}

void Player::SetCurScore(std::int64_t score) {
    _curScore = SaturateScore(score);
    // The presence of this key is what InitData takes as proof of a profile, so this write also
    // decides whether the other scores and flags are loaded next time.
    localData_.SetIntData(kScoreCurKey, _curScore);
}

void Player::SetBestScore(std::int64_t score) {
    const std::int32_t best = SaturateScore(score);
    // _bestScore must already be loaded, or a lower score would replace the stored best.
    if (best <= _bestScore) return;
    _bestScore = best;
    localData_.SetIntData(kScoreBestKey, _bestScore);
}

void Player::NewBestStatus() {
    _newBestStatus = "yes";
    localData_.SetStringData(kNewBestStatusKey, _newBestStatus);
}

void Player::ResetNewBestStatus() {
    _newBestStatus = "no";
    localData_.SetStringData(kNewBestStatusKey, _newBestStatus);
}

void Player::UseSecondChance() {
    _secondChanceUsed = "yes";
    localData_.SetStringData(kSecondChanceUsedKey, _secondChanceUsed);
}

// Runs at most one update per local calendar day. A new record first gets its start time and day
// 0; its zero dayTimeStamp lies around the start of 1970, so the call goes on past the IsToday
// check and saves.
void Player::AddLoginDay() {
    CheckLoginData();
    LoginData& login = *_loginData;
    if (login.dayNum == -1) {
        login._firstDateTime = CurrentTimeMs();
        login.dayNum = 0;
    }
    if (IsToday(login.dayTimeStamp)) return;
    login.dayTimeStamp = CurrentTimeMs();
    // A clock set back before the first launch must not give -1, which means "never recorded"
    // and would restart the count.
    const std::int64_t sinceFirst = login._firstDateTime == std::numeric_limits<std::int64_t>::min()
                                        ? std::numeric_limits<std::int64_t>::max()
                                        : AddSaturating(login.dayTimeStamp, -login._firstDateTime);
    // Counts full 24-hour periods, not dates: a first launch at 23:00 and another at 01:00 the
    // next day are 7,200,000 ms apart, so dayNum stays 0 although the daily fields below are
    // reset.
    login.dayNum = ClampToInt32(std::max<std::int64_t>(0, sinceFirst / kDayMs));
    login.dayRound = 0;
    login.dayStepArr.clear();
    login.dayBestScore = 0;
    localData_.SetTableData(kLoginKey, login);
}

std::int32_t Player::GetLoginDay() {
    CheckLoginData();
    return _loginData->dayNum;
}

bool Player::IsInGuide() {
    CheckGuideData();
    return !_guideData->end;
}

std::int32_t Player::GetGuideStep() {
    CheckGuideData();
    return _guideData->step;
}

// Only counts the step; the end flag and the next row index are left alone, so the caller still
// has to ask GuideEnd whether that was the last step.
void Player::CompleteGuide() {
    CheckGuideData();
    ++_guideData->step;
    localData_.SetTableData(kGuideKey, *_guideData);
}

void Player::GuideEnd() {
    CheckGuideData();
    if (!_guideStepData) return;
    // With a table of three steps, a step count of 3 is the first to get past this line.
    if (_guideData->step < static_cast<std::int32_t>(_guideStepData->size())) return;
    _guideData->end = true;
    localData_.SetTableData(kGuideKey, *_guideData);
}

// The gaps between the results are the rows of each step: step 0 has row 0, step 1 has rows 1 and
// 2, step 2 has rows 3 to 6. A negative step also gives 100.
std::int32_t Player::GetGuideStepHangStartIndex(std::int32_t step) {
    switch (step) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return 3;
        case 3:
            return 7;
        default:
            return 100;
    }
}

std::optional<Player::GuideStep> Player::GetGuideStepData(std::int32_t step) {
    // The table is chosen once and then kept, so a later change of GuideVersion has no effect on
    // this player.
    if (!_guideStepData) {
        if (constant_.GuideVersion.empty()) {
            _guideStepData = std::vector<GuideStep>{{11, 5}, {8, 2}, {36, 27}, {12, 5}};
        } else if (constant_.GuideVersion == "new") {
            _guideStepData = std::vector<GuideStep>{{11, 5}, {0, 2}, {27, 30}};
        } else {
            return std::nullopt;
        }
    }
    // The lower bound matters as much as the upper one: a negative step would become a huge index
    // in the cast below.
    if (step < 0 || step >= static_cast<std::int32_t>(_guideStepData->size())) return std::nullopt;
    return (*_guideStepData)[static_cast<std::size_t>(step)];
}

void Player::SaveGameStatusData() {
    RewriteJson(_gameStatusJson, constant_.GameStatusData);
    localData_.SetJsonData(kGameStatusKey, _gameStatusJson);
}

void Player::SetAlreadyShowIceTip() {
    _iceTipData = 1;
    localData_.SetIntData(kIceTipKey, _iceTipData);
}

void Player::SetAlreadyStoneTip() {
    _stoneTipData = 1;
    localData_.SetIntData(kStoneTipKey, _stoneTipData);
}

// Parses the comma-separated thresholds afresh on each call, then finds the last one the score
// reaches; its position, counted from 1, is the number of stars.
std::int32_t Player::ScoreToStar(std::int64_t score) const {
    std::vector<std::int64_t> thresholds;
    const std::string_view text = constant_.ScoreToStar;
    // The <= lets an empty entry after a final comma count as an entry too; it fails to parse and
    // becomes unreachable. The loop ends because begin finally becomes size + 1.
    for (std::size_t begin = 0; begin <= text.size();) {
        std::size_t end = text.find(',', begin);
        if (end == std::string_view::npos) end = text.size();
        std::int64_t threshold = 0;
        const auto parsed = std::from_chars(text.data() + begin, text.data() + end, threshold);
        // An entry that is not a number can never be reached, and keeps the later positions.
        if (parsed.ec != std::errc() || parsed.ptr != text.data() + end) {
            threshold = std::numeric_limits<std::int64_t>::max();
        }
        thresholds.push_back(threshold);
        begin = end + 1;
    }
    // Searches from the end so that the highest star wins: with "100,200,300" a score of 250 fails
    // 300, reaches 200 at i = 2 and gives 2.
    for (std::size_t i = thresholds.size(); i > 0; --i) {
        if (score >= thresholds[i - 1]) return static_cast<std::int32_t>(i);
    }
    return 0;
}

// Leaves _guideData filled whatever the store holds, which lets callers dereference it without a
// check of their own.
void Player::CheckGuideData() {
    if (!_guideData)
        _guideData = localData_.GetTableData<GuideData>(kGuideKey).value_or(GuideData{});
}

void Player::CheckLoginData() {
    // A record without dayStepArr already reads with an empty list (see LoginData).
    if (!_loginData)
        _loginData = localData_.GetTableData<LoginData>(kLoginKey).value_or(LoginData{});
}

// Adds only the change of offset since the epoch: at 7200 s now and 3600 s then, 3,600,000 ms are
// added to the clock time.
std::int64_t Player::CurrentTimeMs() const {
    const std::int64_t now = clock_.NowMs();
    const std::int64_t offsetNow = clock_.LocalOffsetSeconds(now);
    const std::int64_t offsetAtEpoch = clock_.LocalOffsetSeconds(0);
    return now + (offsetNow - offsetAtEpoch) * 1000;
}

bool Player::IsToday(std::int64_t timeMs) const {
    const std::int64_t now = clock_.NowMs();
    const std::int64_t todayLocal = now + std::int64_t{clock_.LocalOffsetSeconds(now)} * 1000;
    // Puts back the epoch offset that CurrentTimeMs took off, so both sides are plain local time.
    // The stamp comes from the store, hence the saturating sum.
    const std::int64_t dayLocal =
        AddSaturating(std::int64_t{clock_.LocalOffsetSeconds(0)} * 1000, timeMs);
    // Compares dates, not elapsed time: 23:59 and 00:01 are two minutes apart but on different
    // days.
    return DayIndex(todayLocal) == DayIndex(dayLocal);
}

}  // namespace slidefall
