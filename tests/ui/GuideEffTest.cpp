/*
 * Checks two overlays drawn over board blocks: the hand that shows a move, and the tip box with
 * its arrow. The Guide helper refills the board from (position, length) pairs, makes the overlay
 * under effGroup and binds it; UpdateGuidePos then starts the slide the tests step through. The
 * tip test goes through the fixture's effects instead and looks up the box among the children of
 * effGroup. Expected places rest on cells of 116 units and a board centred on the origin.
 */
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "ui/effects/GuideEff.h"
#include "ui/effects/IceTip.h"

namespace slidefall {
namespace {

class GuideEffTest : public EffectFixture {
protected:
    // A hand overlay made from the real template, on a board with the given blocks.
    GuideEff& Guide(std::initializer_list<std::pair<std::int32_t, std::int32_t>> pieces) {
        blocks.ResetData();
        for (const auto& [pos, length] : pieces) {
            blocks.SetBlockDataByIndex(
                pos, std::make_shared<BlockRecord>(BlockRecord{length, 1, pos, 0, 0, 0}));
        }
        blocks.UpdateMap();
        Node& node =
            scene.Instantiate(*templates.FindChild("GuideEff"), screen.FindChild("effGroup"));
        GuideEff& guide = *node.GetComponent<GuideEff>();
        guide.Bind(constant, blocks);
        return guide;
    }
    // 464 is half the width of eight columns. A two-cell block at column 2 gives (1 + 2) * 116 -
    // 464 = -116.
    float CellCentreX(float column, float length) const {
        return (length * 0.5f + column) * 116.0f - 464.0f;
    }
};

TEST_F(GuideEffTest, HandStartsOnTheBlockAndSlidesRightAtThreeQuartersOfASecondPerColumn) {
    // A two-cell block at row 1, column 2, dragged to column 5; it will fall to row 0.
    GuideEff& guide = Guide({{0, 2}, {10, 2}});
    // The pair is the block's cell and its target column: cell 10 is 1 * 8 + 2, so row 1, column
    // 2.
    guide.UpdateGuidePos({10, 5});
    EXPECT_EQ(guide.hand->Position(), (Vec2{CellCentreX(2, 2), 116 + 58 - 580}));
    EXPECT_GT(guide.hand->Scale().x, 0.0f);
    // The mask covers the two lowest rows, so its centre lies one cell above the bottom edge at
    // -580.
    EXPECT_EQ(guide.guideMask->Size(), (Vec2{928, 2 * 116}));
    EXPECT_EQ(guide.guideMask->Position(), (Vec2{0, 116 - 580}));
    // The outline sits where the block comes to rest: row 0 of column 5.
    EXPECT_EQ(guide.dstTip->Position(), (Vec2{CellCentreX(5, 2), 58 - 580}));
    EXPECT_EQ(guide.dstTip->Size(), (Vec2{232, 116}));
    // Drawn from the two-cell outline: a stretched one-cell outline squashes its dashes.
    EXPECT_EQ(SpriteOf(guide.dstTip), "Images3/Guide/target_outline_2");

    const float endX = CellCentreX(5, 2);
    StepSeconds(0.1 + 0.75 * 3);  // the wait and three columns
    EXPECT_NEAR(guide.hand->Position().x, endX, 2.0f);
    StepSeconds(0.1 + 1.125);  // back in half the time
    EXPECT_NEAR(guide.hand->Position().x, CellCentreX(2, 2), 2.0f);
}

TEST_F(GuideEffTest, HandIsMirroredForAMoveToTheLeftAndAZeroMoveDoesNotSlide) {
    GuideEff& guide = Guide({{6, 1}});
    guide.UpdateGuidePos({6, 1});
    EXPECT_LT(guide.hand->Scale().x, 0.0f);
    StepSeconds(0.1 + 0.75 * 5);
    EXPECT_NEAR(guide.hand->Position().x, CellCentreX(1, 1), 2.0f);

    // This replaces the leftward slide started above; were that still running, the hand would have
    // left column 6 after a second.
    guide.UpdateGuidePos({6, 6});
    EXPECT_GT(guide.hand->Scale().x, 0.0f);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(guide.hand->Position().x, CellCentreX(6, 1));
}

struct TipCase {
    std::int32_t pos;
    bool low;
    bool left;
};

TEST_F(GuideEffTest, TipBoxFlipsAboveABlockLowOnTheBoard) {
    const Node& objBase = *templates.FindChild("IceTip");
    const Vec2 arrowScale = objBase.Find("iceFrame/arrow")->Scale();
    const float arrowY = objBase.Find("iceFrame/arrow")->Position().y;
    const float textOffset = std::fabs(objBase.FindChild("tip")->Position().y);
    // Cell 66 is row 8, column 2; cells 5 and 1 are both in row 0.
    for (const TipCase& c :
         {TipCase{66, false, true}, TipCase{5, true, false}, TipCase{1, true, true}}) {
        BlockView& view = AddView(c.pos, 2);
        effects->ShowIceTipEff(view);
        Node* tipNode = nullptr;
        Node& layer = *screen.FindChild("effGroup");
        for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
            // Boxes from earlier rounds may still be listed as children, so destroyed ones are
            // passed over.
            if (layer.Child(i)->Name() == "IceTip(Clone)" && !layer.Child(i)->IsDestroyed())
                tipNode = layer.Child(i);
        }
        ASSERT_NE(tipNode, nullptr);
        const IceTip& tip = *tipNode->GetComponent<IceTip>();
        const Vec2 frame = tip.iceFrame->Position();
        // (116, 58) is half of a two-cell block, so the frame is centred on it and 10 units larger
        // each way.
        EXPECT_EQ(frame, (view.node->Position() + Vec2{116, 58}));
        EXPECT_EQ(tip.iceFrame->Size(), (Vec2{242, 126}));
        EXPECT_EQ(tip.arrow->Scale().x, c.left ? -arrowScale.x : arrowScale.x);
        EXPECT_EQ(tip.arrow->Scale().y, c.low ? -arrowScale.y : arrowScale.y);
        EXPECT_EQ(tip.arrow->Position().y, c.low ? -arrowY : arrowY);
        EXPECT_EQ(tip.tip->Position().y, c.low ? frame.y + textOffset : frame.y - textOffset);
        tipNode->GetComponent<IceTip>()->OnMaskClk();
        Steps(1);
    }
}

}  // namespace
}  // namespace slidefall
