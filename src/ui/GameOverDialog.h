#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace slidefall {

class AnimationPlayer;
class Label;
class Node;
struct DialogContext;

// The game-over dialog of the game's layout: the final score counted up (with the new-best stars),
// the best score, the buddy character idling, and the play-again button. It deletes the saved
// board as it opens, so closing the game here starts a fresh game next time.
class GameOverDialog final : public ComponentOf<GameOverDialog> {
public:
    static constexpr const char* kName = "GameOverDialog";

    explicit GameOverDialog(DialogContext& context) : context_(&context) {}
    GameOverDialog(const GameOverDialog& other) : ComponentOf(other), context_(other.context_) {}

    void OnBtnClk(const std::string& btnType);
    // In the game's layout the best score's group is moved left by 25 per character, so the
    // figure stays centred however long it is.
    void ResetBestScorePos();

    // The font size of the final score: smaller for longer figures.
    static int ScoreFontSize(std::int64_t score);

protected:
    void Awake() override;
    void Start() override;

private:
    void After(double seconds, std::function<void()> action);
    void StartMan();
    void ShowScore();
    void ShowScoreOtherVersions(std::int32_t score, bool newBest);
    void ShowPlayAgain();
    void FinishOpening(bool newBest);

    DialogContext* context_;
    Label* curScore = nullptr;
    Label* bestScore = nullptr;
    Label* newBestScore = nullptr;
    Node* btnAgain = nullptr;
    Node* groupObj = nullptr;
    Node* dogGroup = nullptr;
    std::vector<Label*> scoreLabels_;
    std::int32_t shownBest_ = 0;
};

}  // namespace slidefall
