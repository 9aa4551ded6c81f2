#include "ui/DialogButton.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/FrameLoop.h"
#include "engine/HeadlessPlatformServices.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SdlTouchSource.h"
#include "input/TouchManager.h"

namespace slidefall {
namespace {

// A button in the middle of a 320 × 480 window on SDL's dummy video driver, its window's events
// fed by hand to the touch source as the window runner feeds them.
class DialogButtonClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("buttons", 0, 0, 320, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        source_ = std::make_unique<SdlTouchSource>(window_);
        manager_ = std::make_unique<TouchManager>(scene_, *source_, platform_);
        loop_.AddHook(FrameStage::Touch, *manager_);
        Node& button = scene_.CreateNode("again");
        button.SetSize(400.0f, 200.0f);
        button.AddComponent<Image>("Images3/Dialog/btn_green");
        button.AddComponent<DialogButton>(manager_.get()).SetOnClick([this] { ++clicks_; });
    }
    void TearDown() override {
        if (manager_) loop_.RemoveHook(*manager_);
        scene_.Destroy(*scene_.Find("again"));
        scene_.FlushDestroyed();
        manager_.reset();
        source_.reset();
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The window's centre, where the button is.
    void Press(bool down, bool finger) {
        SDL_Event event{};
        if (finger) {
            event.tfinger.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
            event.tfinger.touchId = 7;
            event.tfinger.fingerId = 1;
            event.tfinger.x = 0.5f;
            event.tfinger.y = 0.5f;
        } else {
            event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = 160;
            event.button.y = 240;
        }
        source_->HandleEvent(event);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop_.Step(1.0 / 60.0);
    }

    SDL_Window* window_ = nullptr;
    Scene scene_;
    FrameLoop loop_{scene_};
    HeadlessPlatformServices platform_{320, 480};
    std::unique_ptr<SdlTouchSource> source_;
    std::unique_ptr<TouchManager> manager_;
    int clicks_ = 0;
};

// Touchpads send a click as a press and its release between two frames: "Play again" ignored
// it every time. The frame sees the press, the next one the release, and the button is clicked.
TEST_F(DialogButtonClickTest, APressAndItsReleaseInOneFrameAreStillAClick) {
    for (const bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "a finger" : "the mouse");
        clicks_ = 0;
        Press(true, finger);
        Press(false, finger);
        Frames(3);
        EXPECT_EQ(clicks_, 1);
        // A press held over frames clicks as before, once.
        Press(true, finger);
        Frames(2);
        Press(false, finger);
        Frames(2);
        EXPECT_EQ(clicks_, 2);
    }
}

}  // namespace
}  // namespace slidefall
