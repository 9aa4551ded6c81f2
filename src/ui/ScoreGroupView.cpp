/*
 * Builds and drives the display of score, best score, level and level progress. UpdateScoreUi is
 * the centre: it reads the score from the profile, decides whether the best has just been beaten,
 * switches the two panels, sets or counts the numbers, and then hands the score to UpdateLevel and
 * UpdateProgress. The progress label also serves as state, because an animated update reads its
 * starting value back from the label's text. Every change of the bar after a reset goes through
 * SetBarWidth, with CheckBarProgress applying the layout's minimum.
 */
#include "ui/ScoreGroupView.h"

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/ManagerAudio.h"
#include "models/AFData.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/SceneLayout.h"
#include "services/NumChange.h"
#include "store/ManagerLocalData.h"
#include "ui/UiBuild.h"

namespace slidefall {

namespace {

// Pads to at least two digits: level 7 gives "07", level 12 gives "12" and level 123 stays "123".
std::string LevelLabel(const std::string& prefix, std::int32_t level) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(level));
    return prefix + digits;
}

std::string Fraction(std::int64_t shown, std::int64_t total) {
    return std::to_string(shown) + "/" + std::to_string(total);
}

// The numerator of a progress label ("35/200" gives 35); 0 when it does not start with one.
std::int64_t Numerator(const std::string& text) {
    // Only digits count, so an empty text or one that starts with a minus sign gives 0.
    std::int64_t value = 0;
    bool any = false;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        any = true;
    }
    return any ? value : 0;
}

}  // namespace

// Keeps pointers to the objects that deps names, so they must outlive the view.
ScoreGroupView::ScoreGroupView(const ScoreGroupDeps& deps)
    : constant_(&deps.constant),
      player_(&deps.player),
      blocks_(&deps.blocks),
      localData_(&deps.localData),
      showNewBestEff_(deps.showNewBestEff),
      audio_(&deps.audio) {}

// The node names here form the paths that FindObjects looks up, so a rename has to be made in both
// places. The component is added last, when all its children exist.
ScoreGroupView& ScoreGroupView::Build(Scene& scene, Node* parent, const ScoreGroupDeps& deps) {
    Node& root = scene.CreateNode("ScoreGroup", parent);
    root.SetSize(1080.0f, 360.0f);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Color gold = Color::FromBytes(255, 214, 92);

    // The two score panels in one group, which the fold-out menu pushes aside.
    Node& panels = scene.CreateNode("groupScore", &root);
    panels.SetY(40.0f);
    Node& normal =
        MakeImageNode(scene, "groupNormal", &panels, "Images3/UI/score_panel", {560, 170});
    MakeLabelNode(scene, "textNormal", &normal, "0", 96, white, {540, 150});

    Node& newBest =
        MakeImageNode(scene, "groupNewBest", &panels, "Images3/UI/score_panel_best", {560, 170});
    Node& bgEff = scene.CreateNode("bgEff", &newBest);
    bgEff.SetAsFirstSibling();
    MakeImageNode(scene, "light1", &bgEff, "Images3/UI/new_best_light1", {480, 480});
    MakeImageNode(scene, "light2", &bgEff, "Images3/UI/new_best_light2", {480, 480});
    Node& textNewBest = MakeLabelNode(scene, "textNewBest", &newBest, "0", 96, white, {540, 150});
    // The sparkles hang under the number itself, so they scale along with it when it pulses.
    Node& eff =
        MakeImageNode(scene, "eff", &textNewBest, "Images3/UI/new_best_sparkles", {400, 200});
    eff.SetActive(false);
    newBest.SetActive(false);

    Node& best = scene.CreateNode("best", &root);
    best.SetPosition(-360.0f, 175.0f);
    MakeImageNode(scene, "crown", &best, "Images3/UI/best_crown", {64, 52}).SetX(-120.0f);
    Node& bestText = MakeLabelNode(scene, "textBest", &best, "0", 52, gold, {240, 70});
    bestText.SetX(30.0f);
    bestText.GetComponent<Label>()->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);

    Node& level = MakeImageNode(scene, "level", &root, "Images3/UI/level_badge", {220, 84});
    level.SetPosition(380.0f, 175.0f);
    MakeLabelNode(scene, "textLevel", &level, deps.constant.LevelText + "01", 40, white, {210, 80});

    Node& progress = scene.CreateNode("progress", &root);
    progress.SetY(-95.0f);
    Node& track = MakeImageNode(scene, "track", &progress, "Images3/UI/progress_track", {620, 44});
    Node& fill = MakeImageNode(scene, "barProgress", &track, "Images3/UI/progress_fill", {0, 40});
    // The left pivot at -310, half of the track's 620, pins the fill to the track's left end, so
    // that a larger width grows it rightwards only.
    fill.SetPivot({0.0f, 0.5f});
    fill.SetX(-310.0f);
    MakeLabelNode(scene, "textProgress", &progress, "0/0", 34, white, {600, 44});

    return root.AddComponent<ScoreGroupView>(deps);
}

