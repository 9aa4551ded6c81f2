// The gold block's effects of the layouts that light it up: its idle and hint glows, and the
// sparks that cut the long blocks when its effect splits them.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/AnimationPlayer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Constant.h"
#include "models/SceneLayout.h"
#include "ui/effects/SceneEffectController.h"

namespace slidefall {

namespace {

// The glow reaches this far past the block on every side.
constexpr float kHaloMargin = 30.0f;
constexpr float kSparkFlight = 0.25f;
// Between the sparks' starts, so the cuts run across the board one after another.
constexpr float kSparkStagger = 0.08f;
constexpr double kSeamTime = 0.7;

}  // namespace

void SceneEffectController::StartGoldGlow(Node& overlay, std::int32_t length) {
    Node* glow = overlay.FindChild("glow");
    if (glow == nullptr) return;
    const bool shown = _world.constant.Layout.goldGlows;
    glow->SetActive(shown);
    if (!shown) return;
    const Constant& c = _world.constant;
    const auto li = static_cast<std::size_t>(std::clamp(length, 1, 4) - 1);
    SetSprite(glow, _goldHaloFrames[li]);
    glow->SetSize(static_cast<float>(length * c.BlockWidth) + 2.0f * kHaloMargin,
                  static_cast<float>(c.BlockHeight) + 2.0f * kHaloMargin);
    glow->SetPosition(RectPoint(overlay, 0.5f, 0.5f));
    if (auto* player = glow->GetComponent<AnimationPlayer>()) player->Play("daiji");
}

void SceneEffectController::ShowSpecialGoldOtherEff(BlockView item, std::string_view otherEffType) {
    if (!_world.constant.Layout.goldGlows) return;
    Node* gold = OverlayOf(item, "SpecialEffGold(Clone)");
    Node* glow = gold != nullptr ? gold->FindChild("glow") : nullptr;
    auto* player = glow != nullptr ? glow->GetComponent<AnimationPlayer>() : nullptr;
    if (player != nullptr && player->HasClip(otherEffType)) player->Play(otherEffType);
}

void SceneEffectController::ShowClearSpecialEffGoldSplit(
    std::int32_t goldPosIndex, std::span<const std::int32_t> splitBlocks) {
    // The game's own layout marks a gold split with the gold block's strike alone.
    if (!_world.constant.Layout.goldSplitSparks || _anchors.effGroup == nullptr) return;
    PrepareGoldSplit();
    const auto gold = ViewAt(goldPosIndex);
    if (!gold || !gold->Shown() || !_goldSplitSparkPool || !_goldSplitSeamPool ||
        !_goldSplitSparkPool->HaveObjectBase() || !_goldSplitSeamPool->HaveObjectBase())
        return;
    const Vec2 from = gold->Position() + gold->PictureCentre();
    float delay = 0.0f;
    for (const std::int32_t pos : splitBlocks) {
        const auto block = ViewAt(pos);
        if (!block || !block->Shown()) continue;
        SendGoldSplitSpark(from, *block, delay);
        delay += kSparkStagger;
    }
}

void SceneEffectController::SendGoldSplitSpark(Vec2 from, const BlockView& block, float delay) {
    Node& spark = _goldSplitSparkPool->Get();
    spark.SetParent(_anchors.effGroup);
    spark.SetScale(1.0f);
    spark.SetPosition(from);
    const auto kept = std::find_if(_splitSparks.begin(), _splitSparks.end(),
                                   [&spark](const SplitSpark& s) { return s.spark == &spark; });
    SplitSpark& entry = kept != _splitSparks.end() ? *kept : _splitSparks.emplace_back();
    entry = {&spark, block.posIndex};
    GetScene()
        .Tweens()
        .Move(spark, block.Position() + block.PictureCentre(), kSparkFlight)
        .SetDelay(delay)
        .OnComplete([this, &spark] {
            const auto cut =
                std::find_if(_splitSparks.begin(), _splitSparks.end(),
                             [&spark](const SplitSpark& s) { return s.spark == &spark; });
            PutBack(*_goldSplitSparkPool, spark);
            if (cut != _splitSparks.end()) CutSplitBlock(cut->posIndex);
        });
}

// The block the spark reached flashes and a seam opens at each of its cuts; the pieces that
// replace it come with the clear's score.
void SceneEffectController::CutSplitBlock(std::int32_t posIndex) {
    const auto block = ViewAt(posIndex);
    if (!block || !block->Shown()) return;
    ShowClearSpecialEdgeEff(*block, 0.0f, 1.0f, 0.2f);
    const Constant& c = _world.constant;
    const Vec2 centre = block->Position() + block->PictureCentre();
    const float left = centre.x - block->Size().x / 2.0f;
    for (std::int32_t cut = 1; cut < block->length; ++cut) {
        Node& seam = _goldSplitSeamPool->Get();
        seam.SetParent(_anchors.effGroup);
        seam.SetScale(1.0f);
        seam.SetPosition(left + static_cast<float>(cut * c.BlockWidth), centre.y);
        After(kSeamTime, [this, &seam] { PutBack(*_goldSplitSeamPool, seam); });
    }
}

}  // namespace slidefall
