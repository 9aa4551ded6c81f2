/*
 * Checks the bars that preview a row of blocks: their place, width, tint, picture and icon in two
 * layouts, and their reuse. PreviewWorld sets up the constants, an inactive template bar and the
 * group, and runs InitRes before the first update. Each test then passes records to
 * UpdateReadyGroup and reads the bars from Items, which are expected in the order of the records.
 */
#include "ui/ReadyGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/BlockRecord.h"
#include "models/Constant.h"
#include "models/SceneLayout.h"

namespace slidefall {
namespace {

// The column goes where a board block has its cell index. The special values used below are 0 for
// plain, 1 rainbow, 2 bronze, 3 gold and 4 stone.
BlockRecordPtr Record(std::int32_t length, std::int32_t color, std::int32_t column,
                      std::int32_t special = 0) {
    return std::make_shared<BlockRecord>(BlockRecord{length, color, column, special, 0, 0});
}

struct PreviewWorld {
    explicit PreviewWorld(const char* sceneVersion) {
        // Layout and cell size are set before the group is made, as the expected tints, heights
        // and widths depend on them.
        constant.Layout = SceneLayoutOf(sceneVersion);
        constant.UpdateBlockSize(116, 0);
        Node& templates = scene.CreateNode("Templates");
        templates.SetActive(false);
        Node& bar = scene.CreateNode("ReadyItem", &templates);
        // The bar needs an Image of its own and a child named "icon" with another, because bronze
        // and gold are told apart from plain bars by both.
        bar.AddComponent<Image>();
        scene.CreateNode("icon", &bar).AddComponent<Image>();
        ready = &scene.CreateNode("readyGroup").AddComponent<ReadyGroup>(constant, &bar);
        ready->InitRes();
    }
    Scene scene;
    Constant constant;
    ReadyGroup* ready = nullptr;
};

const Image& BarImage(const Node* bar) {
    return *bar->GetComponent<Image>();
}
bool IconShown(const Node* bar) {
    return bar->FindChild("icon")->ActiveSelf();
}

TEST(ReadyGroupTest, BarsStandUnderTheirColumnsWithTheTintsOfTheLayout) {
    PreviewWorld world("3");
    world.ready->UpdateReadyGroup({Record(2, 1, 0), Record(1, 4, 3, 2), Record(3, 5, 5, 3)});
    const auto& bars = world.ready->Items();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_FLOAT_EQ(bars[0]->Position().x, -464.0f);
    // A bar is placed by its left edge, whatever its length: column 3 starts at -464 + 348 = -116.
    EXPECT_FLOAT_EQ(bars[1]->Position().x, -464.0f + 3 * 116.0f);
    EXPECT_FLOAT_EQ(bars[2]->Position().y, -18.0f);
    EXPECT_FLOAT_EQ(bars[2]->Size().x, 3 * 116.0f);
    // Plain blocks all take the layout's neutral blue; bronze and gold their own tints and icons.
    EXPECT_EQ(BarImage(bars[0]).Tint(), Color::FromBytes(19, 130, 255));
    EXPECT_FALSE(IconShown(bars[0]));
    EXPECT_EQ(BarImage(bars[1]).Tint(), Color::FromBytes(98, 215, 241));
    EXPECT_TRUE(IconShown(bars[1]));
    EXPECT_EQ(BarImage(bars[2]).Tint(), Color::FromBytes(211, 154, 53));
    EXPECT_EQ(bars[2]->FindChild("icon")->GetComponent<Image>()->Sprite(),
              world.ready->specialGoldSpriteFrame);
}

TEST(ReadyGroupTest, OtherLayoutsTintPlainBarsByColourAndSitHigher) {
    PreviewWorld world("1");
    world.ready->UpdateReadyGroup(
        {Record(1, 2, 0), Record(1, 3, 2, 1), Record(2, 1, 4, 4), Record(1, 4, 7, 2)});
    const auto& bars = world.ready->Items();
    ASSERT_EQ(bars.size(), 4u);
    // Here a plain bar takes its tint from the record's colour, 2, not from one neutral tint.
    EXPECT_EQ(BarImage(bars[0]).Tint(), Color::FromBytes(126, 255, 0));
    EXPECT_FLOAT_EQ(bars[0]->Position().y, -12.0f);
    // Rainbow: its own picture with the neutral tint; stone: the plain bar, stone tint.
    EXPECT_EQ(BarImage(bars[1]).Sprite(), world.ready->specialSpriteFrame);
    EXPECT_EQ(BarImage(bars[1]).Tint(), Color::FromBytes(255, 255, 255));
    EXPECT_EQ(BarImage(bars[2]).Sprite(), world.ready->normalSpriteFrame);
    EXPECT_EQ(BarImage(bars[2]).Tint(), Color::FromBytes(208, 205, 246));
    // Bronze has a tint of its own here too, but a different one from layout "3".
    EXPECT_EQ(BarImage(bars[3]).Tint(), Color::FromBytes(198, 43, 166));
}

TEST(ReadyGroupTest, ANewRowReusesTheBarsOfThePreviousOne) {
    PreviewWorld world("3");
    world.ready->UpdateReadyGroup({Record(1, 1, 0), Record(1, 1, 2), Record(1, 1, 4)});
    // A copy, not a reference: the next update replaces the contents of Items, and the old bars
    // are still needed below.
    const std::vector<Node*> first = world.ready->Items();
    world.ready->UpdateReadyGroup({Record(4, 2, 4)});
    ASSERT_EQ(world.ready->Items().size(), 1u);
    EXPECT_FLOAT_EQ(world.ready->Items()[0]->Size().x, 4 * 116.0f);
    // The previous row's bars are back in the pool, idle until their turn comes again.
    int activeBars = 0;
    for (Node* bar : first) activeBars += bar->ActiveSelf() ? 1 : 0;
    // None of the three being active also shows that the new row's bar is a different node.
    EXPECT_EQ(activeBars, 0);
}

}  // namespace
}  // namespace slidefall
