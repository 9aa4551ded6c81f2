// The effects that tell the layouts apart: a block's own score, the gold glows and split, and the
// level-up banner, each as the layout's values record chooses it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectBoard.h"
#include "engine/AnimationPlayer.h"
#include "models/SceneLayout.h"

namespace slidefall {
namespace {

// Keeps no board of its own, because the layout is picked by the version string handed to
// EffectBoard's constructor; a test that compares layouts has to build a new board for each
// version. The two helpers turn a node's state into text that a failed check can print.
class EffectLayoutVariantsTest : public ::testing::Test {
protected:
    // The glyph names of a pop-up's row, left to right.
    static std::vector<std::string> Glyphs(const Node& numGroup) {
        std::vector<std::string> row;
        // Walks the children in order, since the row is compared as a sequence. A destroyed child
        // can still be listed under its parent, so it is skipped, but a merely inactive one is
        // counted.
        for (std::size_t i = 0; i < numGroup.ChildCount(); ++i) {
            const Node& glyph = *numGroup.Child(i);
            if (glyph.IsDestroyed()) continue;
            const std::string& sprite = glyph.GetComponent<Image>()->Sprite();
            // Cuts the path just after "Eff/", so "Images3/Eff/Gold/halo_3" would give
            // "Gold/halo_3". The path has to contain "Eff/" for the cut to mean anything.
            row.push_back(sprite.substr(sprite.find("Eff/") + 4));
        }
        return row;
    }

