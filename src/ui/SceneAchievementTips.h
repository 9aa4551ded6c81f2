#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "ui/GameScreenPeers.h"
#include "ui/effects/ObjectPool.h"

namespace slidefall {

class Constant;
class ManagerAudio;
class Node;
class Scene;

// The achievement banners of a game ("COMBO TIMES" 4, ...): queued as the moves announce them,
// each slides in over the board's top rows, holds and rises away before the next one comes. Only
// while achievements are on; otherwise every tip is ignored and nothing is made.
class SceneAchievementTips final : public Component, public AchievementTips {
public:
    static constexpr float kArriveSeconds = 0.5f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.45f;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kRise = 200.0f;
    static constexpr float kOkVolume = 0.3f;

    // tipBoard: the banner template (children "title", "num" and "bg" with "ok"); none: no tip
    // can show.
    SceneAchievementTips(const Constant& constant, ManagerAudio& audio, Node* tipBoard)
        : constant_(constant), audio_(audio), tipBoard_(tipBoard) {}

    std::unique_ptr<Component> Clone() const override { return nullptr; }

    void AddAchievementTip(const std::string& title, std::int32_t num) override;
    void ShowTip();

    bool IsShowingTip() const { return _isShowingTip; }
    std::size_t QueuedTips() const { return _tipDataList.size(); }

protected:
    void Start() override;

private:
    void Arrived(Node& banner, Node* ok, float okWidth, float okHeight);

    const Constant& constant_;
    ManagerAudio& audio_;
    Node* tipBoard_;
    std::unique_ptr<ObjectPool> _tipBoardPool;
    // Title and number text, oldest first.
    std::vector<std::pair<std::string, std::string>> _tipDataList;
    bool _isShowingTip = false;
};

// The banner template, made inactive under holder: the banner plate "bg" with its growing light
// "ok", the title and the number.
Node& BuildAchievementTipBoard(Scene& scene, Node& holder);

}  // namespace slidefall
