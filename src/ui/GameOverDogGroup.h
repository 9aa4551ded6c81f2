#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace slidefall {

class Node;

// The star rating of a finished game (in the layouts with game-over stars): up to three stars pop
// in one after the other, then the end action runs. Children: "starEff", "starEff2", "starEff3"
// (each with the clip "star"), "textNormal1" and "textNewBest1"; the texts show only where
// `showsTexts`.
class GameOverDogGroup final : public ComponentOf<GameOverDogGroup> {
public:
    explicit GameOverDogGroup(bool showsTexts) : showsTexts_(showsTexts) {}
    GameOverDogGroup(const GameOverDogGroup& other)
        : ComponentOf(other), showsTexts_(other.showsTexts_) {}

    void SetText(const std::string& textType);
    void ShowStarEff(std::int32_t starNum);
    void SetEndCallback(std::function<void()> act) { _endCallback = std::move(act); }

protected:
    void Awake() override;

private:
    void PlayStar(Node* star);

    bool showsTexts_;
    Node* starEff = nullptr;
    Node* _starEff2 = nullptr;
    Node* _starEff3 = nullptr;
    Node* textNormal1 = nullptr;
    Node* textNewBest1 = nullptr;
    std::function<void()> _endCallback;
};

}  // namespace slidefall
