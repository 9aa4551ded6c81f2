/*
 * Checks the text route into Constant's tunables: single settings through SetTunable, the text of
 * a settings file through ParseTunablesText, and a list of settings through ApplyTunables.
 * SetTunable returns an empty string when a value takes and a message when it is refused, so the
 * tests tell the two apart by that text. Parsing fills a list of settings and touches no Constant;
 * ApplyTunables then writes such a list in order.
 */
#include "models/Tunables.h"

#include <gtest/gtest.h>

#include "models/Constant.h"

namespace slidefall {
namespace {

TEST(TunablesTest, SettingsTakeOrAreRefusedWithAMessageNamingWhatIsWrong) {
    struct Case {
        const char* name;
        const char* value;
        const char* error;  // a part of the message; empty: it takes
    };
    // Among the refused UpAnimTime values, nan, 0x1p3, a leading space and a plus sign are forms
    // strtof would accept, and it would read 1.5 from 1.5s.
    const Case cases[] = {
        {"B421Switch", "1", ""},
        {"B43221Switch", "true", ""},
        {"B421NotAddBlockStep", "5", ""},
        {"SecondChanceClearEffTime", "0.25", ""},
        {"B43221BlockPro", "3:1", ""},
        {"B421Switch", "yes", "is a switch"},
        {"B421NotAddBlockStep", "-1", "whole number from 0"},
        {"B421NotAddBlockStep", "2.5", "whole number from 0"},
        {"SpecialGoldCountDownNum", "100", "from 0 to 99"},
        {"SecondChanceHangStart", "10", "from 0 to 9"},
        {"UpAnimTime", "fast", "number of seconds"},
        {"UpAnimTime", "nan", "number of seconds"},
        {"UpAnimTime", "0x1p3", "number of seconds"},
        {"UpAnimTime", " 1", "number of seconds"},
        {"UpAnimTime", "+1", "number of seconds"},
        {"UpAnimTime", "1.5s", "number of seconds"},
        {"B421Swich", "1", "no tunable is called 'B421Swich'"},
        {"ScreenWidth", "10", "no tunable"},
    };
    for (const Case& c : cases) {
        Constant constant;
        const std::string error = SetTunable(constant, c.name, c.value);
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // Success is compared exactly, because searching for an empty text finds it at position 0
        // of whatever message came back.
        if (*c.error == '\0') {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    Constant constant;
    ASSERT_EQ(SetTunable(constant, "B421Switch", "1"), "");
    ASSERT_EQ(SetTunable(constant, "SecondChanceClearEffTime", "0.25"), "");
    ASSERT_EQ(SetTunable(constant, "B43221BlockPro", "3:1"), "");
    EXPECT_TRUE(constant.B421Switch);
    EXPECT_FLOAT_EQ(constant.SecondChanceClearEffTime, 0.25f);
    EXPECT_EQ(constant.B43221BlockPro, "3:1");
    EXPECT_EQ(SetTunable(constant, "B421NotAddBlockStep", "x").empty(), false);
    EXPECT_EQ(constant.B421NotAddBlockStep, 2) << "a refused value leaves the tunable alone";
}

TEST(TunablesTest, AFileSkipsCommentsAndNamesItsFirstBadLine) {
    std::vector<TunableSetting> settings;
    // The comment and the blank line yield no setting, and the carriage return must not end up in
    // the value.
    EXPECT_EQ(ParseTunablesText("# props on\n\nB421Switch = 1\r\nB43221Switch=1\n", settings), "");
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0].name, "B421Switch");
    EXPECT_EQ(settings[0].value, "1");

    std::vector<TunableSetting> bad;
    const std::string error = ParseTunablesText("B421Switch=1\nB421Switch\nUpAnimTime=x\n", bad);
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_TRUE(bad.empty());
    EXPECT_NE(ParseTunablesText("B421Switch=1\nUpAnimTime=x\n", bad).find("line 2"),
              std::string::npos);

    Constant constant;
    ApplyTunables(constant, {{"B421Switch", "1"}, {"B421Switch", "0"}});
    EXPECT_FALSE(constant.B421Switch) << "a later setting wins";
}

TEST(TunablesTest, EveryListedNameSetsItsTunable) {
    for (const std::string_view name : TunableNames()) {
        Constant constant;
        // A text tunable takes these words; a switch or a number refuses them and must then take
        // 1.
        const bool isText = SetTunable(constant, name, "not a number").empty();
        EXPECT_TRUE(isText || SetTunable(constant, name, "1").empty()) << name;
    }
}

}  // namespace
}  // namespace slidefall
