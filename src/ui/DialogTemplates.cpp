/*
 * Builds the node trees of the dialogs under a holder and leaves pointers to them in the
 * MaterPool, to serve as templates. BuildDialogTemplates calls one builder per dialog, and each
 * builder creates pictures, labels, buttons and clips before adding the component that runs the
 * dialog. Flags in the constant's Layout choose between three forms of the game-over dialog. Node
 * names matter, because clips and FindChild reach nodes by name. Creation order matters too, since
 * later siblings are drawn over earlier ones.
 */
#include "ui/DialogTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/AnimationPlayer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Constant.h"
#include "models/SceneLayout.h"
#include "ui/B43221Dialog.h"
#include "ui/DialogButton.h"
#include "ui/DialogContext.h"
#include "ui/GameOverDialog.h"
#include "ui/GameOverDialogA.h"
#include "ui/GameOverDogGroup.h"
#include "ui/SecondChanceDialog.h"
#include "ui/UiBuild.h"
#include "ui/effects/MaterPool.h"

namespace slidefall {

namespace {

using Keys = std::vector<Keyframe>;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGold = Color::FromBytes(255, 214, 92);
const Color kShadow = Color::FromBytes(40, 22, 90);
const Color kSoft = Color::FromBytes(200, 210, 255);
// The height of the score of the star group's dialog, on the plate of the game's layout.
constexpr float kStarsScoreY = -20.0f;

// An empty path means the node that carries the AnimationPlayer; otherwise the path leads down
// from it by child names. For a Sprite track the key values are indexes into sprites.
ClipTrack Track(std::string path, ClipProperty property, Keys keys,
                std::vector<std::string> sprites = {}) {
    return ClipTrack{std::move(path), property, std::move(keys), std::move(sprites)};
}

// Both scale axes with the same keys.
void AddScale(AnimationClip& clip, const std::string& path, const Keys& keys) {
    // Each axis gets its own copy of the keys, so the node keeps its proportions throughout the
    // clip.
    clip.tracks.push_back(Track(path, ClipProperty::ScaleX, keys));
    clip.tracks.push_back(Track(path, ClipProperty::ScaleY, keys));
}

// Wraps a finished clip as shared and constant: add its tracks first, since it cannot be changed
// afterwards.
std::shared_ptr<const AnimationClip> Clip(AnimationClip clip) {
    return std::make_shared<const AnimationClip>(std::move(clip));
}

// The pop-in of the play-again button and its slow breathing afterwards.
void AddPlayAgainStates(Node& button) {
    // Grows past full size, to 1.12 at 0.22 seconds, and settles at 1.0, which is where the
    // breathing clip starts.
    AnimationClip popIn{"btnPlayAgain", 0.35f, false, {}};
    AddScale(popIn, "", {{0.0f, 0.0f}, {0.22f, 1.12f}, {0.35f, 1.0f}});
    // The first and last keys are both 1.0, so the loop repeats without a jump.
    AnimationClip breath{"btnPlayAgainBreath", 1.6f, true, {}};
    AddScale(breath, "", {{0.0f, 1.0f}, {0.8f, 1.06f}, {1.6f, 1.0f}});
    button.AddComponent<AnimationPlayer>(
        std::vector<std::shared_ptr<const AnimationClip>>{Clip(popIn), Clip(breath)});
}

// The block buddy: jumps in cheering, blinks, then idles with a gentle bob.
void AddMan(Scene& scene, Node& groupObj) {
    Node& man = MakeImageNode(scene, "man", &groupObj, "Images3/Dialog/man_idle", {320, 280});
    man.SetPosition(0.0f, 330.0f);
    // The Sprite tracks below refer to this list by position: 0 cheers, 1 idles, 2 blinks.
    // Reordering it changes the three clips.
    const std::vector<std::string> poses{"Images3/Dialog/man_cheer", "Images3/Dialog/man_idle",
                                         "Images3/Dialog/man_blink"};
    AnimationClip enter{"JS_1", 0.8f, false, {}};
    AddScale(enter, "", {{0.0f, 0.2f}, {0.3f, 1.15f}, {0.5f, 0.95f}, {0.8f, 1.0f}});
    // Ends at 330, the height set above and the height where the idle clip begins, so the change
    // of clip does not show.
    enter.tracks.push_back(
        Track("", ClipProperty::Y, {{0.0f, 250.0f}, {0.3f, 360.0f}, {0.8f, 330.0f}}));
    enter.tracks.push_back(Track("", ClipProperty::Sprite, {{0.0f, 0.0f}}, poses));
    AnimationClip blink{"JS_daiji1", 0.5f, false, {}};
    // Shows the idle pose, the closed eyes from 0.2 to 0.35 seconds, then the idle pose again,
    // ready for the idle clip.
    blink.tracks.push_back(
        Track("", ClipProperty::Sprite, {{0.0f, 1.0f}, {0.2f, 2.0f}, {0.35f, 1.0f}}, poses));
    AnimationClip idle{"JS_daiji", 2.4f, true, {}};
    // Rises 12 units to 342 and comes back to 330 by the end, so the loop closes smoothly.
    idle.tracks.push_back(
        Track("", ClipProperty::Y, {{0.0f, 330.0f}, {1.2f, 342.0f}, {2.4f, 330.0f}}));
    idle.tracks.push_back(Track("", ClipProperty::Sprite, {{0.0f, 1.0f}}, poses));
    man.AddComponent<AnimationPlayer>(
        std::vector<std::shared_ptr<const AnimationClip>>{Clip(enter), Clip(blink), Clip(idle)});
}

// A row of stars over a new best score.
Node& AddStarRow(Scene& scene, Node& parent, const char* name, int count, float y) {
    Node& row = scene.CreateNode(name, &parent);
    row.SetY(y);
    // Five stars stand closer together than three: their x runs from -240 to 240, that of three
    // stars from -150 to 150.
    const float step = count == 5 ? 120.0f : 150.0f;
    for (int i = 0; i < count; ++i) {
        // The distance from the middle of the row in steps: -2 to 2 for five stars, -1 to 1 for
        // three.
        const float offset = static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f;
        // The middle star stands tallest.
        const float lift = 30.0f - 12.0f * offset * offset;
        // Size falls by 10 per step from the middle. In a row of five the middle star has lift 30
        // and size 130, the outermost ones lift -18 and size 110.
        const float size = 130.0f - 10.0f * (offset < 0 ? -offset : offset);
        Node& star = MakeImageNode(scene, "star", &row, "Images3/Dialog/star", {size, size});
        star.SetPosition(offset * step, lift);
    }
    // Starts hidden, so a row appears only once something switches it on.
    row.SetActive(false);
    return row;
}

// "title_score" with the score label "scoreBlack" (a shadow) and its children drawn over it.
void AddScoreLabels(Scene& scene, Node& titleScore, bool newBest) {
    // The shadow is the parent, so moving or scaling it carries the other labels along. Each label
    // holds its own text, and a new score has to be written to every one of them.
    Node& black = MakeLabelNode(scene, "scoreBlack", &titleScore, "0", 220, kShadow, {1000, 260});
    if (newBest) {
        // White lies between the shadow and the gold, with offsets slightly smaller than the
        // gold's, so it shows as a thin rim. It must be created before "score" to stay behind it.
        Node& white = MakeLabelNode(scene, "scoreWhite", &black, "0", 220, kWhite, {1000, 260});
        white.SetPosition(-4.0f, 8.0f);
        Node& score = MakeLabelNode(scene, "score", &black, "0", 220, kGold, {1000, 260});
        score.SetPosition(-6.0f, 10.0f);
    } else {
        Node& score = MakeLabelNode(scene, "score", &black, "0", 220, kWhite, {1000, 260});
        score.SetPosition(-6.0f, 8.0f);
    }
}

// The star group of the layouts with game-over stars.
Node& BuildDogGroup(Scene& scene, Node& parent, const SceneLayout& layout) {
    // Builds three places at x -90, 0 and 90, each with an empty slot and a star over it, and two
    // captions below.
    Node& group = scene.CreateNode("dogGroup", &parent);
    AnimationClip pop{"star", 0.4f, false, {}};
    AddScale(pop, "", {{0.0f, 0.0f}, {0.25f, 1.2f}, {0.4f, 1.0f}});
    const char* names[] = {"starEff", "starEff2", "starEff3"};
    for (int i = 0; i < 3; ++i) {
        // Created before its star, so the star covers the slot when it pops in.
        MakeImageNode(scene, "slot", &group, "Images3/Dialog/star_empty", {80, 80})
            .SetX(static_cast<float>(i - 1) * 90.0f);
        Node& star = MakeImageNode(scene, names[i], &group, "Images3/Dialog/star", {80, 80});
        star.SetX(static_cast<float>(i - 1) * 90.0f);
        // Scale 0 hides the star while its slot stays visible. The pop clip starts from 0 as well,
        // so nothing flashes when it begins.
        star.SetScale(0.0f);
        star.AddComponent<AnimationPlayer>(
            std::vector<std::shared_ptr<const AnimationClip>>{Clip(pop)});
    }
    // Both captions stand in the same place, so one of them has to be hidden whenever the group is
    // shown.
    MakeLabelNode(scene, "textNormal1", &group, "GOOD GAME", 30, kSoft, {300, 40}).SetY(-70.0f);
    MakeLabelNode(scene, "textNewBest1", &group, "NEW BEST", 30, kGold, {300, 40}).SetY(-70.0f);
    group.AddComponent<GameOverDogGroup>(layout.gameOverStars);
    return group;
}

// The achievement board: a group for the rows, the row template and its highlight,
// and the best score with its flag.
void AddAchievementBoard(Scene& scene, Node& dialog, Node& templates) {
    // This empty group and the best score go straight into the dialog, whereas the row and its
    // glow go under the inactive templates node, to be copied from there.
    scene.CreateNode("achievementGroup", &dialog).SetY(-20.0f);
    Node& row = MakeImageNode(scene, "achievementBoard", &templates, "Images3/Dialog/score_plate",
                              {780, 110});
    Node& title = MakeLabelNode(scene, "title", &row, "", 40, kSoft, {420, 60});
    title.SetX(-150.0f);
    title.GetComponent<Label>()->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    MakeLabelNode(scene, "num", &row, "0", 48, kWhite, {160, 60}).SetX(170.0f);
    // With boxes centred on their positions, this one ends at 335 and the sign reaches from 333 to
    // 373, still within the plate's half width of 390. Widening either needs a check against that
    // edge.
    Node& percent = MakeLabelNode(scene, "percent", &row, "0", 34, kWhite, {90, 60});
    percent.SetX(290.0f);
    percent.GetComponent<Label>()->SetAlignment(HorizontalAlign::Right, VerticalAlign::Middle);
    // The value is written as a plain number; the sign stands beside it and shows with it.
    MakeLabelNode(scene, "sign", &percent, "%", 28, kWhite, {40, 60}).SetX(63.0f);
    // At 55, half the row's height of 110, the line lies on the row's upper edge and parts it from
    // the row above.
    MakeImageNode(scene, "line", &row, "Images3/UI/progress_track", {700, 6}).SetY(55.0f);
    Node& eff = MakeImageNode(scene, "achievementEff", &templates,
                              "Images3/Dialog/achievement_glow", {780, 110});
    // Flares to full opacity and then rests at 0.6. The clip does not loop, so its last key sets
    // the lasting look.
    AnimationClip glow{"1", 0.6f, false, {}};
    glow.tracks.push_back(
        Track("", ClipProperty::Opacity, {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.6f, 0.6f}}));
    eff.AddComponent<AnimationPlayer>(
        std::vector<std::shared_ptr<const AnimationClip>>{Clip(glow)});
    Node& best = MakeLabelNode(scene, "bestScore", &dialog, "0", 56, kGold, {600, 70});
    best.SetY(-20.0f);
    // A child of the score label, so the flag moves and hides together with it.
    MakeImageNode(scene, "flag", &best, "Images3/UI/best_crown", {64, 52});
}

// One function builds the three forms: the plain one, the one with stars and the one with the
// achievement board. The common nodes are always created, and the layouts that do not want them
// switch them off at the end, so the clip paths and lookups by name still find their nodes.
Node& BuildGameOverDialog(Scene& scene, Node& holder, DialogContext& context) {
    const SceneLayout& layout = context.constant.Layout;
    Node& dialog = scene.CreateNode("GameOverDialog", &holder);
    dialog.SetSize(1080.0f, 1920.0f);
    // Comes first, so that the mask lies behind the other parts of the dialog.
    AddDialogMask(scene, dialog);
    Node& panel = MakeImageNode(scene, "panel", &dialog, "Images3/Dialog/panel", {920, 1180});
    panel.SetY(-60.0f);
    Node& ribbon = MakeImageNode(scene, "ribbon", &dialog, "Images3/Dialog/ribbon", {800, 170});
    ribbon.SetY(520.0f);
    MakeImageNode(scene, "title", &ribbon, "Images3/Dialog/game_over_word", {480, 104}).SetY(12.0f);

    Node& groupObj = scene.CreateNode("groupObj", &dialog);
    AddMan(scene, groupObj);

    Node& group = scene.CreateNode("group", &dialog);
    group.SetY(-20.0f);
    Node& plate = MakeImageNode(scene, "plate", &group, "Images3/Dialog/score_plate", {780, 240});
    plate.SetAsFirstSibling();
    Node& titleScore = scene.CreateNode("title_score", &group);
    AddScoreLabels(scene, titleScore, false);

    // Stands at the same height as group: the two are alternatives, one for a plain score and one
    // for a new best, and should not be shown together.
    Node& groupNewBest = scene.CreateNode("groupNewBest", &dialog);
    groupNewBest.SetY(-20.0f);
    MakeImageNode(scene, "plate", &groupNewBest, "Images3/Dialog/score_plate", {780, 240});
    Node& titleNewBest = scene.CreateNode("title_score", &groupNewBest);
    MakeImageNode(scene, "crown", &titleNewBest, "Images3/Dialog/crown", {160, 120}).SetY(170.0f);
    AddScoreLabels(scene, titleNewBest, true);
    // The rows of three and five stars share one place, and both start hidden.
    AddStarRow(scene, titleNewBest, "xing_3", 3, -170.0f);
    AddStarRow(scene, titleNewBest, "xing_5", 5, -170.0f);

    Node& best = scene.CreateNode("best", &dialog);
    best.SetY(-370.0f);
    MakeImageNode(scene, "crown", &best, "Images3/UI/best_crown", {64, 52}).SetX(-60.0f);
    Node& bestScore = MakeLabelNode(scene, "bestScore", &best, "0", 64, kGold, {600, 80});
    // A left pivot makes the number grow to the right from x 0, however many digits it has. The
    // crown, 64 wide at -60, ends at -28 and so stays clear of it.
    bestScore.SetPivot({0.0f, 0.5f});
    bestScore.GetComponent<Label>()->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    MakeLabelNode(scene, "bestWord", &dialog, "BEST", 40, kSoft, {300, 50}).SetY(-305.0f);

    Node& again = AddDialogButton(scene, &dialog, "btnAgain", "Images3/Dialog/btn_green",
                                  {540, 160}, "Images3/Dialog/play_again_word", {400, 83}, context);
    again.SetY(-480.0f);
    AddPlayAgainStates(again);

    // The two labels below share one spot, one white for the current score and one gold for a new
    // best.
    if (layout.gameOverStars) {
        // The score stands on its plate below the stars and their caption.
        Node& cur = MakeLabelNode(scene, "curScore", &dialog, "0", 150, kWhite, {900, 200});
        cur.SetY(kStarsScoreY);
        Node& newBest = MakeLabelNode(scene, "newBestScore", &dialog, "0", 150, kGold, {900, 200});
        newBest.SetY(kStarsScoreY);
        // An inactive node inside the dialog, so a copy of the dialog brings its own templates
        // along without showing them.
        Node& templates = scene.CreateNode("templates", &dialog);
        templates.SetActive(false);
        BuildDogGroup(scene, templates, layout);
        if (layout.gameOverAchievementBoard) AddAchievementBoard(scene, dialog, templates);
    }

    // The paths below start at the dialog node, which carries the player, and repeat the names of
    // the nodes created above. Renaming group, groupNewBest or title_score means changing them
    // too.
    AnimationClip scorePop{"GameOverScore", 0.45f, false, {}};
    AddScale(scorePop, "group/title_score", {{0.0f, 0.6f}, {0.3f, 1.08f}, {0.45f, 1.0f}});
    AddScale(scorePop, "groupNewBest/title_score", {{0.0f, 0.6f}, {0.3f, 1.08f}, {0.45f, 1.0f}});
    dialog.AddComponent<AnimationPlayer>(
        std::vector<std::shared_ptr<const AnimationClip>>{Clip(scorePop)});
    // Exactly one controller is added: GameOverDialogA for the board, GameOverDialog for the other
    // two forms. It comes after the nodes, so the tree is complete by then.
    if (layout.gameOverAchievementBoard) {
        // The board's layout: the stars high under the ribbon, the score below them, the rows
        // under it; the score plates and the best line of the other dialog have no place here.
        groupObj.FindChild("man")->SetActive(false);
        // With the new height and position the panel reaches from -720 to 680. The ribbon and the
        // button below are moved to match, each overlapping one of these edges.
        panel.SetSize(920.0f, 1400.0f);
        panel.SetY(-20.0f);
        ribbon.SetY(740.0f);
        for (Node* unused : {&group, &groupNewBest, &best}) unused->SetActive(false);
        dialog.FindChild("bestWord")->SetActive(false);
        again.SetY(-700.0f);
        dialog.AddComponent<GameOverDialogA>(context);
    } else {
        if (layout.gameOverStars) {
            // The star group's layout: the stars stand where the character would, and the score
            // labels of the game's layout give way to the two the stars' dialog counts.
            groupObj.FindChild("man")->SetActive(false);
            titleScore.SetActive(false);
            groupNewBest.SetActive(false);
        }
        dialog.AddComponent<GameOverDialog>(context);
    }
    return dialog;
}

Node& BuildSecondChanceDialog(Scene& scene, Node& holder, DialogContext& context) {
    Node& dialog = scene.CreateNode("SecondChanceDialog", &holder);
    dialog.SetSize(1080.0f, 1920.0f);
    AddDialogMask(scene, dialog);
    // Holds the parts of the dialog other than the mask, so they can be moved or hidden as one
    // while the mask stays.
    Node& content = scene.CreateNode("content", &dialog);
    MakeImageNode(scene, "panel", &content, "Images3/Dialog/panel", {920, 1180}).SetY(-40.0f);
    Node& ribbon = MakeImageNode(scene, "ribbon", &content, "Images3/Dialog/ribbon", {800, 170});
    ribbon.SetY(540.0f);
    MakeImageNode(scene, "title", &ribbon, "Images3/Dialog/second_chance_word", {600, 91})
        .SetY(12.0f);

    // The countdown: a ring with a digit from 9 down to 0, one per tick.
    Node& countDown = scene.CreateNode("countDown", &content);
    countDown.SetY(220.0f);
    MakeImageNode(scene, "ring", &countDown, "Images3/Dialog/countdown_ring", {320, 320});
    // Starts with the same picture as the clip's first key, so the digit does not change when the
    // clip begins.
    MakeImageNode(scene, "num", &countDown, "Images3/Dialog/countdown_9", {150, 180});
    std::vector<std::string> digits;
    Keys digitKeys;
    Keys pulse;
    for (int i = 0; i < 10; ++i) {
        // Index 0 is the digit 9 and index 9 is the digit 0, so the key value below is simply i.
        digits.push_back("Images3/Dialog/countdown_" + std::to_string(9 - i));
        const auto at = static_cast<float>(i * SecondChanceDialog::kCountDownTick);
        digitKeys.push_back({at, static_cast<float>(i)});
        // Each tick opens at scale 1.25 and is back to 1.0 a quarter of a second later.
        // kCountDownTick must stay longer than that quarter, or the keys would no longer be in
        // order of time.
        pulse.push_back({at, 1.25f});
        pulse.push_back({at + 0.25f, 1.0f});
    }
    // Ten ticks, although the last key falls on tick 9: the digit 0 thus stays for a full tick
    // before the clip ends.
    const auto length = static_cast<float>(10 * SecondChanceDialog::kCountDownTick);
    AnimationClip countClip{"countDown", length, false, {}};
    countClip.tracks.push_back(Track("num", ClipProperty::Sprite, digitKeys, digits));
    AddScale(countClip, "num", pulse);
    countDown.AddComponent<AnimationPlayer>(
        std::vector<std::shared_ptr<const AnimationClip>>{Clip(countClip)});

    MakeLabelNode(scene, "caption", &content, "YOUR SCORE", 40, kSoft, {600, 50}).SetY(10.0f);
    MakeImageNode(scene, "plate", &content, "Images3/Dialog/score_plate", {560, 160}).SetY(-100.0f);
    Node& score = scene.CreateNode("score", &content);
    score.SetY(-100.0f);
    Node& curScore = MakeLabelNode(scene, "curScore", &score, "0", 80, kGold, {600, 120});
    // As with the best score of the other dialog, the number grows to the right from a fixed left
    // edge.
    curScore.SetPivot({0.0f, 0.5f});
    curScore.GetComponent<Label>()->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);

