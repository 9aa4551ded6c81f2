/*
 * Puts a button into a headless scene, shows or presses it, and checks the effect: a panel message
 * counted by a handler, a call recorded by the scripted activity, or nothing at all. Each test
 * builds its ButtonWorld, gets a configured button from Button, sends touches through Tap and then
 * reads the counters. Touches take effect as frames are stepped, so every change of a finger is
 * followed by a Step. The last test checks a row of two policy buttons instead.
 */
#include "ui/ZuvoBtn.h"

#include <gtest/gtest.h>

#include "ZuvoFixture.h"
#include "engine/Image.h"
#include "ui/AdManager.h"
#include "ui/DialogButton.h"
#include "ui/PolicyButtons.h"
#include "ui/ZuvoPanels.h"

namespace slidefall {
namespace {

using BtnType = ZuvoBtn::BtnType;
using UseType = ZuvoBtn::UseType;
using ZuvoType::Channel;

// Channel OPPO with an interstitial "acc" and its follow-up "then"; the tools canvas counts the
// panel messages it is sent.
struct ButtonWorld : ZuvoWorld {
    ButtonWorld()
        : ZuvoWorld(Channel::OPPO,
                    {MakeRecord("acc", ZuvoType::InitAdType::initInterstitialAd, "acc"),
                     MakeRecord("then", ZuvoType::InitAdType::initInterstitialAd, "then")}) {
        tools->SetMessageHandler(ZuvoPanels::kShowAgeAppropriateTips, [this] { ++agePanels; });
        tools->SetMessageHandler(ZuvoPanels::kShowPrivacyPolicy, [this] { ++privacyPanels; });
    }
    // A 200 × 100 button at the centre of the screen.
    ZuvoBtn& Button(BtnType type, Channel channel = Channel::NONE, bool isActive = true,
                    UseType use = UseType::UGUI) {
        Node& node = scene.CreateNode("btn");
        // The node stays inactive until all fields are set: an accompanying button requests its
        // advertisement on activation, so it must not wake with the default type, channel or key.
        node.SetActive(false);
        node.SetSize(200.0f, 100.0f);
        node.AddComponent<Image>("Images3/Zuvo/pill");
        ZuvoBtn& button = node.AddComponent<ZuvoBtn>(global.get(), &touch);
        button.btnType = type;
        button.channel = channel;
        button.isActive = isActive;
        button.useType = use;
        button.key = "acc";
        button.callBack = "then";
        node.SetActive(true);
        Step();
        return button;
    }
    // The default point is the centre of the 1080 × 1920 screen. Press and release get a frame
    // each, since a finger set and lifted between two steps would go unseen.
    void Tap(Vec2 at = {540, 960}) {
        source.SetTouch(0, at);
        Step();
        source.LiftTouch(0);
        Step();
    }
    std::size_t Requests() const { return activity.CallsOf("showInterstitialAd").size(); }

