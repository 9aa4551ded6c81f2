/*
 * Checks the game-over dialog that lists five achievement rows under the score. The fixture sets
 * up a finished game in layout "2", and a test fills the percent tables or turns achievements off
 * before ButtonTime opens the dialog and measures the wait for the play-again button. That wait is
 * how the tests tell the dialog's paths apart: about 1.1 s with plain rows, 1.6 s with highlighted
 * ones and 0.51 s with no rows.
 */
#include "ui/GameOverDialogA.h"

#include "DialogFixture.h"
#include "models/Achievement.h"
#include "ui/DialogButton.h"

#include <map>
#include <optional>
#include <string>

namespace slidefall {
namespace {

class GameOverDialogATest : public DialogFixture {
protected:
    // The five counters differ from one another, so a row that read the wrong one would show a
    // wrong number.
    GameOverDialogATest() : DialogFixture("2") {
        context.achievement = &achievement;
        constant.AchievementSwitch = true;
        GameStatus& status = constant.GameStatusData;
        status.RemoveNumber = 12;
        status.RemoveFrozen = 3;
        status.ComboNumber = 4;
        status.StepScore = 6;
        status.clearTypeC = 2;
        player.SetBestScore(1000000);
        player.SetCurScore(100);  // one star: the stars end after 0.01 s
    }
    // Seconds from the dialog's start until its play-again button shows.
    double ButtonTime() {
        // The dialog reads the scores, switch and tables set so far, so a test changes them before
        // this call. One step lets the dialog start, and the wait is measured from there.
        Node* dialog = Open(GameOverDialogA::kName);
        EXPECT_NE(dialog, nullptr);
        Steps(1);
        return SecondsUntil([&] { return dialog->Find("btnAgain")->ActiveSelf(); });
    }

    // The tables by name; a name not here is missing.
    std::map<std::string, std::string> tables;
    // The lookup reads the tables at the time of the call, which lets a test fill them after the
    // fixture is built. This member must stay declared before achievement, which is constructed
    // from it.
    JsonParse parse{[this](std::string_view name) -> std::optional<std::string> {
                        const auto found = tables.find(std::string(name));
                        if (found == tables.end()) return std::nullopt;
                        return found->second;
                    },
                    [](std::string_view) {}};
    Achievement achievement{parse};
};

TEST_F(GameOverDialogATest, WithoutAHighlightThePlayAgainButtonWaitsForTheBoardsStep) {
    // The tolerance is two and a half frames at 60 per second, about 0.042 s.
    EXPECT_NEAR(ButtonTime(), 1.1, 2.5 / 60.0);
    Node* dialog = dialogs.ShownDialog(GameOverDialogA::kName);
    Node* group = dialog->Find("achievementGroup");
    ASSERT_EQ(group->ChildCount(), 5u);
    const char* titles[] = {"LINES CLEARED", "FROZEN CLEARED", "COMBO TIMES", "KEEP SCORING",
                            "SKILLFUL MOVES"};
    const char* numbers[] = {"12", "3", "4", "6", "2"};
    for (std::size_t i = 0; i < 5; ++i) {
        Node& row = *group->Child(i);
        EXPECT_EQ(Text(row, "title"), titles[i]);
        EXPECT_EQ(Text(row, "num"), numbers[i]);
        EXPECT_FLOAT_EQ(row.Position().x, 0.0f);
        EXPECT_FALSE(row.FindChild("percent")->ActiveSelf());
        // The separating line is hidden on the first row and shown on the other four.
        EXPECT_EQ(row.FindChild("line")->ActiveSelf(), i != 0);
    }
    EXPECT_EQ(Text(*dialog, "curScore"), "100");
    EXPECT_EQ(log.Count("ClearBlocksData"), 1u);
}

TEST_F(GameOverDialogATest, TheFiveRowsRateTheGamesRecordAndEachRatedRowIsHighlighted) {
    tables = {
        {"data_achievement_removeNumber",
         R"({"data":[{"remove_num":0,"percent":5},{"remove_num":10,"percent":40}]})"},
        {"data_achievement_iceNumber", R"({"data":[{"ice_num":2,"percent":30}]})"},
        {"data_achievement_comboNumber", R"({"data":[{"combo_num":1,"percent":55}]})"},
        // Above the game's run of 6: that row keeps no percent.
        {"data_achievement_stepScore", R"({"data":[{"step_score_num":7,"percent":50}]})"},
        {"data_achievement_skillMoves", R"({"data":[{"skill_num":2,"percent":65}]})"},
    };
    EXPECT_NEAR(ButtonTime(), 1.6, 2.5 / 60.0);
    Node& group = *dialogs.ShownDialog(GameOverDialogA::kName)->Find("achievementGroup");
    ASSERT_EQ(group.ChildCount(), 5u);
    // A row takes the percent of the threshold the game has reached: 12 lines pass both 0 and 10
    // and give 40, not 5. Reaching a threshold exactly is enough, as 2 skilful moves give 65. The
    // run of 6 falls short of 7 and stays at 0.
    const char* percents[] = {"40", "30", "55", "0", "65"};
    const float height = group.Child(0)->Size().y;
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Node& row = *group.Child(i);
        // Rows hang down from the group's top, placed by their centres: with a height of 100 they
        // stand at -50, -150 and so on to -450.
        EXPECT_FLOAT_EQ(row.Position().y, -0.5f * height - height * static_cast<float>(i));
        EXPECT_EQ(Text(row, "percent"), percents[i]);
        const bool rated = i != 3;
        EXPECT_EQ(row.FindChild("percent")->ActiveSelf(), rated);
        EXPECT_EQ(row.FindChild("achievementEff(Clone)") != nullptr, rated);
    }
}

TEST_F(GameOverDialogATest, WithAchievementsOffTheButtonFollowsTheStarsAlone) {
    constant.AchievementSwitch = false;
    // One star ends at 0.01 s and the button follows half a second later, which makes 0.51 s.
    EXPECT_NEAR(ButtonTime(), 0.51, 2.5 / 60.0);
    EXPECT_EQ(dialogs.ShownDialog(GameOverDialogA::kName)->Find("achievementGroup")->ChildCount(),
              0u);
}

TEST_F(GameOverDialogATest, PlayAgainRestartsAndResumesTheMusic) {
    // Called for its waiting, not its result: the button has to be showing before it is clicked.
    ButtonTime();
    dialogs.ShownDialog(GameOverDialogA::kName)
        ->Find("btnAgain")
        ->GetComponent<DialogButton>()
        ->Click();
    EXPECT_FALSE(dialogs.IsExistDialog(GameOverDialogA::kName));
    EXPECT_EQ(log.Count("RestartGame", {false}), 1u);
    EXPECT_EQ(log.Count("ResumeBgm"), 1u);
    EXPECT_EQ(log.Count("PlaySound", {"sound_ButtonDown", 0}), 1u);
}

}  // namespace
}  // namespace slidefall