    Node& playOn = AddDialogButton(scene, &content, "btnPlayOn", "Images3/Dialog/btn_green",
                                   {540, 160}, "Images3/Dialog/play_on_word", {300, 84}, context);
    playOn.SetY(-300.0f);
    // Moved right to make room for the video icon: the word then covers -110 to 190 and the icon
    // -215 to -125, inside a button that reaches from -270 to 270.
    playOn.FindChild("word")->SetX(40.0f);
    MakeImageNode(scene, "video", &playOn, "Images3/Dialog/icon_video", {90, 68}).SetX(-170.0f);
    Node& noThx = AddDialogButton(scene, &content, "btnNoThx", "Images3/Dialog/btn_grey",
                                  {420, 120}, "Images3/Dialog/no_thanks_word", {260, 57}, context);
    noThx.SetY(-480.0f);

    dialog.AddComponent<SecondChanceDialog>(context);
    return dialog;
}

// The long blocks' banner in the strip between the board and the screen's bottom edge (where a
// banner advertisement may stand), built at half the size it is shown at.
Node& BuildB43221Dialog(Scene& scene, Node& holder, DialogContext& context) {
    // Unlike the other two dialogs built here it gets no mask, so the board beside the banner
    // still receives touches.
    Node& dialog = scene.CreateNode(B43221Dialog::kName, &holder);
    dialog.SetSize(500.0f, 56.0f);
    dialog.SetY(-718.0f);
    MakeImageNode(scene, "bg", &dialog, "Images3/Dialog/prop_banner", {500, 56});
    // Has the same size and place as bg and is created after it, so it covers the background
    // whenever it is visible.
    MakeImageNode(scene, "warningImg", &dialog, "Images3/Dialog/prop_warning", {500, 56});
    MakeImageNode(scene, "icon", &dialog, "Images3/Dialog/icon_warning", {34, 30}).SetX(-222.0f);
    MakeImageNode(scene, "word", &dialog, "Images3/Dialog/split_blocks_word", {210, 25})
        .SetX(-95.0f);
    Node& ad = AddDialogButton(scene, &dialog, "btnAd", "Images3/Dialog/btn_green", {124, 44},
                               "Images3/Dialog/watch_word", {56, 20}, context);
    ad.SetX(110.0f);
    // The same arrangement as the play-on button in small: the word covers -12 to 44, the icon -48
    // to -20, on a button 124 wide.
    ad.FindChild("word")->SetX(16.0f);
    MakeImageNode(scene, "video", &ad, "Images3/Dialog/icon_video", {28, 21}).SetX(-34.0f);
    Node& close = MakeImageNode(scene, "btnClose", &dialog, "Images3/Dialog/btn_close", {36, 38});
    close.SetX(220.0f);
    // The close picture has no word on it, so it is put together here instead of through
    // AddDialogButton.
    close.AddComponent<DialogButton>(context.touchManager);
    dialog.AddComponent<B43221Dialog>(context);
    return dialog;
}

}  // namespace