    static std::string Playing(const Node* node) {
        const auto* player = node != nullptr ? node->GetComponent<AnimationPlayer>() : nullptr;
        return player != nullptr ? std::string(player->CurrentName()) : "<none>";
    }
};

TEST_F(EffectLayoutVariantsTest, EachLayoutShowsItsOwnPopupOfTheBlocksScore) {
    const struct {
        const char* version;
        const char* popup;  // nullptr: none
        std::vector<std::string> glyphs;
    } kCases[] = {
        {"1", "BlockScoreEff(Clone)", {"ComboScore/plus_1", "ComboScore/2_1", "ComboScore/4_1"}},
        {"2", "BlockScoreEff1(Clone)", {"BlockScore/plus", "BlockScore/2", "BlockScore/4"}},
        {"3", nullptr, {}},
    };
    // A score of 24 gives three glyphs, the plus and the digits 2 and 4; the expected sprite sets
    // differ between versions 1 and 2.
    for (const auto& c : kCases) {
        EffectBoard board(c.version);
        BlockView& block = board.AddView(10, 3, 2);
        board.effects->ShowClearBlockEff(block, true, 24);
        // With no pop-up expected there is no name to look up, so the first known name is tried
        // here and the second one below; both must be absent.
        Node* popup = board.Eff(c.popup != nullptr ? c.popup : "BlockScoreEff(Clone)");
        if (c.popup == nullptr) {
            EXPECT_EQ(popup, nullptr) << c.version;
            EXPECT_EQ(board.Eff("BlockScoreEff1(Clone)"), nullptr) << c.version;
            continue;
        }
        // Fatal, because the lines below dereference the pop-up.
        ASSERT_NE(popup, nullptr) << c.version;
        EXPECT_EQ(Glyphs(*popup->Find("text/numGroup")), c.glyphs) << c.version;
        // Centred on the block's picture, in the effect layer.
        EXPECT_EQ(popup->Position(), block.Position() + block.PictureCentre()) << c.version;
        EXPECT_EQ(Playing(popup), "blockScore");
        // One second outlasts the rise. The node is switched off but still exists, which is why
        // the same pointer can be asked again.
        board.StepSeconds(1.0);
        EXPECT_FALSE(popup->ActiveSelf()) << c.version << ": back in its pool after the rise";
    }
}

TEST_F(EffectLayoutVariantsTest, NoPopupOfABlocksScoreWhereTheClearShowsNoScore) {
    // Version 1 does have a pop-up for a block's score, so its absence here comes from the
    // arguments: first the flag is false with a score of 16, then the flag is true with a score of
    // 0.
    EffectBoard s("1");
    BlockView& block = s.AddView(3, 2, 4);
    s.effects->ShowClearBlockEff(block, false, 16);  // the rows a second chance clears
    s.effects->ShowClearBlockEff(block, true, 0);
    EXPECT_EQ(s.Eff("BlockScoreEff(Clone)"), nullptr);
}

// Regression: the digits go back to a pool shared with the move's score pop-up, so a short
// score shown after a long one must carry none of the long one's glyphs.
TEST_F(EffectLayoutVariantsTest, ABlockScorePopupUsedAgainShowsOnlyItsOwnScore) {
    EffectBoard s("1");
    BlockView& block = s.AddView(3, 2, 4);
    // 1024 lays out five glyphs and 8 needs two, so three would be left over if the row were not
    // emptied. Glyphs counts inactive children too, so hiding the old digits would not be enough
    // to pass.
    s.effects->ShowClearBlockEff(block, true, 1024);
    s.StepSeconds(1.0);
    s.effects->ShowClearBlockEff(block, true, 8);
    EXPECT_EQ(Glyphs(*s.Eff("BlockScoreEff(Clone)/text/numGroup")),
              (std::vector<std::string>{"ComboScore/plus_1", "ComboScore/8_1"}));
}

TEST_F(EffectLayoutVariantsTest, GoldGlowBreathesWhileIdleAndPulsesWhileHintedOnlyWhereShown) {
    for (const char* version : {"1", "2", "3"}) {
        EffectBoard board(version);
        // The expectation is read from the layout record and not written per version, so the test
        // follows the record when its flag changes.
        const bool glows = board.constant.Layout.goldGlows;
        BlockView& gold = board.AddView(20, 3, 1, 3);
        board.effects->LoadResAsync_effGold();
        board.effects->AddSpecialEff(gold, 3, true);
        Node* glow = gold.node->Find("SpecialEffGold(Clone)/glow");
        if (!glows) {
            EXPECT_EQ(glow, nullptr) << version << ": the game's layout carries no glow";
            continue;
        }
        ASSERT_NE(glow, nullptr) << version;
        EXPECT_TRUE(glow->ActiveSelf()) << version;
        EXPECT_EQ(board.SpriteOf(glow), "Images3/Eff/Gold/halo_3");
        // The block is three cells of 116 long and one high, with 60 added each way: 408 by 176.
        EXPECT_EQ(glow->Size(), (Vec2{3 * 116 + 60, 116 + 60}));
        EXPECT_EQ(Playing(glow), "daiji");
        // The state's name is also the name of the animation expected to play. Going back to
        // "daiji" checks that the change can be undone.
        board.effects->ShowSpecialGoldOtherEff(gold, "tishi");
        EXPECT_EQ(Playing(glow), "tishi") << version;
        board.effects->ShowSpecialGoldOtherEff(gold, "daiji");
        EXPECT_EQ(Playing(glow), "daiji") << version;
    }
}

TEST_F(EffectLayoutVariantsTest, GoldSplitSendsASparkToEachLongBlockAndOpensItsCuts) {
    EffectBoard s("2");
    s.AddView(20, 1, 1, 3);
    BlockView& four = s.AddView(0, 4, 2);
    s.AddView(44, 4, 5);
    s.effects->LoadResAsync_effGold();
    // Position 60 must add nothing: the two real blocks give two sparks and six cuts, where a
    // third would make it three and nine.
    s.effects->ShowClearSpecialEffGoldSplit(20,
                                            std::vector<std::int32_t>{0, 44, 60});  // 60: no view
    Node& layer = *s.screen.FindChild("effGroup");
    // Counts only live, active children of the layer, because effects that have finished may
    // remain there switched off.
    const auto shown = [&layer](const std::string& name) {
        int count = 0;
        for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
            const Node& child = *layer.Child(i);
            if (child.ActiveSelf() && !child.IsDestroyed() && child.Name() == name) ++count;
        }
        return count;
    };
    EXPECT_EQ(shown("GoldSplitSpark(Clone)"), 2);
    EXPECT_EQ(shown("GoldSplitSeam(Clone)"), 0);
    s.StepSeconds(0.45);  // both sparks have landed, the second 0.08 s after the first
    EXPECT_EQ(shown("GoldSplitSpark(Clone)"), 0);
    // A block of four cells has three inner borders, so two blocks give six cuts. Fatal, since the
    // positions read next assume that the cuts exist.
    ASSERT_EQ(shown("GoldSplitSeam(Clone)"), 6) << "three cuts in each four";
    // The first four's cuts stand between its cells, at its middle height.
    std::vector<float> xs;
    for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
        const Node& seam = *layer.Child(i);
        // The blocks at 0 and 44 lie in different rows, so the height alone tells their cuts
        // apart. Half a cell, 58, above the block's position is its middle.
        const bool onFirst = seam.Position().y == four.Position().y + 116.0f / 2.0f;
        if (seam.Name() == "GoldSplitSeam(Clone)" && onFirst) xs.push_back(seam.Position().x);
    }
    const float left = four.Position().x;
    // The cuts stand one, two and three cells from the block's left edge, and the comparison also
    // expects them in that order among the layer's children.
    EXPECT_EQ(xs, (std::vector<float>{left + 116, left + 232, left + 348}));
    s.StepSeconds(1.0);
    EXPECT_EQ(shown("GoldSplitSeam(Clone)"), 0);
}

