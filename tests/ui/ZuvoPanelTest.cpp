/*
 * Shows the privacy and age panels from hand-made records and checks which record a channel gets,
 * how the panel is scaled and its text area inset, and how it closes, reopens and scrolls. Record
 * derives the sprite names and text from one word, so an assertion on a sprite name tells which
 * record was used. PanelWorld connects the panels to the fixture's tools, so a panel can be opened
 * by message or by a direct call. The scroll tests set the fixture's text height before opening
 * the panel, then step a frame before dragging.
 */
#include "ui/ZuvoPanel.h"

#include <gtest/gtest.h>

#include "ZuvoFixture.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "ui/ScrollText.h"
#include "ui/ZuvoPanels.h"

namespace slidefall {
namespace {

using ZuvoType::Channel;

// The four margins all differ, so mixing up two of them would change the size or the centre that
// the inset test expects. Black text goes to "vivo" alone, which makes the colour a sign of the
// chosen record too.
ZuvoPanelConfig Record(const std::string& picture, Vec2 size = {900, 1300}) {
    ZuvoPanelConfig config;
    config.title = "Privacy notice";
    config.content = "text of " + picture;
    config.panel = picture;
    config.panelSize = size;
    config.close = picture + "_close";
    config.closeSize = {96, 100};
    config.top = 190;
    config.bottom = 70;
    config.left = 60;
    config.right = 40;
    config.color = picture == "vivo" ? ZuvoWordColor::BLACK : ZuvoWordColor::WHITE;
    return config;
}

// A record for every channel that has a place, and the panel's own one.
ZuvoPanels::Records AllRecords() {
    ZuvoPanelConfigs configs;
    configs.config = Record("own");
    const char* names[] = {"huawei", "xiaomi", "vivo", "oppo", "p4399"};
    // names follows the order of kPanelChannels, and the tests below index configs the same way: 2
    // is VIVO, 3 is OPPO. A channel added there needs a name at the same index, because the loop
    // runs to that array's size.
    for (std::size_t i = 0; i < kPanelChannels.size(); ++i) configs.configs[i] = Record(names[i]);
    // Both panels start from equal copies, so a test that alters privacyPolicy leaves the age
    // panel's records whole.
    return {configs, configs};
}

// The panels are built after the base's tools, global and touch manager, which they are given, and
// are destroyed before the base's destructor empties the scene.
struct PanelWorld : ZuvoWorld {
    explicit PanelWorld(Channel channel, ZuvoPanels::Records records = AllRecords())
        : ZuvoWorld(channel), panels(*tools, global.get(), &touch, std::move(records)) {}
    ZuvoPanels panels;
};

TEST(ZuvoPanelTest, AdaptChoosesTheRecordOfEveryChannelAndTheOwnOneElsewhere) {
    const struct {
        Channel channel;
        const char* picture;
    } cases[] = {{Channel::HUAWEI, "huawei"}, {Channel::XIAOMI, "xiaomi"}, {Channel::VIVO, "vivo"},
                 {Channel::OPPO, "oppo"},     {Channel::P_4399, "p4399"},  {Channel::NONE, "own"},
                 {Channel::TOPON, "own"},     {Channel::P_233, "own"}};
    for (const auto& c : cases) {
        PanelWorld world(c.channel);
        ASSERT_TRUE(world.tools->SendMessage(ZuvoPanels::kShowPrivacyPolicy));
        Node* made = world.panels.PrivacyPolicy();
        ASSERT_NE(made, nullptr) << c.picture;
        EXPECT_TRUE(made->ActiveSelf());
        EXPECT_EQ(made->FindComponent<Image>("panel")->Sprite(), c.picture);
        EXPECT_EQ(made->FindComponent<Image>("panel/close")->Sprite(),
                  std::string(c.picture) + "_close");
        const Label& text = *made->FindComponent<Label>("panel/maskView/content");
        EXPECT_EQ(text.Text(), std::string("text of ") + c.picture);
        const Color expected = c.channel == Channel::VIVO ? Color::FromBytes(0, 0, 0)
                                                          : Color::FromBytes(255, 255, 255);
        // Red alone is enough to tell black from white.
        EXPECT_EQ(text.TextColor().r, expected.r) << c.picture;

        world.tools->SendMessage(ZuvoPanels::kShowAgeAppropriateTips);
        ASSERT_NE(world.panels.AgeAppropriateTips(), nullptr);
        EXPECT_EQ(world.panels.AgeAppropriateTips()->FindComponent<Image>("panel")->Sprite(),
                  c.picture);
    }
}

TEST(ZuvoPanelTest, TheTextAreaIsInsetFromThePanelsEdges) {
    PanelWorld world(Channel::NONE);
    world.panels.ShowPrivacyPolicy();
    world.panels.ShowAgeAppropriateTips();
    // 900 × 1300 less left 60, right 40, top 190, bottom 70; the centre moves right by
    // (60 − 40) / 2 and down by (190 − 70) / 2.
    for (Node* area : {world.panels.PrivacyPolicy()->Find("panel/maskView"),
                       world.panels.AgeAppropriateTips()->Find("panel/content")}) {
        EXPECT_FLOAT_EQ(area->Size().x, 800.0f);
        EXPECT_FLOAT_EQ(area->Size().y, 1040.0f);
        EXPECT_FLOAT_EQ(area->Position().x, 10.0f);
        // Canvas positions count y upward, so 60 down reads as −60.
        EXPECT_FLOAT_EQ(area->Position().y, -60.0f);
    }
}

TEST(ZuvoPanelTest, APanelTooSmallForTheScreenIsEnlarged) {
    auto records = AllRecords();
    // At 760 of 1080 the panel covers about 0.70 of the width, under the 0.8 it should reach, so
    // the scale becomes 864 / 760, about 1.14.
    records.privacyPolicy.configs[3] = Record("oppo", {760, 1100});
    {
        PanelWorld world(Channel::OPPO, records);
        world.panels.ShowPrivacyPolicy();
        // Taller than wide: to 0.8 of the canvas width.
        EXPECT_FLOAT_EQ(world.panels.PrivacyPolicy()->Find("panel")->Scale().x, 0.8f * 1080 / 760);
    }
    {
        // Wider than tall: to 0.85 of the canvas height.
        records.privacyPolicy.configs[3] = Record("oppo", {500, 300});
        PanelWorld world(Channel::OPPO, records);
        world.tools->SetScreenSize(1920.0f, 1080.0f);
        world.panels.ShowPrivacyPolicy();
        // The height comes from the tools because the canvas need not match the landscape screen
        // pixel for pixel.
        const float height = world.tools->CanvasSize().y;
        EXPECT_FLOAT_EQ(world.panels.PrivacyPolicy()->Find("panel")->Scale().y,
                        0.85f * height / 300);
    }
    {
        // Taller than the window: made smaller until it fits, so its close button stays on it.
        PanelWorld world(Channel::HUAWEI, records);
        world.tools->SetScreenSize(1920.0f, 1080.0f);
        world.panels.ShowPrivacyPolicy();
        EXPECT_FLOAT_EQ(world.panels.PrivacyPolicy()->Find("panel")->Scale().y,
                        world.tools->CanvasSize().y / 1300);
    }
    // On the portrait screen 900 of 1080 is already about 0.83 of the width and 1300 is less than
    // 1920, so neither rule changes the size.
    PanelWorld world(Channel::HUAWEI, records);
    world.panels.ShowPrivacyPolicy();
    EXPECT_FLOAT_EQ(world.panels.PrivacyPolicy()->Find("panel")->Scale().x, 1.0f);
}

TEST(ZuvoPanelTest, AChannelWithoutItsRecordCannotShowThePanelAndSaysSoOnce) {
    auto records = AllRecords();
    // A listed channel does not fall back to the panel's own record when its entry is empty; that
    // record serves channels outside the list, such as TOPON.
    records.privacyPolicy.configs[2].reset();  // VIVO
    PanelWorld world(Channel::VIVO, records);
    EXPECT_FALSE(world.panels.ShowPrivacyPolicy());
    world.Step();
    EXPECT_EQ(world.panels.PrivacyPolicy(), nullptr);
    EXPECT_EQ(world.Warnings(), 1u);
    EXPECT_EQ(world.scene.Find("privacyPolicy"), nullptr);
    // The other panel of the channel is unaffected.
    EXPECT_TRUE(world.panels.ShowAgeAppropriateTips());
}

TEST(ZuvoPanelTest, ClosingHidesThePanelAndShowingAgainReusesIt) {
    PanelWorld world(Channel::NONE);
    world.panels.ShowAgeAppropriateTips();
    Node* made = world.panels.AgeAppropriateTips();
    made->GetComponent<ZuvoPanel>()->ClosePanel();
    EXPECT_FALSE(made->ActiveSelf());
    EXPECT_EQ(world.log.lines.back().message, "ccc");
    world.panels.ShowAgeAppropriateTips();
    EXPECT_EQ(world.panels.AgeAppropriateTips(), made);
    EXPECT_TRUE(made->ActiveSelf());
}

// The privacy notice's window is 800 × 1040 at the screen's centre, 10 right and 60 down.
TEST(ZuvoPanelTest, ThePrivacyTextScrollsByDragAndWheelWithinItsLength) {
    PanelWorld world(Channel::NONE);
    world.metrics.height = 2040.0f;  // 1000 beyond the window
    world.panels.ShowPrivacyPolicy();
    world.Step();
    Node& window = *world.panels.PrivacyPolicy()->Find("panel/maskView");
    ScrollText& scroll = *window.GetComponent<ScrollText>();
    EXPECT_FLOAT_EQ(scroll.Range(), 1000.0f);
    const float top = window.Find("content")->Position().y;

    // Screen y grows downward, so going from 1100 to 800 is an upward drag. It raises the offset
    // and the content's canvas position by the same 300.
    world.Drag({550, 1100}, {550, 800});  // 300 pixels up
    EXPECT_FLOAT_EQ(scroll.Offset(), 300.0f);
    EXPECT_FLOAT_EQ(window.Find("content")->Position().y, top + 300.0f);

    world.source.SetMousePosition({550, 1000});
    world.source.TurnWheel(-2.0f);  // toward the player: further down the text
    world.Step();
    EXPECT_FLOAT_EQ(scroll.Offset(), 300.0f + 2 * ScrollText::kWheelStep);

    // 1300 pixels of drag exceed the whole range of 1000, so the offset has to stop at the end.
    world.Drag({550, 1400}, {550, 100});  // far past the end
    EXPECT_FLOAT_EQ(scroll.Offset(), 1000.0f);
    world.source.TurnWheel(50.0f);
    world.Step();
    EXPECT_FLOAT_EQ(scroll.Offset(), 0.0f);

    // The wheel over another part of the screen leaves the text alone, as does a drag that
    // starts outside the window.
    world.source.SetMousePosition({20, 20});
    world.source.TurnWheel(-1.0f);
    world.Step();
    // The window spans y 500 to 1540, so this drag starts below it and ends inside: the starting
    // point decides. From offset 0 both this drag and the wheel turn before it would move the text
    // if they counted.
    world.Drag({550, 1780}, {550, 1500});
    EXPECT_FLOAT_EQ(scroll.Offset(), 0.0f);
}

TEST(ZuvoPanelTest, ATextThatFitsDoesNotScroll) {
    PanelWorld world(Channel::NONE);
    world.metrics.height = 400.0f;
    world.panels.ShowPrivacyPolicy();
    world.Step();
    ScrollText& scroll =
        *world.panels.PrivacyPolicy()->Find("panel/maskView")->GetComponent<ScrollText>();
    // The same drag moves the long text by 300; here 400 of text in a window of 1040 leaves no
    // range.
    world.Drag({550, 1100}, {550, 800});
    EXPECT_FLOAT_EQ(scroll.Offset(), 0.0f);
}

}  // namespace
}  // namespace slidefall