// A full-screen dimming layer that also keeps touches off the board below.
void AddDialogMask(Scene& scene, Node& dialog) {
    Node& mask = scene.CreateNode("mask", &dialog);
    // Wide enough for any window shape: the fill is clipped to the screen.
    mask.SetSize(8000.0f, 8000.0f);
    // The Image is what a finger hits. A bare node of this size would neither dim the board nor
    // stop touches.
    mask.AddComponent<Image>("Images3/UI/mask_black");
}

// The picture sits on the button's own node because DialogButton accepts a press only if the
// topmost hit is that very node. The lettering becomes a child named "word", which callers look up
// to shift it. A null touch manager is allowed; the button then reacts just to Click().
Node& AddDialogButton(Scene& scene, Node* parent, const char* name, const char* picture, Vec2 size,
                      const char* word, Vec2 wordSize, DialogContext& context) {
    Node& button = scene.CreateNode(name, parent);
    button.SetSize(size);
    button.AddComponent<Image>(picture);  // catches the finger
    MakeImageNode(scene, "word", &button, word, wordSize);
    button.AddComponent<DialogButton>(context.touchManager);
    return button;
}

// The holder is the parent of the templates, and materPool gets plain pointers, valid as long as
// those nodes live. The context is passed on by reference to the dialogs' components, so it has to
// outlive the templates and their copies. Its constant must hold the final Layout before this
// call, as the game-over form is fixed here.
void BuildDialogTemplates(Scene& scene, Node& holder, MaterPool& materPool,
                          DialogContext& context) {
    materPool.GameOverDialog = &BuildGameOverDialog(scene, holder, context);
    materPool.SecondChanceDialog = &BuildSecondChanceDialog(scene, holder, context);
    materPool.SettingsDialog = &BuildSettingsDialog(scene, holder, context);
    materPool.B43221Dialog = &BuildB43221Dialog(scene, holder, context);
}

}  // namespace slidefall
