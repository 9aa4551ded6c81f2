#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "ui/ScoreGroup.h"

namespace slidefall {

class Blocks;
class Constant;
class Label;
class ManagerAudio;
class ManagerLocalData;
class Node;
class Player;
class Scene;

// What the score display reads and tells.
struct ScoreGroupDeps {
    Constant& constant;
    Player& player;
    Blocks& blocks;
    ManagerLocalData& localData;
    // The new-best effect of the effect layer (not used where the layout celebrates a new best).
    std::function<void()> showNewBestEff;
    ManagerAudio& audio;
};

// The score display: the score in its normal or new-best panel, the best score, the level label and
// the level progress bar with its count. Its scene objects are found by name under its node (see
// Build); the bar may be absent.
class ScoreGroupView final : public ComponentOf<ScoreGroupView>, public ScoreGroup {
public:
    explicit ScoreGroupView(const ScoreGroupDeps& deps);

    // The display's objects from our art, under parent, and the component on them.
    static ScoreGroupView& Build(Scene& scene, Node* parent, const ScoreGroupDeps& deps);

    void ResetScoreUi() override;
    void UpdateScoreUi(bool showEff) override;
    // A started level shows at least the layout's sliver of fill.
    void CheckBarProgress();

    std::int32_t OldLevel() const { return _oldLevel; }
    int BarProgressHeight() const { return _barProgressHeight; }

protected:
    void Awake() override;
    void Start() override;

private:
    void FindObjects();
    // Scales a label up to `size` over 0.25 s and back over 0.25 s.
    void Pulse(Label& label, float size);
    void PlayNewBestCelebration();
    void UpdateLevel(std::int32_t score, bool showEff);
    void UpdateProgress(std::int32_t score, bool showEff);
    void SetProgress(std::int64_t shown, std::int64_t total);
    void SetBarWidth(float width);
    float TotalBarWidth() const;
    void After(double seconds, std::function<void()> action);

    Constant* constant_;
    Player* player_;
    Blocks* blocks_;
    ManagerLocalData* localData_;
    std::function<void()> showNewBestEff_;
    ManagerAudio* audio_;

    Node* groupNormal = nullptr;
    Node* groupNewBest = nullptr;
    Label* textNormal = nullptr;
    Label* textNewBest = nullptr;
    Label* textBest = nullptr;
    Label* textLevel = nullptr;
    Label* textProgress = nullptr;
    Node* barProgress = nullptr;
    std::int32_t _oldLevel = 1;
    int _barProgressHeight = 22;
};

}  // namespace slidefall
