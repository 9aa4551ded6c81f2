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

TEST(SceneChainTest, TheLoadingSceneRunsItsStepEachFrameAndTurnsItsRingUntilTheStepIsDone) {
    Scene scene;
    FrameLoop loop{scene};
    ZuvoGlobal ads;
    int gameBuilds = 0;
    int steps = 0;
    StartSceneChain(
        scene, ads, [&](Scene&) { ++gameBuilds; }, [&] { return ++steps == 3; });
    const auto step = [&] { loop.Step(1.0 / 60.0); };
    for (int i = 0; i < 300 && scene.Find("LoadingScene") == nullptr; ++i) step();
    Node* ring = scene.Find("LoadingScene/loading");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(steps, 0);

    step();
    step();
    const float turned = ring->Rotation();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(gameBuilds, 0);
    EXPECT_NE(turned, 0.0f);
    step();
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(gameBuilds, 1);
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(scene.Find("LoadingScene"), nullptr);
}

}  // namespace
}  // namespace slidefall
