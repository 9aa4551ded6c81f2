/*
 * Runs a banner dialog on the shared dialog fixture and checks its entry, its pulsing warning, its
 * closing by slide count and its two buttons. The tests steer it through the slide number and the
 * player's permission to move, and see the ad request as an entry in the fixture's log.
 */
#include "ui/B43221Dialog.h"

#include "ui/DialogButton.h"

#include "DialogFixture.h"

namespace slidefall {
namespace {

class B43221DialogTest : public DialogFixture {
protected:
    B43221DialogTest() {
        context.b43221AdClk = [this](std::int32_t start) { log.Add("B43221AdClk", {start}); };
    }
    // The slide number must be set before opening, because the banner counts from it: opened at
    // 40, it stays through 42 and closes at 43. The single frame lets it start.
    Node* OpenAtSlide(std::int32_t slide) {
        constant.GameStatusData.SlideNumber = slide;
        Node* banner = Open(B43221Dialog::kName);
        Steps(1);
        return banner;
    }
    bool Shown() const { return dialogs.IsExistDialog(B43221Dialog::kName); }
};

TEST_F(B43221DialogTest, TheBannerThatAppearedAtSlide40ClosesWhenTheCountReaches43) {
    ASSERT_NE(OpenAtSlide(40), nullptr);
    for (const std::int32_t slide : {41, 42, 43}) {
        constant.GameStatusData.SlideNumber = slide;
        Steps(1);
        EXPECT_EQ(Shown(), slide < 43) << "slide " << slide;
    }
}

TEST_F(B43221DialogTest, ItSlidesInFromTheLeftAtTwiceItsSizeThenTheWarningPulses) {
    Node* banner = OpenAtSlide(0);
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->Scale().x, 2.0f);
    EXPECT_FLOAT_EQ(banner->Scale().y, 2.0f);
    EXPECT_LT(banner->Position().x, -0.9f * constant.ScreenWidth);
    Node* warning = banner->FindChild("warningImg");
    ASSERT_NE(warning, nullptr);
    EXPECT_NEAR(warning->Opacity(), B43221Dialog::kWarningRest, 1e-6);
    const double arrived = SecondsUntil([&] { return banner->Position().x == 0.0f; });
    // Two frames of tolerance: one already ran in OpenAtSlide before the timing began, and arrival
    // is only noticed on whole frames.
    EXPECT_NEAR(arrived, B43221Dialog::kSlideInTime, 2.0 / 60.0);
    // The glow brightens over one second and dims over the next, on and on.
    Steps(60);
    EXPECT_GT(warning->Opacity(), 0.95f);
    Steps(60);
    EXPECT_LT(warning->Opacity(), B43221Dialog::kWarningRest + 0.05f);
}

TEST_F(B43221DialogTest, AdAsksTheScreenOnlyWhileThePlayerMayMove) {
    for (const bool mayMove : {false, true}) {
        log.Clear();
        player.UserCanMove = mayMove;
        Node* banner = OpenAtSlide(7);
        ASSERT_NE(banner, nullptr);
        banner->Find("btnAd")->GetComponent<DialogButton>()->Click();
        EXPECT_EQ(log.Count("B43221AdClk", {7}), mayMove ? 1u : 0u);
        // Closes the banner so that the next pass opens a fresh one under the other permission.
        banner->Find("btnClose")->GetComponent<DialogButton>()->Click();
        Steps(1);
        EXPECT_FALSE(Shown());
    }
}

}  // namespace
}  // namespace slidefall
