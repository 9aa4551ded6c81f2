/*
 * Plays a star rating as a timed sequence: SetText and SetEndCallback prepare it, then ShowStarEff
 * plays the first star at once and leaves the others and the end action to the scene's delays.
 */
#include "ui/GameOverDogGroup.h"

#include "engine/AnimationPlayer.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace slidefall {

void GameOverDogGroup::Awake() {
    Node& node = GetNode();
    starEff = node.FindChild("starEff");
    _starEff2 = node.FindChild("starEff2");
    _starEff3 = node.FindChild("starEff3");
    textNormal1 = node.FindChild("textNormal1");
    textNewBest1 = node.FindChild("textNewBest1");
}

void GameOverDogGroup::SetText(const std::string& textType) {
    if (textNormal1 != nullptr) textNormal1->SetActive(false);
    if (textNewBest1 != nullptr) textNewBest1->SetActive(false);
    // Both texts are already hidden here, so this layout shows neither.
    if (!showsTexts_) return;
    if (textType == "normal" && textNormal1 != nullptr) textNormal1->SetActive(true);
    if (textType == "newBest" && textNewBest1 != nullptr) textNewBest1->SetActive(true);
}

void GameOverDogGroup::PlayStar(Node* star) {
    if (star == nullptr) return;
    star->SetActive(true);
    if (auto* clips = star->GetComponent<AnimationPlayer>()) clips->SetAnimation(0, "star", false);
}

void GameOverDogGroup::ShowStarEff(std::int32_t starNum) {
    Scheduler& delays = GetScene().Delays();
    PlayStar(starEff);
    if (starNum > 1) delays.After(*this, 0.3, [this] { PlayStar(_starEff2); });
    if (starNum >= 3) delays.After(*this, 0.6, [this] { PlayStar(_starEff3); });
    // Three stars give 0.61 s, just after the third pops in at 0.6 s. A rating of 0 gives -0.29,
    // raised to 0.01, and still plays the first star.
    const double end = (starNum - 1) * 0.3 + 0.01;
    delays.After(*this, end < 0.01 ? 0.01 : end, [this] {
        if (_endCallback) _endCallback();
    });
}

}  // namespace slidefall
