#pragma once

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace slidefall {

class Node;

// A light sweeping across the top bar every 20 s: it fades in, crosses to the mirror of where it
// started in 3 s and fades out. HideLight stops the sweeps; ShowLight lets them come back after a
// wait of 5 s.
class TopMask final : public ComponentOf<TopMask> {
public:
    static constexpr float kLightOpacity = 100.0f / 255.0f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kFadeOutDelay = 2.0f;

    explicit TopMask(Node& light) : lightEff(&light) {}

    void StartShow();
    void HideLight();
    void ShowLight();

    bool IsHiding() const { return _isHiding; }
    // How many sweeps have started (the debug and test view of the loop).
    int Sweeps() const { return sweeps_; }

protected:
    void Start() override { StartShow(); }

private:
    void SweepLoop();

    Node* lightEff;
    Vec2 _homePosition{};
    float _intervalTime = 20.0f;
    float _moveTime = 3.0f;
    bool _isHiding = false;
    float _showWaitTime = 5.0f;
    bool _showWaitTimeOver = true;
    int sweeps_ = 0;
};

}  // namespace slidefall