void ScoreGroupView::Awake() {
    FindObjects();
}

void ScoreGroupView::FindObjects() {
    Node& node = GetNode();
    groupNormal = node.Find("groupScore/groupNormal");
    groupNewBest = node.Find("groupScore/groupNewBest");
    textNormal = node.FindComponent<Label>("groupScore/groupNormal/textNormal");
    textNewBest = node.FindComponent<Label>("groupScore/groupNewBest/textNewBest");
    textBest = node.FindComponent<Label>("best/textBest");
    textLevel = node.FindComponent<Label>("level/textLevel");
    textProgress = node.FindComponent<Label>("progress/textProgress");
    barProgress = node.Find("progress/track/barProgress");
    // The bar is left out of this check because it is optional: its users test it for null first,
    // and without it UpdateScoreUi skips the progress update.
    if (groupNormal == nullptr || groupNewBest == nullptr || textNormal == nullptr ||
        textNewBest == nullptr || textBest == nullptr || textLevel == nullptr ||
        textProgress == nullptr) {
        throw std::logic_error("the score display lacks one of its panels or labels");
    }
}

void ScoreGroupView::Start() {
    const SceneLayout& layout = constant_->Layout;
    _barProgressHeight = layout.levelBarHeight;
    // Layouts without the celebration leave the lights as built, so they show whenever the
    // new-best panel does. The others hide them until PlayNewBestCelebration turns them on.
    if (!layout.celebratesNewBest) return;
    if (Node* bgEff = groupNewBest->FindChild("bgEff")) bgEff->SetActive(false);
}

void ScoreGroupView::After(double seconds, std::function<void()> action) {
    GetScene().Delays().After(*this, seconds, std::move(action));
}

// Besides the texts this resets the state that later updates compare with: _oldLevel back at 1
// lets UpdateLevel announce level 2 again, and "0/0" makes the next progress count start from 0.
void ScoreGroupView::ResetScoreUi() {
    textNormal->SetText("0");
    textNewBest->SetText("0");
    textBest->SetText("0");
    textLevel->SetText(LevelLabel(constant_->LevelText, 1));
    _oldLevel = 1;
    if (barProgress != nullptr) barProgress->SetSize(0.0f, static_cast<float>(_barProgressHeight));
    textProgress->SetText("0/0");
}

