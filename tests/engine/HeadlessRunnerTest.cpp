/*
 * Runs frames without a display and checks the clock, the sound timing and the host that ties them
 * together. The runner tests step a scene and a silent audio backend directly, while the host
 * tests go through EngineHost, including its screenshot and its pause state.
 */
#include "engine/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "TempAssets.h"
#include "engine/EngineHost.h"
#include "engine/FrameLoop.h"
#include "engine/NullAudioBackend.h"
#include "engine/Scene.h"
#include "engine/SceneRenderer.h"

namespace slidefall {
namespace {

// Notes the game time each frame gave it.
class FrameRecorder final : public ComponentOf<FrameRecorder> {
public:
    // The vector is borrowed and must outlive the component.
    explicit FrameRecorder(std::vector<double>& deltas) : deltas_(&deltas) {}

protected:
    void Update() override { deltas_->push_back(GetScene().Clock().DeltaTime()); }

private:
    std::vector<double>* deltas_;
};

TEST(HeadlessRunnerTest, EveryFrameLastsExactlyOneSixtiethOfASecond) {
    Scene scene;
    FrameLoop loop(scene);
    NullAudioBackend audio;
    std::vector<double> deltas;
    scene.CreateNode("recorder").AddComponent<FrameRecorder>(deltas);
    HeadlessRunner runner(loop, audio);
    runner.Step(600);
    ASSERT_EQ(deltas.size(), 600u);
    // Compared exactly, because each frame must get the constant itself and not a measured time.
    for (double delta : deltas) ASSERT_EQ(delta, 1.0 / 60.0);
    EXPECT_EQ(scene.Clock().FrameCount(), 600u);
    // The total is a sum of 600 rounded additions, so it is only near 10 seconds.
    EXPECT_NEAR(scene.Clock().UnscaledTime(), 10.0, 1e-9);
    EXPECT_EQ(runner.FramesRun(), 600u);
}

TEST(HeadlessRunnerTest, TimeScaleSlowsGameTimeButNotTheFrames) {
    Scene scene;
    FrameLoop loop(scene);
    NullAudioBackend audio;
    // A scale of zero freezes game time, while unscaled time still gains 60 / 60 = 1 second.
    scene.Clock().SetTimeScale(0.0);
    HeadlessRunner(loop, audio).Step(60);
    EXPECT_EQ(scene.Clock().Time(), 0.0);
    EXPECT_NEAR(scene.Clock().UnscaledTime(), 1.0, 1e-9);
}

TEST(HeadlessRunnerTest, SoundsEndOnTheFrameTheirTimeIsUp) {
    Scene scene;
    FrameLoop loop(scene);
    // Every clip of this backend lasts half a second, which is 30 frames.
    NullAudioBackend audio(0.5);
    auto player = audio.CreatePlayer();
    player->SetClip(audio.LoadClip("clear_1"));
    player->Play();
    HeadlessRunner runner(loop, audio);
    // 29 frames are about 0.483 seconds, just short of the end.
    runner.Step(29);
    EXPECT_TRUE(player->IsPlaying());
    // 31 frames are about 0.517 seconds. Stepping past frame 30 keeps the check clear of rounding
    // at exactly 0.5.
    runner.Step(2);
    EXPECT_FALSE(player->IsPlaying());
}

TEST(EngineHostTest, HeadlessHostRunsFramesAndWritesTheScreenshot) {
    TempAssets out;
    EngineHost host(EngineHost::Mode::Headless);
    ASSERT_TRUE(host.Ok());
    host.Run(5);
    EXPECT_EQ(host.GetScene().Clock().FrameCount(), 5u);
    const auto file = out.Root() / "frame.png";
    ASSERT_TRUE(host.SaveScreenshot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    EXPECT_EQ(host.Renderer().Canvas().PixelWidth(), 540.0f);
    // Saving does not create missing folders; it reports failure.
    EXPECT_FALSE(host.SaveScreenshot((out.Root() / "no/such/folder/frame.png").string()));
}

TEST(EngineHostTest, SoundAndMusicHoldWhileTheAppIsInTheBackground) {
    EngineHost host(EngineHost::Mode::Headless);
    ASSERT_TRUE(host.Ok());
    auto music = host.Audio().CreatePlayer();
    music->SetClip(host.Audio().LoadClip("bg"));
    music->Play();
    host.Lifecycle().SetPaused(true);
    // Frames still run while paused, but they must not advance the sound.
    host.Run(3);
    EXPECT_TRUE(music->IsPlaying()) << "a clip of no length ended in the background";
    host.Lifecycle().SetPaused(false);
    // The clip has no length, so the first frame after resuming ends it.
    host.Run(1);
    EXPECT_FALSE(music->IsPlaying());
}

}  // namespace
}  // namespace slidefall
