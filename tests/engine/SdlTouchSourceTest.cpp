/*
 * Feeds hand-made SDL events straight into an SdlTouchSource and checks the touches, mouse state
 * and wheel movement it reports. Nothing passes through SDL's event queue, so each event takes
 * effect in the order the test writes it. Reads do not consume state by themselves: FrameRead
 * marks the end of a frame's reading, and releases and wheel totals depend on where it falls.
 * Tests that want a release to count at once must therefore call it between press and release.
 * Positions are checked in pixels of the 320 by 480 window.
 */
#include "engine/SdlTouchSource.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

namespace slidefall {
namespace {

// A hidden window on SDL's dummy video driver: 320 x 480 points and pixels.
class SdlTouchSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver is chosen while the video subsystem starts, so the hint has to come first. It
        // lets the tests run without a display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("touch", 0, 0, 320, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        source_ = std::make_unique<SdlTouchSource>(window_);
    }
    void TearDown() override {
        // The source was built on the window, so it goes first.
        source_.reset();
        // TearDown also runs when an assertion in SetUp failed, and the window may then not exist.
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // x and y are fractions of the window from 0 to 1, as SDL reports fingers: 0.5 and 0.25 mean
    // pixel (160, 120). The default device is an arbitrary one, different from SDL's mark for
    // touches made from the mouse.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        source_->HandleEvent(event);
    }
    // Unlike fingers, mouse positions are in window coordinates. A which of 0 stands for an
    // ordinary mouse, not SDL_TOUCH_MOUSEID.
    void MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.button.type = type;
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        source_->HandleEvent(event);
    }
    void Window(SDL_WindowEventID id) {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        source_->HandleEvent(event);
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlTouchSource> source_;
};

TEST_F(SdlTouchSourceTest, FingersGetTheSmallestFreeIdAndWindowPixels) {
    Finger(SDL_FINGERDOWN, 900001, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 900002, 0.0f, 1.0f);
    // Moves the first finger without changing its id or its place in the list: 0.25 of 320 is 80
    // and 0.5 of 480 is 240.
    Finger(SDL_FINGERMOTION, 900001, 0.25f, 0.5f);
    auto touches = source_->Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].position, (Vec2{80, 240}));
    EXPECT_EQ(touches[1].fingerId, 1);
    EXPECT_EQ(touches[1].position, (Vec2{0, 480}));

    // The same SDL finger id on another device is another finger.
    source_->FrameRead();
    Finger(SDL_FINGERUP, 900001, 0.25f, 0.5f);
    // Reuses SDL id 900002 while device 7 still holds it. The finger lifted above freed id 0, so
    // the new one gets 0, yet it is listed after id 1: the list follows arrival, not id.
    Finger(SDL_FINGERDOWN, 900002, 0.1f, 0.1f, 8);
    touches = source_->Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 1);
    EXPECT_EQ(touches[1].fingerId, 0);
    EXPECT_EQ(touches[1].position, (Vec2{32, 48}));
}

// A quick click between two frames was never seen: it stays down for the next read, and goes up
// at the read after; a release after a read goes up at once.
TEST_F(SdlTouchSourceTest, APressReleasedBeforeAReadIsHeldForThatReadOnly) {
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    EXPECT_TRUE(source_->MouseButtonHeld(0));
    // Reading twice without FrameRead gives the same touch, so several readers in one frame agree.
    ASSERT_EQ(source_->Touches().size(), 1u);
    EXPECT_EQ(source_->Touches()[0].position, (Vec2{160, 240}));
    source_->FrameRead();
    EXPECT_FALSE(source_->MouseButtonHeld(0));
    EXPECT_TRUE(source_->Touches().empty());

    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    // Marks the presses as seen, so the releases below need no holding.
    source_->FrameRead();
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    EXPECT_FALSE(source_->MouseButtonHeld(0));
    EXPECT_TRUE(source_->Touches().empty());
}

TEST_F(SdlTouchSourceTest, TouchesMadeUpFromTheMouseAreIgnored) {
    // SDL can turn mouse input into touches carrying this device id. Accepting them would report
    // one click both as a mouse button and as a finger.
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    EXPECT_TRUE(source_->Touches().empty());
}

TEST_F(SdlTouchSourceTest, MouseButtonsMapLeftRightMiddleAndIgnoreTouchMadeClicks) {
    // SDL numbers the middle button 2 and the right one 3, whereas here 0 is left, 1 right and 2
    // middle.
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20);
    EXPECT_FALSE(source_->MouseButtonHeld(0));
    EXPECT_TRUE(source_->MouseButtonHeld(1));
    EXPECT_EQ(source_->MousePosition(), (Vec2{10, 20}));
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 20);
    EXPECT_TRUE(source_->MouseButtonHeld(2));
    // Without this the right button's release would be held over for the next read.
    source_->FrameRead();
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 20);
    EXPECT_FALSE(source_->MouseButtonHeld(1));

    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60, SDL_TOUCH_MOUSEID);
    EXPECT_FALSE(source_->MouseButtonHeld(0));
    // The ignored click must not move the mouse either, so the position is still that of the
    // middle click.
    EXPECT_EQ(source_->MousePosition(), (Vec2{10, 20}));
}

TEST_F(SdlTouchSourceTest, LeavingTheWindowPutsTheMouseOffScreenAndLosingFocusReleasesAll) {
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    Window(SDL_WINDOWEVENT_LEAVE);
    // A negative x lies outside the window, so no position test can hit anything. The button stays
    // held, as a drag may leave the window and return.
    EXPECT_LT(source_->MousePosition().x, 0.0f);
    EXPECT_TRUE(source_->MouseButtonHeld(0));

    // These presses have not been through a FrameRead, yet losing focus drops them at once instead
    // of holding them for one.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(source_->MouseButtonHeld(0));
    EXPECT_TRUE(source_->Touches().empty());
}

TEST_F(SdlTouchSourceTest, TheWheelAddsUpUntilAReadAndAReversedWheelCountsTheFingersWay) {
    const auto wheel = [this](float y, Uint32 direction, Uint32 which = 0) {
        SDL_Event event{};
        event.wheel.type = SDL_MOUSEWHEEL;
        event.wheel.which = which;
        event.wheel.preciseY = y;
        event.wheel.direction = direction;
        source_->HandleEvent(event);
    };
    wheel(1.0f, SDL_MOUSEWHEEL_NORMAL);
    wheel(0.5f, SDL_MOUSEWHEEL_NORMAL);
    wheel(2.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID);  // made up from a touch: ignored
    EXPECT_FLOAT_EQ(source_->WheelTurned(), 1.5f);
    source_->FrameRead();
    EXPECT_FLOAT_EQ(source_->WheelTurned(), 0.0f);
    // SDL flips the sign of the amount when the direction is reversed, so the source negates it: 1
    // becomes -1.
    wheel(1.0f, SDL_MOUSEWHEEL_FLIPPED);
    EXPECT_FLOAT_EQ(source_->WheelTurned(), -1.0f);
}

}  // namespace
}  // namespace slidefall