void ScoreGroupView::UpdateScoreUi(bool showEff) {
    const std::int32_t score = player_->GetCurScore();
    std::int32_t best = player_->GetBestScore();
    bool beatenNow = false;
    if (score > best) {
        // Only the local value follows the score here; the profile's best score is not written.
        best = score;
        // Beating the best counts as news once, and only from 100 points. With a best of 0, a
        // score of 60 stays on the normal panel, and the first update at 100 or more switches to
        // the new-best one.
        if (!player_->IsNewBestStatus() && score >= 100) {
            player_->NewBestStatus();
            // Layouts that do not celebrate in this panel use the callback instead, and it runs
            // even when showEff is false.
            if (!constant_->Layout.celebratesNewBest && showNewBestEff_) showNewBestEff_();
            beatenNow = true;
        }
    }
    // Asked again because the block above may have just set the status.
    const bool newBest = player_->IsNewBestStatus();
    groupNewBest->SetActive(newBest);
    groupNormal->SetActive(!newBest);

    Scene& scene = GetScene();
    if (showEff) {
        const SceneLayout& layout = constant_->Layout;
        if (newBest) {
            constant_->GameStatusData.IsFirstGetBestScorePreGame = false;
            NumChange(scene, *constant_, *textNewBest, score, 0.5f, {}, false, {});
            NumChange(scene, *constant_, *textBest, score, 0.5f, {}, false, {});
            if (layout.celebratesNewBest) {
                // The celebration belongs to the one update that beat the best; later updates in
                // such a layout only count the numbers up.
                if (beatenNow) PlayNewBestCelebration();
            } else {
                Pulse(*textNewBest, layout.scorePulseScale);
            }
        } else {
            NumChange(scene, *constant_, *textNormal, score, 0.5f, {}, false, {});
            if (!layout.celebratesNewBest) Pulse(*textNormal, layout.scorePulseScale);
        }
    } else {
        textNormal->SetText(std::to_string(score));
        textNewBest->SetText(std::to_string(score));
        textBest->SetText(std::to_string(best));
    }

    // The level goes first, so that the thresholds UpdateProgress reads from blocks_ belong to the
    // level this score has reached.
    UpdateLevel(score, showEff);
    if (barProgress != nullptr) UpdateProgress(score, showEff);
}

// Scales to size and back to 1 in two steps of 0.25 s, together as long as the 0.5 s count of the
// score.
void ScoreGroupView::Pulse(Label& label, float size) {
    TweenManager& tweens = GetScene().Tweens();
    Node& node = label.GetNode();
    tweens.Scale(node, size, 0.25f).OnComplete([&tweens, &node] {
        tweens.Scale(node, 1.0f, 0.25f);
    });
}

void ScoreGroupView::PlayNewBestCelebration() {
    TweenManager& tweens = GetScene().Tweens();
    Node* bgEff = groupNewBest->FindChild("bgEff");
    if (bgEff != nullptr) {
        bgEff->SetActive(true);
        // The fade of an earlier celebration ends at opacity 0, so it has to be restored before
        // the lights can be seen again.
        bgEff->SetOpacity(1.0f);
        if (Node* light1 = bgEff->FindChild("light1")) {
            tweens.RotateBy(*light1, -360.0f, 3.0f).SetEase(Ease::Linear);
        }
        if (Node* light2 = bgEff->FindChild("light2")) {
            tweens.RotateBy(*light2, 360.0f, 3.0f).SetEase(Ease::Linear);
        }
        // The fade waits 2 s and lasts 1 s, ending together with the 3 s turns of the lights; only
        // then is the group switched off.
        tweens.Fade(*bgEff, 0.0f, 1.0f).SetDelay(2.0f).SetEase(Ease::Linear).OnComplete([bgEff] {
            bgEff->SetActive(false);
        });
    }
    Pulse(*textNewBest, 1.5f);
    if (Node* eff = textNewBest->GetNode().FindChild("eff")) {
        eff->SetActive(true);
        After(3.0, [eff] { eff->SetActive(false); });
    }
    After(0.1, [this] { audio_->PlaySound("newBest", 0); });
}

void ScoreGroupView::UpdateLevel(std::int32_t score, bool showEff) {
    const std::int32_t level = blocks_->UpdateLevelByScore(score);
    // The shown level never falls between resets, and an unchanged level leaves the label and the
    // flags alone.
    if (level <= _oldLevel) return;
    textLevel->SetText(LevelLabel(constant_->LevelText, level));
    _oldLevel = level;
    constant_->GameStatusData.CurrentLevel = level;
    // An update without effects still sets the label and the current level, but raises no flag.
    if (!showEff) return;
    // Only the level reached is flagged, not those jumped over: going from 3 straight to 5 raises
    // level_5 alone. Level 7 and those above 8 have no flag and return early.
    bool AFData::*flag = nullptr;
    switch (level) {
        case 2:
            flag = &AFData::level_2;
            break;
        case 3:
            flag = &AFData::level_3;
            break;
        case 4:
            flag = &AFData::level_4;
            break;
        case 5:
            flag = &AFData::level_5;
            break;
        case 6:
            flag = &AFData::level_6;
            break;
        case 8:
            flag = &AFData::level_8;
            break;
        default:
            return;
    }
    RaiseAFFlag(constant_->AFData, flag, *localData_);
}

