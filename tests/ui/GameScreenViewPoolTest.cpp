// The block views and clear steps the game screen takes again: a view or step used for one block
// must carry nothing of it into the next.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "ui/BlockItem.h"

namespace slidefall {
namespace {

constexpr std::int32_t kBronze = 2;

void ForEachBlockView(Node& node, const std::function<void(Node&, BlockItem&)>& visit) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = *node.Child(i);
        if (auto* item = child.GetComponent<BlockItem>()) visit(child, *item);
        ForEachBlockView(child, visit);
    }
}

// The names of a view's children other than its picture: the overlays effects left on it.
std::vector<std::string> Overlays(const Node& view) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < view.ChildCount(); ++i) {
        if (view.Child(i)->Name() != "img") names.push_back(view.Child(i)->Name());
    }
    return names;
}

bool HasOverlayStartingWith(const Node& view, std::string_view prefix) {
    for (const std::string& name : Overlays(view)) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}

// Plays with every effect on show until the views have gone round the pool more than once, then
// looks at each view: one on the board shows its own block's picture and nothing of another
// block's specials or ice; one idle in the pool holds no block and no overlay.
TEST_F(GameScreenTest, RecycledViewsShowOnlyTheirOwnBlock) {
    HarnessOptions options;
    options.realEffects = true;
    options.seed = 5;
    Boot(options);
    // Every block that comes onto the board is given a view; once more blocks have come than the
    // pool holds views, views are being taken again.
    std::set<const BlockRecord*> seen;
    std::vector<BlockRecordPtr> keptAlive;  // so that no address is used twice
    while (seen.size() < 110 && Status().SlideNumber < 55) {
        const std::optional<MoveData> move = PickMove(Board(), true);
        ASSERT_TRUE(move.has_value());
        DragAt(move->PosIndex, static_cast<float>(move->Columns));
        RunResult result = harness->RunUntilRest();
        if (result == RunResult::SecondChanceOffered) {
            // Taken: it clears four rows of views at once, and play goes on.
            harness->Dialogs().DestroyDialog("SecondChanceDialog");
            harness->Screen().SecondChanceResult({{"success", true}});
            result = harness->RunUntilRest();
        }
        ASSERT_EQ(result, RunResult::Rest) << "move " << Status().SlideNumber;
        for (int pos = 0; pos < kBoardCells; ++pos) {
            if (BlockRecordPtr record = Board().GetBlockDataByIndex(pos)) {
                if (seen.insert(record.get()).second) keptAlive.push_back(record);
            }
        }
    }
    ASSERT_GE(seen.size(), 110u);
    harness->StepSeconds(2.0);
    ASSERT_TRUE(harness->CheckRest().empty()) << harness->CheckRest().front();

    int onBoard = 0;
    int idle = 0;
    ForEachBlockView(harness->GetScene().Root(), [&](Node& node, BlockItem& item) {
        if (node.Name() != "BlockItem(Clone)") return;  // the template
        const BlockRecordPtr& record = item.GetData();
        if (!node.ActiveSelf()) {
            ++idle;
            EXPECT_EQ(record, nullptr) << "an idle view still holds a block";
            EXPECT_TRUE(Overlays(node).empty()) << "an idle view keeps " << Overlays(node)[0];
            return;
        }
        ASSERT_NE(record, nullptr);
        ++onBoard;
        const std::string& expected =
            item.blockSpriteFrames[static_cast<std::size_t>(record->Color - 1)]
                                  [static_cast<std::size_t>(record->Length - 1)];
        EXPECT_EQ(item.GetSprite(), expected) << "view at " << record->Pos;
        const Node* picture = node.FindChild("img");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetComponent<Image>()->Sprite(), expected) << "view at " << record->Pos;
        EXPECT_FLOAT_EQ(node.Opacity(), 1.0f) << "view at " << record->Pos;
        if (record->Special == 0) {
            EXPECT_FALSE(HasOverlayStartingWith(node, "SpecialEff")) << "view at " << record->Pos;
        }
        if (!Board().IsIce(record->Pos)) {
            EXPECT_FALSE(HasOverlayStartingWith(node, "IceEff")) << "view at " << record->Pos;
        }
    });
    EXPECT_GT(onBoard, 0);
    EXPECT_GT(idle, 0);
}

// Regression: a view put back in the pool kept the record of the block it had shown, so cleared
// blocks lived on with nothing on the board to show them.
TEST_F(GameScreenTest, ClearedBlocksAreLetGoByTheViewsThatShowedThem) {
    // The bronze block clears in row 0 and splits the yellow block above it into two.
    SaveBoard({{2, 0, 1, kBronze}, {4, 2, 2}, {1, 6, 3}, {1, 14, 4}, {3, 8, 5}});
    Boot();
    std::vector<std::weak_ptr<BlockRecord>> cleared;
    for (const std::int32_t pos : {0, 2, 6, 8}) cleared.push_back(Board().GetBlockDataByIndex(pos));
    DragAt(14, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);
    ASSERT_EQ(Status().SpecialBronze, 1);
    harness->StepSeconds(1.0);

    // The board's record pool keeps every record it made; nothing else may hold a cleared one.
    for (std::size_t i = 0; i < cleared.size(); ++i) {
        EXPECT_EQ(cleared[i].use_count(), 1) << "cleared block " << i << " is still held";
    }
    EXPECT_TRUE(harness->CheckRest().empty());
}

// A step taken again for the next clear of the same move shows only its own bronze block.
TEST_F(GameScreenTest, ASecondClearStepShowsOnlyItsOwnBronzeSplit) {
    // Row 1 clears with its bronze block first; the block above row 0's hole then falls two rows
    // and clears row 0 with the other bronze block.
    SaveBoard({{2, 0, 1, kBronze},
               {1, 2},
               {4, 4},
               {2, 8, 2, kBronze},
               {2, 10},
               {3, 12},
               {1, 22},
               {1, 19}});
    Boot();
    DragAt(22, 1.0f);
    ASSERT_EQ(harness->RunUntilRest(), RunResult::Rest);

    const auto splits = Log().Named("ShowClearSpecialEffBronze");
    ASSERT_EQ(splits.size(), 2u) << Log().Summary();
    EXPECT_EQ(splits[0].args[0], 8);
    EXPECT_EQ(splits[1].args[0], 0);
    EXPECT_EQ(Status().SpecialBronze, 2);
    EXPECT_EQ(Status().RemoveNumber, 2);
}

}  // namespace
}  // namespace slidefall