    int agePanels = 0;
    int privacyPanels = 0;
};

TEST(ZuvoBtnTest, AButtonOfAnotherChannelIsShownOrHiddenByIsActiveAndDoesNothing) {
    for (const bool isActive : {false, true}) {
        ButtonWorld world;
        ZuvoBtn& button = world.Button(BtnType::AGE, Channel::VIVO, isActive);
        // Button ends by activating the node, so with isActive false the button must have switched
        // its own node off again.
        EXPECT_EQ(button.GetNode().ActiveSelf(), isActive);
        EXPECT_FALSE(button.Belongs());
        world.Tap();
        button.Click();
        EXPECT_EQ(world.agePanels, 0) << isActive;
        EXPECT_EQ(world.Warnings(), 0u);
    }
}

TEST(ZuvoBtnTest, EachTypeDoesItsOwnThingWhenPressed) {
    {
        ButtonWorld world;
        world.Button(BtnType::AGE, Channel::OPPO);
        world.Tap();
        EXPECT_EQ(world.agePanels, 1);
    }
    {
        ButtonWorld world;
        world.Button(BtnType::PRIVACY);
        world.Tap();
        EXPECT_EQ(world.privacyPanels, 1);
        EXPECT_EQ(world.Requests(), 0u);
    }
    {
        ButtonWorld world;
        world.Button(BtnType::MORE_GAME);
        world.Tap();
        ASSERT_EQ(world.activity.CallsOf("jump").size(), 1u);
    }
    ButtonWorld world;
    world.Button(BtnType::AD_CLICK_EVENT);
    // Being shown is not enough for this type, unlike ACCOMPANYING; the request waits for the
    // press.
    EXPECT_EQ(world.Requests(), 0u);
    world.Tap();
    ASSERT_EQ(world.Requests(), 1u);
    // The advertisement closing requests the follow-up key.
    world.activity.Answer("onAdClose", "30", ParamOf(world.activity.Calls().back()));
    world.Step();
    EXPECT_EQ(world.Requests(), 2u);
    EXPECT_EQ(ParamOf(world.activity.CallsOf("showInterstitialAd")[1]), StableRecordParam("then"));
}

TEST(ZuvoBtnTest, AnAccompanyingButtonRequestsEachTimeItIsShownAndNotWhenPressed) {
    ButtonWorld world;
    ZuvoBtn& button = world.Button(BtnType::ACCOMPANYING);
    EXPECT_EQ(world.Requests(), 1u);
    world.Tap();
    EXPECT_EQ(world.Requests(), 1u);
    button.GetNode().SetActive(false);
    button.GetNode().SetActive(true);
    // No frame passes between the activation and this check, so the request has to be made during
    // SetActive itself.
    EXPECT_EQ(world.Requests(), 2u);

    ButtonWorld other;
    ZuvoBtn& foreign = other.Button(BtnType::ACCOMPANYING, Channel::VIVO, true);
    // isActive true keeps this button visible, so it is the foreign channel, not a hidden node,
    // that holds the request back.
    foreign.GetNode().SetActive(false);
    foreign.GetNode().SetActive(true);
    EXPECT_EQ(other.Requests(), 0u);
}

TEST(ZuvoBtnTest, ACollisionButtonIsHitByThePrimaryPointerOnItsRectangle) {
    ButtonWorld world;
    ZuvoBtn& button = world.Button(BtnType::PRIVACY, Channel::NONE, true, UseType::COLLISION);
    EXPECT_EQ(button.GetNode().GetComponent<DialogButton>(), nullptr);
    // Not a touch target: an object in the scene, hit by the game's own test.
    button.GetNode().GetComponent<Image>()->SetRaycastTarget(false);
    world.Tap({700, 960});  // 160 right of the centre: outside the 200-wide rectangle
    EXPECT_EQ(world.privacyPanels, 0);
    // 80 right of and 30 below the centre, inside the half extents of 100 and 50.
    world.Tap({620, 990});
    EXPECT_EQ(world.privacyPanels, 1);
    // A second finger is not the primary pointer.
    world.source.SetTouch(0, {100, 100});
    world.Step();
    world.source.SetTouch(1, {540, 960});
    world.Step();
    world.source.LiftAllTouches();
    world.Step();
    EXPECT_EQ(world.privacyPanels, 1);
}

TEST(ConsentButtonTest, ShownOnlyWhereTheChannelAsksAndPressingAsksAgain) {
    for (const bool asks : {false, true}) {
        ButtonWorld world;
        int asked = 0;
        // The handler is the whole difference between the two cases: without one, nothing answers
        // kShowGDPR and the consent button hides.
        if (asks) world.tools->SetMessageHandler(AdManager::kShowGDPR, [&asked] { ++asked; });
        Node& row = world.scene.CreateNode("row");
        Node& consent = AddConsentButton(world.scene, row, {0.0f, 0.0f}, &world.touch);
        AddPolicyButton(world.scene, row, "btnAge", BtnType::AGE, "Age 8+", {}, world.global.get(),
                        &world.touch);
        // With 300 between centres, two visible buttons sit at −150 and 150 and a lone one at 0,
        // so the tap below aims 150 left of the screen's centre.
        row.AddComponent<ButtonRow>(300.0f);
        world.Step();
        EXPECT_EQ(consent.ActiveSelf(), asks);
        // The row closes up around a hidden button.
        EXPECT_FLOAT_EQ(row.FindChild("btnAge")->Position().x, asks ? 150.0f : 0.0f);
        world.Tap({540 - 150, 960});
        EXPECT_EQ(asked, asks ? 1 : 0);
    }
}

}  // namespace
}  // namespace slidefall