TEST_F(EffectLayoutVariantsTest, TheGameLayoutMarksAGoldSplitWithNoSparks) {
    EffectBoard s("3");
    s.AddView(20, 1, 1, 3);
    s.AddView(0, 4, 2);
    s.effects->LoadResAsync_effGold();
    s.effects->ShowClearSpecialEffGoldSplit(20, std::vector<std::int32_t>{0});
    // Half a second is longer than version 2 needs to have its cuts on show, so a late effect
    // would be caught. Eff must find no node at all, not even a hidden one.
    s.StepSeconds(0.5);
    EXPECT_EQ(s.Eff("GoldSplitSpark(Clone)"), nullptr);
    EXPECT_EQ(s.Eff("GoldSplitSeam(Clone)"), nullptr);
}

TEST_F(EffectLayoutVariantsTest, TheLayoutsValuesChooseTheLevelUpBanner) {
    const struct {
        const char* version;
        const char* banner;
        float tensX, unitsX;  // of level 12
    } kCases[] = {{"1", "LevelUpEff(Clone)", 125.0f, 235.0f},
                  {"2", "LevelUpEff1(Clone)", -55.0f, 55.0f},
                  {"3", "LevelUpEff(Clone)", 125.0f, 235.0f}};
    // Both digits are 110 apart in each case; the pair is centred on 180 for versions 1 and 3 and
    // on 0 for version 2.
    for (const auto& c : kCases) {
        EffectBoard board(c.version);
        board.effects->ShowLevelUpEff(12);
        Node* banner = board.effects->LevelUpEffNode();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->Name(), c.banner) << c.version;
        EXPECT_EQ(banner->Find("eff/num")->Position().x, c.tensX) << c.version;
        EXPECT_EQ(banner->Find("eff/num1")->Position().x, c.unitsX) << c.version;
        // The units digit of 12 is the 2, so "num1" must carry that sprite.
        EXPECT_EQ(board.SpriteOf(banner->Find("eff/num1")), "Images3/Eff/LevelUp/2");
        EXPECT_EQ(Playing(banner), "levelUp");
    }
    // The burst's single digit stands in its middle.
    EffectBoard board("2");
    // A level below ten uses "num" alone: it moves to 0, between the -55 and 55 of a pair, and
    // "num1" is switched off.
    board.effects->ShowLevelUpEff(7);
    EXPECT_EQ(board.effects->LevelUpEffNode()->Find("eff/num")->Position().x, 0.0f);
    EXPECT_FALSE(board.effects->LevelUpEffNode()->Find("eff/num1")->ActiveSelf());
    board.StepSeconds(3.0);
    EXPECT_FALSE(board.effects->LevelUpEffNode()->ActiveSelf());
}

}  // namespace
}  // namespace slidefall
