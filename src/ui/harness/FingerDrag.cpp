/*
 * Plays a one-finger drag through the synthetic touch source, stepping a frame after each touch
 * change so that the game can see every stage separately.
 */
#include "ui/harness/FingerDrag.h"

#include "engine/CanvasScaler.h"
#include "engine/Node.h"
#include "input/SyntheticTouchSource.h"
#include "ui/BlockItem.h"
#include "ui/GamePlayDialog.h"

namespace slidefall {

bool FingerDrag(GamePlayDialog& screen, SyntheticTouchSource& touches, const CanvasScaler& canvas,
                float pixelsPerColumn, std::int32_t posIndex, float columns,
                const std::function<void()>& stepFrame) {
    BlockItem* item = screen.GetBlockItemByPosIndex(posIndex);
    if (item == nullptr) return false;
    const Vec2 start = ScreenCentreOf(item->GetNode(), canvas);
    const float distance = columns * pixelsPerColumn;
    constexpr int kMoves = 4;
    touches.SetTouch(0, start);
    stepFrame();
    for (int move = 1; move <= kMoves; ++move) {
        // Measured from the fixed start, so the view's own movement does not bend the path: a
        // distance of 150 gives offsets 37.5, 75, 112.5 and 150.
        touches.SetTouch(0, {start.x + distance * move / kMoves, start.y});
        stepFrame();
    }
    touches.LiftTouch(0);
    stepFrame();
    return true;
}

}  // namespace slidefall
