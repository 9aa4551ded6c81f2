#pragma once

// A short line of news over the top of the board that goes by itself: what the player should know
// but need not answer ("Your last game could not be restored"). No dialog, no button; the board
// stays playable under it.

#include <string>
#include <string_view>
#include <vector>

#include "ui/GameScreenPeers.h"

namespace slidefall {

class Label;
class Node;
class Scene;

class NoticeLine final : public Notices {
public:
    static constexpr float kFadeInSeconds = 0.25f;
    static constexpr float kShownSeconds = 3.5f;
    static constexpr float kFadeOutSeconds = 0.5f;

    explicit NoticeLine(Scene& scene) : scene_(scene) {}

    // Makes the line's objects, hidden, at canvas height y; what is built later draws over it.
    void Build(float y);

    // Shows text for a few seconds, replacing a notice still on show. A text shown once is not
    // shown again while the game runs, so a fault met at every move is told once.
    void ShowNotice(std::string_view text) override;

    bool IsShowing() const;
    // The text on show, or the last one shown.
    const std::string& Text() const;

private:
    Scene& scene_;
    Node* line_ = nullptr;
    Label* label_ = nullptr;
    std::vector<std::string> shown_;
};

}  // namespace slidefall
