#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace slidefall {

class Node;

// The star rating of a finished game (layouts "1" and "2"): up to three stars pop in one after the
// other, then the end action runs. Children: "starEff", "starEff2", "starEff3" (each with the clip
// "star"), "textNormal1" and "textNewBest1".
class GameOverDogGroup final : public ComponentOf<GameOverDogGroup> {
public:
    explicit GameOverDogGroup(const std::string& sceneVersion) : sceneVersion_(sceneVersion) {}
    GameOverDogGroup(const GameOverDogGroup& other)
        : ComponentOf(other), sceneVersion_(other.sceneVersion_) {}

    void SetText(const std::string& textType);
    void ShowStarEff(std::int32_t starNum);
    void SetEndCallback(std::function<void()> act) { _endCallback = std::move(act); }

protected:
    void Awake() override;

private:
    void PlayStar(Node* star);

    std::string sceneVersion_;
    Node* starEff = nullptr;
    Node* _starEff2 = nullptr;
    Node* _starEff3 = nullptr;
    Node* textNormal1 = nullptr;
    Node* textNewBest1 = nullptr;
    std::function<void()> _endCallback;
};

}  // namespace slidefall