// The full width is that of the track the bar hangs in, 620 as Build makes it.
float ScoreGroupView::TotalBarWidth() const {
    const Node* parent = barProgress->Parent();
    return parent != nullptr ? parent->Size().x : 0.0f;
}

void ScoreGroupView::SetBarWidth(float width) {
    barProgress->SetSize(width, static_cast<float>(_barProgressHeight));
}

// Writes the label and sizes the bar in proportion: 35 of 200 on a 620 wide track gives 108.5,
// before the layout's minimum is applied.
void ScoreGroupView::SetProgress(std::int64_t shown, std::int64_t total) {
    textProgress->SetText(Fraction(shown, total));
    // A level of size 0 (only possible at the top level) shows an empty bar.
    const float width =
        total > 0 ? TotalBarWidth() * static_cast<float>(shown) / static_cast<float>(total) : 0.0f;
    SetBarWidth(width);
    CheckBarProgress();
}

void ScoreGroupView::UpdateProgress(std::int32_t score, bool showEff) {
    std::int64_t next = blocks_->GetNextLevelScore();
    std::int64_t cur = score;
    // Version "1" measures within the level, other versions from zero. For a level running from
    // 200 to 500, a score of 260 shows as 60/300 in version "1" and as 260/500 otherwise.
    if (constant_->LevelProgressVersion == "1") {
        next -= blocks_->GetCurLevelScore();
        cur -= blocks_->GetCurLevelScore();
    }
    if (cur > 0 && cur > next) {
        // Past the top level's threshold: a full bar, even where the level's size is 0.
        textProgress->SetText(Fraction(next, next));
        SetBarWidth(TotalBarWidth());
        CheckBarProgress();
        return;
    }
    if (!showEff) {
        SetProgress(cur, next);
        return;
    }

    Scene& scene = GetScene();
    // The label holds where the last update ended, so "35/200" gives 35. It is then cut down to
    // the bare "35", which the count takes as its start.
    const std::int64_t prev = Numerator(textProgress->Text());
    textProgress->SetText(std::to_string(prev));
    Label* label = textProgress;
    // Each count writes n into the label; the step shows n against the level's size.
    auto countTo = [this, &scene, label](std::int64_t target, std::int64_t total, float time,
                                         std::function<void()> endCallback) {
        const Tween count = NumChange(
            scene, *constant_, *label, target, time,
            [this, label, total] { SetProgress(Numerator(label->Text()), total); }, false,
            endCallback);
        if (count.IsActive()) {
            // The count reads the bare number it starts from; until its first step the label
            // shows that number against the level's size again.
            SetProgress(Numerator(label->Text()), total);
        } else {
            // Nothing to count: show the end state at once rather than a bare number.
            SetProgress(target, total);
            // Called here so that the second half of a level-up still follows when the first half
            // has nothing to count.
            if (endCallback) endCallback();
        }
    };
    // A value below the shown one means that progress began anew in a higher level. The bar first
    // fills the finished level, then counts from 0 in the new one, 0.25 s each.
    if (cur < prev) {
        // The size of the finished level, as the difference of two thresholds: with 500 and 200 it
        // is 300, so a label at 280 counts to 300/300 and a score of 520 then counts from 0 to 20.
        const std::int64_t mid =
            blocks_->GetCurLevelScore() - blocks_->GetLevelScoreByLevel(blocks_->CurLevel - 1);
        // The callback runs after this method has returned, so it holds countTo and the numbers by
        // value.
        countTo(mid, mid, 0.25f, [this, countTo, cur, next] {
            textProgress->SetText(Fraction(0, next));
            // The second count needs a bare number to start from, just as the first did.
            textProgress->SetText("0");
            countTo(cur, next, 0.25f, {});
        });
    } else {
        countTo(cur, next, 0.5f, {});
    }
}

// Keeps a stub of the bar visible at low progress, zero included, where the layout's minimum is
// above 0. The label is not affected.
void ScoreGroupView::CheckBarProgress() {
    const float minWidth = constant_->Layout.levelBarMinWidth;
    if (barProgress != nullptr && barProgress->Size().x < minWidth) SetBarWidth(minWidth);
}

}  // namespace slidefall
