#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace slidefall {

class Label;
class Node;
struct DialogContext;

// The game-over dialog of layout "2": the star rating, the score and best score counted up, and
// the achievement board rating five statistics of the game; the play-again button fades in once
// both the stars and the board are done.
class GameOverDialogA final : public ComponentOf<GameOverDialogA> {
public:
    static constexpr const char* kName = "GameOverDialog";

    explicit GameOverDialogA(DialogContext& context) : context_(&context) {}
    GameOverDialogA(const GameOverDialogA& other) : ComponentOf(other), context_(other.context_) {}

    void CreateAchievementBoard();
    void ShowPlayAgainBtn();
    void OnBtnClk(const std::string& btnType);

protected:
    void Awake() override;
    void Start() override;

private:
    void After(double seconds, std::function<void()> action);
    void Count(Label& label, std::int64_t to);

    DialogContext* context_;
    Label* curScore = nullptr;
    Label* bestScore = nullptr;
    Label* newBestScore = nullptr;
    Node* achievementGroup = nullptr;
    Node* achievementBoard = nullptr;
    Node* achievementEff = nullptr;
    Node* btnAgain = nullptr;
    Node* groupObj = nullptr;
    Node* dogGroup = nullptr;
    bool _starEffEnd = false;
    bool _aEnd = false;
};

}  // namespace slidefall
