/*
 * Runs the end-of-game dialog from set-up to restart. Awake looks up the labels and templates;
 * Start then fills in the scores and launches two timed chains, the stars and the achievement
 * rows. The chains share no data except two flags: the stars end by setting _starEffEnd, the rows
 * by setting _aEnd, and both then call ShowPlayAgainBtn, so the later of the two reveals the
 * button. Where the templates of a chain are missing, its flag is set at once so that the other is
 * not held up. A click on the button destroys the dialog and restarts the game.
 */
#include "ui/GameOverDialogA.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/AnimationPlayer.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/ManagerAudio.h"
#include "manager/ManagerDialog.h"
#include "models/Achievement.h"
#include "models/AchievementMilestones.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/SceneLayout.h"
#include "models/Tools.h"
#include "services/NumChange.h"
#include "store/ManagerLocalData.h"
#include "ui/DialogButton.h"
#include "ui/DialogContext.h"
#include "ui/GameOverDogGroup.h"

namespace slidefall {

namespace {

void SetChildText(Node& row, const char* child, const std::string& text) {
    if (Label* label = row.FindComponent<Label>(child)) label->SetText(text);
}

}  // namespace

void GameOverDialogA::Awake() {
    // A layout may leave out any of these children: a failed lookup leaves null, and the later
    // code tests each pointer before using it.
    Node& node = GetNode();
    curScore = node.FindComponent<Label>("curScore");
    bestScore = node.FindComponent<Label>("bestScore");
    newBestScore = node.FindComponent<Label>("newBestScore");
    achievementGroup = node.Find("achievementGroup");
    achievementBoard = node.Find("templates/achievementBoard");
    achievementEff = node.Find("templates/achievementEff");
    btnAgain = node.Find("btnAgain");
    groupObj = node.Find("groupObj");
    dogGroup = node.Find("templates/dogGroup");
    if (btnAgain != nullptr) {
        if (auto* button = btnAgain->GetComponent<DialogButton>()) {
            // The string has to match the one OnBtnClk compares with, or a click would only play
            // the sound.
            button->SetOnClick([this] { OnBtnClk("again"); });
        }
    }
}

// The dialog is passed as the owner of the delay, because the actions capture a raw this and must
// not run once the dialog has gone.
void GameOverDialogA::After(double seconds, std::function<void()> action) {
    GetScene().Delays().After(*this, seconds, std::move(action));
}

void GameOverDialogA::Count(Label& label, std::int64_t to) {
    NumChange(GetScene(), context_->constant, label, to, 1.0f,
              [this] { context_->audio.PlaySound("numChange", 0); }, false, {});
}

void GameOverDialogA::Start() {
    DialogContext& context = *context_;
    // Both values are read before clearBlocksData runs below, so they describe the game that has
    // just ended.
    const std::int32_t score = context.player.GetCurScore();
    const bool newBest = context.player.IsNewBestStatus();
    if (btnAgain != nullptr) btnAgain->SetActive(false);
    if (dogGroup != nullptr && groupObj != nullptr) {
        Node& stars = GetScene().Instantiate(*dogGroup, groupObj);
        stars.SetActive(true);
        stars.SetPosition(0.0f, 550.0f);
        stars.SetScale(2.0f);
        if (auto* group = stars.GetComponent<GameOverDogGroup>()) {
            group->SetText(newBest ? "newBest" : "normal");
            // Set before ShowStarEff, whose timer runs this action. With three stars it comes
            // after 0.61 s, and the further 0.5 s here puts _starEffEnd at about 1.11 s.
            group->SetEndCallback([this] {
                After(0.5, [this] {
                    _starEffEnd = true;
                    ShowPlayAgainBtn();
                });
            });
            group->ShowStarEff(context.player.ScoreToStar(score));
        }
    } else {
        _starEffEnd = true;
    }

    context.audio.PauseBgm();
    // The callback is optional, and calling an empty std::function would throw.
    if (context.clearBlocksData) context.clearBlocksData();

    // The templates themselves are parked two screen heights up; only their clones, which get
    // positions of their own, are meant to be seen.
    const float outOfSight = 2.0f * context.constant.ScreenHeight;
    if (achievementBoard != nullptr) achievementBoard->SetPosition(0.0f, outOfSight);
    if (achievementEff != nullptr) achievementEff->SetPosition(0.0f, outOfSight);

    if (curScore != nullptr) curScore->SetText("0");
    if (newBestScore != nullptr) newBestScore->SetText("0");
    if (bestScore != nullptr) {
        bestScore->SetText(std::to_string(context.player.GetBestScore()));
        Node* flag = bestScore->GetNode().FindChild("flag");
        if (flag != nullptr && context.constant.Layout.bestFlagBesideScore) {
            // The flag's place depends on the number of characters, so the text must be set first.
            // A score of "12345" gives -20 * 5 - 30 = -130, and each further digit moves the flag
            // 20 to the left.
            flag->SetPosition(-20.0f * static_cast<float>(bestScore->Text().size()) - 30.0f, -2.0f);
        }
    }

    // Exactly one of the two score labels is shown, chosen by newBest.
    if (curScore != nullptr) curScore->GetNode().SetActive(!newBest);
    if (newBestScore != nullptr) newBestScore->GetNode().SetActive(newBest);
    if (newBest) {
        context.audio.PlaySound("newRecord", 0);
        if (newBestScore != nullptr) Count(*newBestScore, score);
        if (bestScore != nullptr) Count(*bestScore, context.player.GetBestScore());
    } else if (curScore != nullptr) {
        Count(*curScore, score);
    }

    context.localData.SaveData();
    if (context.constant.AchievementSwitch && context.achievement != nullptr) {
        CreateAchievementBoard();
    } else {
        // Without a board nothing else would ever let the button show.
        _aEnd = true;
        ShowPlayAgainBtn();
    }

    if (bestScore != nullptr) bestScore->GetNode().SetActive(false);
    if (curScore != nullptr) curScore->GetNode().SetPosition(0.0f, 100.0f);
    if (newBestScore != nullptr) newBestScore->GetNode().SetPosition(0.0f, 100.0f);
}

// Needs context_->achievement to be set, which Start checks before calling. Every way through ends
// in _aEnd and ShowPlayAgainBtn, either at once or by timer.
void GameOverDialogA::CreateAchievementBoard() {
    Achievement& achievement = *context_->achievement;
    achievement.LoadData();
    if (achievementGroup == nullptr || achievementBoard == nullptr) {
        _aEnd = true;
        ShowPlayAgainBtn();
        return;
    }
    const GameStatus& status = context_->constant.GameStatusData;
    struct Row {
        const char* title;
        std::int32_t number;
        std::int32_t percent;
    };
    // The order here is the order on screen from top to bottom, and the index also links created
    // and percents further down.
    const std::array<Row, 5> rows{{
        {kLinesClearedTitle, status.RemoveNumber,
         achievement.GetPercentByRemoveNumber(status.RemoveNumber)},
        {kFrozenClearedTitle, status.RemoveFrozen,
         achievement.GetPercentByIceNumber(status.RemoveFrozen)},
        {kComboTimesTitle, status.ComboNumber,
         achievement.GetPercentByComboNumber(status.ComboNumber)},
        {kKeepScoringTitle, status.StepScore, achievement.GetPercentByStepScore(status.StepScore)},
        {kSkillfulMovesTitle, status.clearTypeC,
         achievement.GetPercentBySkillMovesNumber(status.clearTypeC)},
    }};
    Scene& scene = GetScene();
    TweenManager& tweens = scene.Tweens();
    const float height = achievementBoard->Size().y;
    std::array<Node*, 5> created{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        Node& board = scene.Instantiate(*achievementBoard, achievementGroup);
        created[i] = &board;
        board.SetActive(true);
        board.SetScale(1.0f);
        // Each row starts one screen width to the left and is stacked downwards by its index. With
        // a height of 100 the five rows sit at -50, -150, -250, -350 and -450.
        board.SetPosition(-context_->constant.ScreenWidth,
                          -0.5f * height - height * static_cast<float>(i));
        SetChildText(board, "title", row.title);
        SetChildText(board, "num", std::to_string(row.number));
        SetChildText(board, "percent", std::to_string(row.percent));
        // Stays hidden until the highlight below, which shows it only for rows with a percentage
        // above zero.
        if (Node* percent = board.FindChild("percent")) percent->SetActive(false);
        if (i == 0) {
            if (Node* line = board.FindChild("line")) line->SetActive(false);
        }
        Label* num = board.FindComponent<Label>("num");
        const std::int32_t number = row.number;
        // Row i starts 0.1 * i seconds late. The completion runs after this method has returned,
        // so the number is copied out of the local rows array; tweens is itself a reference to the
        // scene's manager and stays valid.
        tweens.MoveX(board, 0.0f, 0.3f)
            .SetDelay(0.1f * static_cast<float>(i))
            .SetEase(Ease::OutCirc)
            .OnComplete([&tweens, num, number] {
                if (num == nullptr) return;
                tweens
                    .Number(0.0, number, 0.2f,
                            [num](double value) {
                                num->SetText(
                                    std::to_string(Tools::ChinaRound(static_cast<float>(value))));
                            })
                    .SetTarget(num->GetNode());
            });
    }
    std::array<std::int32_t, 5> percents{};
    for (std::size_t i = 0; i < rows.size(); ++i) percents[i] = rows[i].percent;
    // The last row starts at 0.4 s, slides for 0.3 s and counts for 0.2 s, ending at 0.9 s, so 1.1
    // s lets every row settle first. Longer slides or more rows need a longer wait. The arrays are
    // captured by value because the locals are gone by then.
    After(1.1, [this, created, percents] {
        bool highlighted = false;
        for (std::size_t i = 0; i < created.size(); ++i) {
            // A row rated zero or below gets no effect. Without the effect template no row does,
            // and the button is then not delayed.
            if (percents[i] <= 0 || created[i] == nullptr || achievementEff == nullptr) continue;
            Node& eff = GetScene().Instantiate(*achievementEff, created[i]);
            eff.SetScale({1.0f, 1.1f});
            eff.SetPosition(1.0f, 1.0f);
            // Over the plate, under the row's words.
            eff.SetAsFirstSibling();
            if (auto* clips = eff.GetComponent<AnimationPlayer>())
                clips->SetAnimation(0, "1", false);
            eff.SetActive(true);
            if (Node* percent = created[i]->FindChild("percent")) percent->SetActive(true);
            highlighted = true;
        }
        const auto finish = [this] {
            _aEnd = true;
            ShowPlayAgainBtn();
        };
        // With at least one highlight the effect gets 0.5 s to play, so _aEnd comes at about 1.6
        // s; otherwise it comes at 1.1 s.
        if (highlighted) {
            After(0.5, finish);
        } else {
            finish();
        }
    });
}

// Both chains call this and either may finish first. The earlier call returns here because the
// other flag is still false.
void GameOverDialogA::ShowPlayAgainBtn() {
    if (!_aEnd || !_starEffEnd || btnAgain == nullptr) return;
    btnAgain->SetActive(true);
    // Made transparent before the fade starts, so the button does not flash at full strength.
    btnAgain->SetOpacity(0.0f);
    GetScene().Tweens().Fade(*btnAgain, 1.0f, 0.5f);
}

void GameOverDialogA::OnBtnClk(const std::string& btnType) {
    // DestroyDialog takes this dialog away, so the lines after it go through this local reference
    // and touch no member.
    DialogContext& context = *context_;
    if (btnType == "again") {
        context.dialogs.DestroyDialog(kName);
        if (context.restartGame) context.restartGame(false);
        // Undoes the PauseBgm made in Start.
        context.audio.ResumeBgm();
    }
    context.audio.PlaySound("sound_ButtonDown", 0);
}

}  // namespace slidefall
