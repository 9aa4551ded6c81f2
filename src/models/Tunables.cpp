/*
 * Turns NAME=VALUE text into typed writes to the fields of a Constant. A table pairs each name
 * with a pointer to its member, and the type of that pointer selects how the value is parsed and
 * bounded. Text is first split into settings, then each setting is tried on a throwaway Constant,
 * and only ApplyTunables or SetTunable touches the caller's object. Errors travel as strings
 * throughout, with an empty string meaning success.
 */
#include "models/Tunables.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "models/Constant.h"

namespace slidefall {

namespace {

using Field = std::variant<bool Constant::*, std::int32_t Constant::*, float Constant::*,
                           std::string Constant::*>;

// One row of the table. The member type held in the variant picks the branch taken in Set, so a
// new row of a type already listed needs no parsing code of its own, only a case in Largest if it
// has a special limit.
struct Tunable {
    std::string_view name;
    Field field;
};

// The screen's and the layout's fields are set by scene set-up and are not listed; nor are the
// records (statistics, analytics flags).
const Tunable kTunables[] = {
    {"SpecialRainbowSwitch", &Constant::SpecialRainbowSwitch},
    {"BlockSpecialRate", &Constant::BlockSpecialRate},
    {"BlockSpecialHangCountMin", &Constant::BlockSpecialHangCountMin},
    {"BlockSpecialHangCountMax", &Constant::BlockSpecialHangCountMax},
    {"SpecialBronzeSwitch", &Constant::SpecialBronzeSwitch},
    {"SpecialBronzeRandom", &Constant::SpecialBronzeRandom},
    {"SpecialGoldSwitch", &Constant::SpecialGoldSwitch},
    {"SpecialGoldRandom", &Constant::SpecialGoldRandom},
    {"SpecialGoldEffWeight", &Constant::SpecialGoldEffWeight},
    {"SpecialGoldEffNoNewBlocksTime", &Constant::SpecialGoldEffNoNewBlocksTime},
    {"SpecialGoldCountDownSwitch", &Constant::SpecialGoldCountDownSwitch},
    {"SpecialGoldCountDownNum", &Constant::SpecialGoldCountDownNum},
    {"StoneSwitch", &Constant::StoneSwitch},
    {"StoneScoreTimes", &Constant::StoneScoreTimes},
    {"StoneScoreGenerate", &Constant::StoneScoreGenerate},
    {"StoneGenerateHang", &Constant::StoneGenerateHang},
    {"StoneMaxCount", &Constant::StoneMaxCount},
    {"IceBlockSwitch", &Constant::IceBlockSwitch},
    {"DifficultyLevel", &Constant::DifficultyLevel},
    {"B421Switch", &Constant::B421Switch},
    {"B421NotAddBlockStep", &Constant::B421NotAddBlockStep},
    {"B43221Switch", &Constant::B43221Switch},
    {"B43221NotAddBlockStep", &Constant::B43221NotAddBlockStep},
    {"B43221RemoveSlideNumber", &Constant::B43221RemoveSlideNumber},
    {"B43221BlockPro", &Constant::B43221BlockPro},
    {"SecondChanceEnabled", &Constant::SecondChanceEnabled},
    {"SecondChanceScore", &Constant::SecondChanceScore},
    {"SecondChanceHangStart", &Constant::SecondChanceHangStart},
    {"SecondChanceHangNum", &Constant::SecondChanceHangNum},
    {"SecondChanceClearEffTime", &Constant::SecondChanceClearEffTime},
    {"PropSwitch", &Constant::PropSwitch},
    {"UpAnimTime", &Constant::UpAnimTime},
    {"DownAnimTime", &Constant::DownAnimTime},
    {"BlockRemoveTime", &Constant::BlockRemoveTime},
    {"SpecialClearTime", &Constant::SpecialClearTime},
    {"SpecialGoldClearTime", &Constant::SpecialGoldClearTime},
    {"SpecialGoldClearIntervalTime", &Constant::SpecialGoldClearIntervalTime},
    {"SpecialEdgeClearTime", &Constant::SpecialEdgeClearTime},
    {"ClearWaitTime", &Constant::ClearWaitTime},
    {"IceTime", &Constant::IceTime},
    {"ScoreUpdateDelayTime", &Constant::ScoreUpdateDelayTime},
    {"ScoreEffDelayTime", &Constant::ScoreEffDelayTime},
    {"ClearEffDelayTime", &Constant::ClearEffDelayTime},
    {"ClearTipTimeMax", &Constant::ClearTipTimeMax},
    {"GuideOneBlockTime", &Constant::GuideOneBlockTime},
    {"GuideEdgeWaitTime", &Constant::GuideEdgeWaitTime},
    {"DownEndWaitTime", &Constant::DownEndWaitTime},
    {"UpEndWaitTime", &Constant::UpEndWaitTime},
    {"LevelProgressVersion", &Constant::LevelProgressVersion},
    {"GuideVersion", &Constant::GuideVersion},
    {"LevelToStageSwitch", &Constant::LevelToStageSwitch},
    {"LevelText", &Constant::LevelText},
    {"LevelUpText", &Constant::LevelUpText},
    {"LevelUpOtherEffSwitch", &Constant::LevelUpOtherEffSwitch},
    {"AchievementSwitch", &Constant::AchievementSwitch},
    {"VibratorSwitch", &Constant::VibratorSwitch},
    {"VibratorTime", &Constant::VibratorTime},
    {"VibratorAmplitude", &Constant::VibratorAmplitude},
    {"ScoreToStar", &Constant::ScoreToStar},
    {"AF_PLAY_DAY", &Constant::AF_PLAY_DAY},
    {"AF_PLAY_ROUND", &Constant::AF_PLAY_ROUND},
    {"AF_ROUND_OVER_SCORE", &Constant::AF_ROUND_OVER_SCORE},
};

// The row of the second chance and the gold countdown's two digits bound these.
std::int32_t Largest(std::string_view name) {
    if (name == "SecondChanceHangStart") return 9;
    if (name == "SecondChanceHangNum") return 10;
    if (name == "SpecialGoldCountDownNum") return 99;
    // No tighter limit applies here, and the integer parse already refuses anything larger:
    // 2147483647 passes, while 2147483648 fails as out of range.
    return INT32_MAX;
}

bool ParseNumber(std::string_view text, std::int32_t& out) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it can't use, so the whole text counts as a number
    // only if it stopped at the end. "12" passes; "12a" stops at the 'a' and fails, and "+12"
    // fails at once because a plus sign is not accepted.
    const auto [rest, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && rest == end;
}

// strtof, not from_chars: the browser build's library has no floating-point from_chars.
bool ParseNumber(std::string_view text, float& out) {
    // Only plain decimals, as from_chars reads them: no sign, hex, space or "inf" in front.
    if (text.empty() || text.find_first_of("xX") != std::string_view::npos) return false;
    // A leading minus gets through to strtof, so "-1" parses as a number here and is turned down
    // later by the range test in Set.
    if (std::isdigit(static_cast<unsigned char>(text.front())) == 0 && text.front() != '-' &&
        text.front() != '.') {
        return false;
    }
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* rest = nullptr;
    // strtof reports overflow only through errno and does not clear it on success, so an old error
    // would otherwise make a good number look bad.
    errno = 0;
    out = std::strtof(copy.c_str(), &rest);
    return errno == 0 && rest == copy.c_str() + copy.size();
}

// Returns an empty string once the field is written, or a message with the field untouched.
// Numbers are parsed into a local first, so a failed parse or range test never reaches the
// Constant.
std::string Set(Constant& constant, const Tunable& tunable, std::string_view value) {
    const std::string name(tunable.name);
    const std::string quoted = "'" + std::string(value) + "'";
    // get_if gives a pointer to the stored member pointer, or null for another type. Hence the two
    // stars in the writes below: one reads the member pointer, the other applies it to the object.
    if (const auto* flag = std::get_if<bool Constant::*>(&tunable.field)) {
        if (value == "1" || value == "true") {
            constant.** flag = true;
        } else if (value == "0" || value == "false") {
            constant.** flag = false;
        } else {
            return name + " is a switch: 1, 0, true or false, not " + quoted;
        }
    } else if (const auto* whole = std::get_if<std::int32_t Constant::*>(&tunable.field)) {
        std::int32_t number = 0;
        const std::int32_t largest = Largest(tunable.name);
        if (!ParseNumber(value, number) || number < 0 || number > largest) {
            return name + " needs a whole number from 0 to " + std::to_string(largest) + ", not " +
                   quoted;
        }
        constant.** whole = number;
    } else if (const auto* real = std::get_if<float Constant::*>(&tunable.field)) {
        float number = 0.0f;
        // The comparison is negated so that NaN fails too: "-nan" can get past the parser, and NaN
        // >= 0 is false. Values above 1000000 are refused as well.
        if (!ParseNumber(value, number) || !(number >= 0.0f) || number > 1e6f) {
            return name + " needs a number of seconds of 0 or more, not " + quoted;
        }
        constant.** real = number;
    } else {
        // Text fields take any value, even an empty one.
        constant.*std::get<std::string Constant::*>(tunable.field) = std::string(value);
    }
    return {};
}

// Returns a view into the same characters, so it lives no longer than the text passed in.
// Stripping '\r' lets files with Windows line endings work; text of blanks alone gives an empty
// view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string_view> TunableNames() {
    std::vector<std::string_view> names;
    // The views point at the string literals of the table, so they outlast the returned vector.
    for (const Tunable& tunable : kTunables) names.push_back(tunable.name);
    return names;
}

std::string SetTunable(Constant& constant, std::string_view name, std::string_view value) {
    // Names are compared exactly, including upper and lower case.
    const auto found = std::find_if(std::begin(kTunables), std::end(kTunables),
                                    [name](const Tunable& t) { return t.name == name; });
    if (found == std::end(kTunables)) return "no tunable is called '" + std::string(name) + "'";
    return Set(constant, *found, value);
}

std::string ParseTunableSetting(std::string_view text, TunableSetting& setting) {
    // The split is at the first '=', so a value may contain more of them: "LevelText = a=b" gives
    // the name "LevelText" and the value "a=b".
    const auto equals = text.find('=');
    const std::string_view name =
        equals == std::string_view::npos ? "" : Trim(text.substr(0, equals));
    // A missing '=' and a blank name both end up here, before the setting is changed.
    if (name.empty()) return "a setting is NAME=VALUE, not '" + std::string(text) + "'";
    setting.name = std::string(name);
    // An empty value is accepted at this stage; whether it suits the tunable is settled when it is
    // set.
    setting.value = std::string(Trim(text.substr(equals + 1)));
    return {};
}

std::string ParseTunablesText(std::string_view text, std::vector<TunableSetting>& settings) {
    // Settings collect here and reach the caller's list only after the last line has passed, which
    // keeps a bad file from being half added.
    std::vector<TunableSetting> read;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // The last line may lack a newline; the rest then becomes empty and ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        TunableSetting setting;
        std::string error = ParseTunableSetting(line, setting);
        // Each line is checked alone, so a repeated name is no error and both entries are kept in
        // order.
        if (error.empty()) error = CheckTunables({setting});
        if (!error.empty()) return "line " + std::to_string(lineNumber) + ": " + error;
        read.push_back(std::move(setting));
    }
    settings.insert(settings.end(), read.begin(), read.end());
    return {};
}

std::string CheckTunables(const std::vector<TunableSetting>& settings) {
    // Trying the settings on a scratch object applies the same rules as the real write, without
    // changing the live values.
    Constant scratch;
    for (const TunableSetting& setting : settings) {
        if (std::string error = SetTunable(scratch, setting.name, setting.value); !error.empty()) {
            return error;
        }
    }
    return {};
}

void ApplyTunables(Constant& constant, const std::vector<TunableSetting>& settings) {
    for (const TunableSetting& setting : settings)
        SetTunable(constant, setting.name, setting.value);
}

}  // namespace slidefall
