#include "ui/SceneChain.h"

#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "services/ZuvoGlobal.h"
#include "services/ZuvoTools.h"

namespace slidefall {
namespace {

TEST(SceneChainTest, SplashFadesInWaitsThenLoadingLeadsIntoTheGame) {
    Scene scene;
    FrameLoop loop{scene};
    ZuvoGlobal ads;
    int gameBuilds = 0;
    StartSceneChain(scene, ads, [&](Scene& s) {
        ++gameBuilds;
        s.CreateNode("GameScene3");
    });
    const auto step = [&] { loop.Step(1.0 / 60.0); };
    step();
    Node* splash = scene.Find("SplashScene");
    ASSERT_NE(splash, nullptr);
    EXPECT_LT(splash->Opacity(), 0.05f);
    for (int i = 0; i < 30; ++i) step();
    EXPECT_NEAR(splash->Opacity(), 0.5f, 0.05f);

    // Fully shown after 1 s, then DelayTime (1 s) before the loading scene.
    double elapsed = 1.0 / 60.0 * 31;
    while (scene.Find("LoadingScene") == nullptr && elapsed < 5.0) {
        step();
        elapsed += 1.0 / 60.0;
    }
    EXPECT_NEAR(elapsed, 2.0, 3.0 / 60.0);
    EXPECT_EQ(scene.Find("SplashScene"), nullptr);
    EXPECT_EQ(gameBuilds, 0);
    step();
    step();
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(scene.Find("LoadingScene"), nullptr);
    EXPECT_NE(scene.Find("GameScene3"), nullptr);
    Node* tools = scene.Find("ZuvoTools");
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->GetComponent<ZuvoTools>()->HasKey("sf"));
    for (int i = 0; i < 120; ++i) step();
    EXPECT_EQ(gameBuilds, 1);
}

// The loading work runs a slice a frame from the splash's second frame on, so the first frame
// shows at once and the wait does the work; the splash's timing stays; the loading scene builds
// the game in its first frame when the work is done, and runs what is left otherwise.
TEST(SceneChainTest, TheSplashsWaitRunsTheLoadingStepAndTheLoadingSceneWhatIsLeft) {
    struct Case {
        int slices;
        int loadingFrames;  // frames of the loading scene before the game is built
    };
    for (const Case c : {Case{3, 1}, Case{180, 60}}) {
        Scene scene;
        FrameLoop loop{scene};
        ZuvoGlobal ads;
        int gameBuilds = 0;
        int steps = 0;
        StartSceneChain(
            scene, ads, [&](Scene&) { ++gameBuilds; }, [&] { return ++steps == c.slices; });
        const auto step = [&] { loop.Step(1.0 / 60.0); };
        step();
        EXPECT_EQ(steps, 0) << c.slices;
        int frames = 1;
        for (; frames < 300 && scene.Find("LoadingScene") == nullptr; ++frames) step();
        EXPECT_NEAR(frames / 60.0, 2.0, 3.0 / 60.0) << c.slices;
        EXPECT_EQ(steps, std::min(c.slices, frames - 1)) << c.slices;
        Node* ring = scene.Find("LoadingScene/loading");
        ASSERT_NE(ring, nullptr);
        int loadingFrames = 0;
        for (; loadingFrames < 300 && gameBuilds == 0; ++loadingFrames) step();
        EXPECT_NEAR(loadingFrames, c.loadingFrames, 2) << c.slices;
        EXPECT_EQ(steps, c.slices);
        for (int i = 0; i < 10; ++i) step();
        EXPECT_EQ(steps, c.slices);
        EXPECT_EQ(gameBuilds, 1);
        EXPECT_EQ(scene.Find("LoadingScene"), nullptr);
    }
}

}  // namespace
}  // namespace slidefall
