/*
 * Shows the player one move by placing a mask, a moving hand and an outline from a pair of cell
 * numbers. Awake finds the three child nodes and Bind supplies the board and its measures; until
 * Bind has run, UpdateGuidePos returns at once. Each update first kills the endless hand tween by
 * its fixed id, so the next step can be shown on the same overlay without two tweens pulling at
 * the hand.
 */
#include "ui/effects/GuideEff.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Blocks.h"
#include "models/Constant.h"

namespace slidefall {

namespace {

// By block length − 1: the outline is drawn at the block's length, never stretched.
constexpr const char* kOutlines[] = {
    "Images3/Guide/target_outline_1", "Images3/Guide/target_outline_2",
    "Images3/Guide/target_outline_3", "Images3/Guide/target_outline_4"};

}  // namespace

void GuideEff::Awake() {
    guideMask = GetNode().FindChild("guideMask");
    hand = GetNode().FindChild("hand");
    dstTip = GetNode().FindChild("dstTip");
}

void GuideEff::UpdateGuidePos(const std::pair<std::int32_t, std::int32_t>& guideData) {
    if (_constant == nullptr || _blocks == nullptr) return;
    TweenManager& tweens = GetScene().Tweens();
    tweens.Kill("guideHand");
    const Constant& k = _constant[0];
    const auto [from, to] = guideData;
    const BlockRecordPtr block = _blocks->GetBlockDataByIndex(from);
    // An empty start cell counts as a block of length 1, so the hand and the outline still get a
    // valid place and size.
    const std::int32_t length = block ? block->Length : 1;
    const std::int32_t row = Blocks::GetHangByPos(from);
    const std::int32_t col = Blocks::GetLieByPos(from);
    const std::int32_t c = Blocks::GetLieByPos(to) - col;
    const auto bw = static_cast<float>(k.BlockWidth);
    const auto bh = static_cast<float>(k.BlockHeight);
    const std::int32_t hangNum = _blocks->GetHangNum();

    if (guideMask != nullptr) {
        guideMask->SetSize(8.0f * bw, bh * static_cast<float>(hangNum));
        guideMask->SetPosition(0.0f, bh * static_cast<float>(hangNum) * 0.5f +
                                         static_cast<float>(k.BlockGroupEdgeBottom));
    }
    // The hand aims at the middle of the block: with length 2, column 3 and cells 100 wide this is
    // (1 + 3) * 100 = 400 from the left edge of the grid.
    const float startX = (static_cast<float>(length) * 0.5f + static_cast<float>(col)) * bw +
                         static_cast<float>(k.BlockGroupEdgeLeft);
    const auto handY =
        static_cast<float>(row * k.BlockHeight + k.BlockHeight / 2 + k.BlockGroupEdgeBottom);
    const float endX = startX + static_cast<float>(c) * bw;
    if (hand != nullptr) {
        hand->SetPosition(startX, handY);
        const Vec2 scale = hand->Scale();
        // Taking the absolute value first makes the direction depend on c alone, so a step to the
        // left does not leave the hand mirrored for a later step to the right.
        hand->SetScale({c < 0 ? -std::abs(scale.x) : std::abs(scale.x), scale.y});
        const float slideTime = k.GuideOneBlockTime * static_cast<float>(std::abs(c));
        tweens.Sequence()
            .AppendInterval(k.GuideEdgeWaitTime)
            .Append(tweens.MoveX(*hand, endX, slideTime))
            .AppendInterval(k.GuideEdgeWaitTime)
            .Append(tweens.MoveX(*hand, startX, slideTime / 2.0f))
            .SetLoops(-1)
            .SetId("guideHand")
            .SetTarget(*hand)
            .SetUnscaled();
    }
    if (dstTip != nullptr) {
        dstTip->SetSize(static_cast<float>(length) * bw, bh);
        if (auto* outline = dstTip->GetComponent<Image>()) {
            outline->SetSprite(kOutlines[std::clamp(length, 1, 4) - 1]);
        }
        // The outline follows the block's fall as well as its slide: from row 3 to row 1 it sits
        // two cell heights below the hand's row.
        dstTip->SetPosition(endX, handY - static_cast<float>(row - Blocks::GetHangByPos(to)) * bh);
    }
}

}  // namespace slidefall
