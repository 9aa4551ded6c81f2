/*
 * Runs the game-over dialog from its opening to the press on play again. Start pauses the music,
 * hides the button and picks one of two openings by the layout flag. Each shows the score in its
 * own way, and both then pass through FinishOpening, which clears the board data, counts up a new
 * best score and saves. The button returns later, after the score count in one opening and after
 * the star effect in the other. Pressing it closes the dialog, restarts the game and resumes the
 * music.
 */
#include "ui/GameOverDialog.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/AnimationPlayer.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/ManagerAudio.h"
#include "manager/ManagerDialog.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/SceneLayout.h"
#include "services/NumChange.h"
#include "store/ManagerLocalData.h"
#include "ui/DialogButton.h"
#include "ui/DialogContext.h"
#include "ui/GameOverDogGroup.h"
#include "ui/GameScreenPeers.h"

namespace slidefall {

namespace {

// A missing node or animation player is ignored, so callers need not check for either.
void PlayState(Node* node, const char* state) {
    if (node == nullptr) return;
    if (auto* player = node->GetComponent<AnimationPlayer>()) player->Play(state);
}

}  // namespace

// Each limit belongs to the smaller size: 99999 gives 220, 100000 gives 200 and 1000000 gives 170.
int GameOverDialog::ScoreFontSize(std::int64_t score) {
    if (score < 100000) return 220;
    if (score < 1000000) return 200;
    return 170;
}

// The copy constructor passes on the context but none of the part pointers, so each instance finds
// its own labels and nodes here. Parts that are not found stay null, and later code checks for
// that.
void GameOverDialog::Awake() {
    Node& node = GetNode();
    curScore = node.FindComponent<Label>("curScore");
    bestScore = node.FindComponent<Label>("best/bestScore");
    newBestScore = node.FindComponent<Label>("newBestScore");
    btnAgain = node.Find("btnAgain");
    groupObj = node.Find("groupObj");
    dogGroup = node.Find("templates/dogGroup");
    if (btnAgain != nullptr) {
        if (auto* button = btnAgain->GetComponent<DialogButton>()) {
            button->SetOnClick([this] { OnBtnClk("again"); });
        }
    }
}

// Registers the delay under this component, which the actions capture as this.
void GameOverDialog::After(double seconds, std::function<void()> action) {
    GetScene().Delays().After(*this, seconds, std::move(action));
}

void GameOverDialog::Start() {
    DialogContext& context = *context_;
    context.audio.PauseBgm();
    // Hidden until the score display is over, so the game cannot be restarted halfway through the
    // opening.
    if (btnAgain != nullptr) btnAgain->SetActive(false);
    shownBest_ = context.player.GetBestScore();
    if (bestScore != nullptr) bestScore->SetText(std::to_string(shownBest_));
    ResetBestScorePos();

    const bool newBest = context.player.IsNewBestStatus();
    if (context.constant.Layout.gameOverCharacterOpening) {
        // The layout holds two score groups. The one that does not apply is hidden, and ShowScore
        // fills the other by the same new-best test, so the two choices must agree.
        if (Node* group = GetNode().FindChild(newBest ? "group" : "groupNewBest")) {
            group->SetActive(false);
        }
        After(0.0, [this] { StartMan(); });
        // The score starts a quarter of a second after the character. ShowScore only sets its
        // count going, so FinishOpening runs while the figure is still climbing.
        After(0.25, [this, newBest] {
            ShowScore();
            FinishOpening(newBest);
        });
    } else {
        After(0.0, [this, newBest] {
            ShowScoreOtherVersions(context_->player.GetCurScore(), newBest);
            FinishOpening(newBest);
        });
    }
}

void GameOverDialog::StartMan() {
    Node* man = groupObj != nullptr ? groupObj->FindChild("man") : nullptr;
    if (man == nullptr) return;
    // Shown again only once JS_1 has been set, so a figure without an animation player or without
    // that clip stays hidden.
    man->SetActive(false);
    auto* clips = man->GetComponent<AnimationPlayer>();
    if (clips == nullptr || !clips->HasClip("JS_1")) return;
    clips->SetAnimation(0, "JS_1", false);
    man->SetActive(true);
    // JS_1 plays once and leads to JS_daiji1, which leads to the looping JS_daiji. After 8 seconds
    // JS_daiji1 plays once more and its end starts the loop again, so the character alternates for
    // as long as the dialog is open. Completions of JS_daiji match neither name and change
    // nothing.
    clips->AddCompleteListener([this, clips](const std::string& name) {
        if (name == "JS_1") {
            clips->SetAnimation(0, "JS_daiji1", false);
        } else if (name == "JS_daiji1") {
            clips->SetAnimation(0, "JS_daiji", true);
            After(8.0, [clips] { clips->SetAnimation(0, "JS_daiji1", false); });
        }
    });
}

void GameOverDialog::ShowScore() {
    const std::int32_t score = context_->player.GetCurScore();
    const bool newBest = context_->player.IsNewBestStatus();
    if (newBest && btnAgain != nullptr) btnAgain->SetPosition(0.0f, -560.0f);

    Node* scoreBlack = GetNode().Find(newBest ? "groupNewBest/title_score/scoreBlack"
                                              : "group/title_score/scoreBlack");
    scoreLabels_.clear();
    if (scoreBlack != nullptr) {
        // The same figure is drawn by up to three labels, the node and two of its children, so all
        // of them must get the same size and text. Missing ones are skipped.
        for (Node* node :
             {scoreBlack, scoreBlack->FindChild("scoreWhite"), scoreBlack->FindChild("score")}) {
            if (node == nullptr) continue;
            if (auto* label = node->GetComponent<Label>()) scoreLabels_.push_back(label);
        }
    }
    // Sized for the final score, not for the 0 shown first, so the digits keep one size during the
    // count.
    const int fontSize = ScoreFontSize(score);
    for (Label* label : scoreLabels_) {
        label->SetFontSize(fontSize);
        label->SetText("0");
    }

    // With nothing to count, the labels stay at 0 and the button appears at once.
    if (score <= 0) {
        ShowPlayAgain();
        return;
    }
    // A new best holds back both the animation and the count by 0.7 seconds.
    const float lead = newBest ? 0.7f : 0.0f;
    After(lead, [this] { PlayState(&GetNode(), "GameOverScore"); });
    Scene& scene = GetScene();
    TweenManager& tweens = scene.Tweens();
    Node* target = scoreBlack != nullptr ? scoreBlack : &GetNode();
    tweens
        .Number(0.0, static_cast<double>(score), 1.0f,
                [this](double value) {
                    // The cast drops the fraction: for a score of 250 the linear count shows 125
                    // after half a second and 250 at the end of the second.
                    const std::string text = std::to_string(static_cast<std::int64_t>(value));
                    for (Label* label : scoreLabels_) label->SetText(text);
                    context_->audio.PlaySound("numChange", 0);
                })
        .SetEase(Ease::Linear)
        .SetDelay(lead)
        .SetUnscaled()
        .SetTarget(*target)
        .OnComplete([this, &tweens, target, score, newBest] {
            // The tiny scale tween mainly serves as a pause of about 0.31 seconds between the end
            // of the count and the stars and button. With a new best the button thus comes about
            // 0.7 + 1.0 + 0.31 = 2.01 seconds after ShowScore.
            tweens.Scale(*target, 1.0f, 0.01f).SetDelay(0.3f).OnComplete([this, score, newBest] {
                if (newBest) {
                    // 9999 still gets xing_3; 10000 is the first score to get xing_5.
                    const char* stars = score > 9999 ? "groupNewBest/title_score/xing_5"
                                                     : "groupNewBest/title_score/xing_3";
                    if (Node* row = GetNode().Find(stars)) row->SetActive(true);
                }
                ShowPlayAgain();
            });
        });
}

void GameOverDialog::ShowScoreOtherVersions(std::int32_t score, bool newBest) {
    if (dogGroup != nullptr && groupObj != nullptr) {
        Node& stars = GetScene().Instantiate(*dogGroup, groupObj);
        stars.SetActive(true);
        stars.SetPosition(0.0f, 300.0f);
        stars.SetScale(2.0f);
        if (auto* group = stars.GetComponent<GameOverDogGroup>()) {
            group->SetText(newBest ? "newBest" : "normal");
            // Set before ShowStarEff starts the effect, so the callback is in place when it ends.
            // The button then waits half a second and fades in from zero opacity over another
            // half.
            group->SetEndCallback([this] {
                After(0.5, [this] {
                    if (btnAgain == nullptr) return;
                    btnAgain->SetActive(true);
                    btnAgain->SetOpacity(0.0f);
                    GetScene().Tweens().Fade(*btnAgain, 1.0f, 0.5f);
                });
            });
            group->ShowStarEff(context_->player.ScoreToStar(score));
        }
    }
    if (curScore == nullptr || newBestScore == nullptr) return;
    curScore->SetText("0");
    newBestScore->SetText("0");
    // Just one of the two labels is visible, and the same flag picks the one that counts.
    curScore->GetNode().SetActive(!newBest);
    newBestScore->GetNode().SetActive(newBest);
    Label& counting = newBest ? *newBestScore : *curScore;
    NumChange(GetScene(), context_->constant, counting, score, 1.0f,
              [this] { context_->audio.PlaySound("numChange", 0); }, false, {});
}

void GameOverDialog::ShowPlayAgain() {
    if (btnAgain == nullptr) return;
    btnAgain->SetActive(true);
    PlayState(btnAgain, "btnPlayAgain");
    // Replaces the entrance animation with the breathing one after 2.25 seconds.
    After(2.25, [this] { PlayState(btnAgain, "btnPlayAgainBreath"); });
}

void GameOverDialog::FinishOpening(bool newBest) {
    DialogContext& context = *context_;
    // Clearing comes before SaveData at the end, so that save is made with the board already
    // cleared. The callback is optional.
    if (context.clearBlocksData) context.clearBlocksData();
    if (newBest && bestScore != nullptr) {
        context.audio.PlaySound("newRecord", 0);
        NumChange(GetScene(), context.constant, *bestScore, context.player.GetBestScore(), 1.0f,
                  [this] {
                      context_->audio.PlaySound("numChange", 0);
                      // The group's offset depends on the number of characters, so it is set again
                      // as the count changes the text.
                      ResetBestScorePos();
                  },
                  false, {});
    }
    ResetBestScorePos();
    context.localData.SaveData();
}

void GameOverDialog::ResetBestScorePos() {
    if (!context_->constant.Layout.gameOverCharacterOpening || bestScore == nullptr) return;
    Node* parent = bestScore->GetNode().Parent();
    if (parent == nullptr) return;
    // A best score of 12345 has five characters and puts the group at x = -125. The position is
    // absolute, so repeated calls do not add up.
    parent->SetX(-25.0f * static_cast<float>(bestScore->Text().size()));
}

void GameOverDialog::OnBtnClk(const std::string& btnType) {
    DialogContext& context = *context_;
    context.audio.PlaySound("sound_ButtonDown", 0);
    if (btnType == "again") {
        context.ads.CallAds("cp", nullptr);
        context.dialogs.DestroyDialog(kName);
        // From the destroy on, the work goes through the local context reference and not through
        // this dialog's members. Music resumes here to match the pause in Start.
        if (context.restartGame) context.restartGame(false);
        context.audio.ResumeBgm();
    }
    context.audio.PlaySound("sound_ButtonDown", 0);
}

}  // namespace slidefall
