/*
 * Plays small clips on a scene without a window and checks what the nodes show and when the clips
 * end. The clips are written as JSON in the fixture, and time moves only when a test steps the
 * frame loop, by a sixtieth of a second a frame, so times can be counted in frames. A listener
 * notes each finished clip with the frame it finished on, which lets the tests compare whole
 * histories. The last test feeds the clip reader broken data and needs no scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AnimationPlayer.h"
#include "engine/FrameLoop.h"
#include "engine/Image.h"
#include "engine/Scene.h"

namespace slidefall {
namespace {

// Clips are shared and constant, so several players can hold the same one without copying it.
std::shared_ptr<const AnimationClip> Clip(const char* text) {
    return std::make_shared<AnimationClip>(AnimationClip::FromJson(nlohmann::json::parse(text)));
}

// The members are built in the order they are declared: the loop and the nodes need the scene, and
// the player needs its node. The log comes first so that it outlives the scene that was given it.
class AnimationPlayerTest : public ::testing::Test {
protected:
    AnimationPlayerTest() {
        scene.SetLogger(log);
        scene.CreateNode("img", &man).AddComponent<Image>("Images3/man_0");
        // JS_1 lasts 0.5 s, or 30 frames. The values of a sprite track are indexes into its
        // "sprites" list, so the key at 0.25 s with value 1 shows man_2. A track with no path
        // drives the player's own node, and "img" names the child made above.
        player.AddClip(Clip(R"({"name": "JS_1", "duration": 0.5, "tracks": [
            {"property": "opacity", "keys": [[0, 0], [0.5, 1]]},
            {"path": "img", "property": "sprite", "keys": [[0, 0], [0.25, 1]],
             "sprites": ["Images3/man_1", "Images3/man_2"]}]})"));
        player.AddClip(Clip(R"({"name": "JS_daiji", "duration": 1.0, "loop": true, "tracks": [
            {"property": "rotation", "keys": [[0, 0], [0.5, 10], [1, 0]]}]})"));
        // An entry reads "JS_1@30": the clip's name and the frame count when it finished.
        player.AddCompleteListener([this](const std::string& name) {
            completions.push_back(name + "@" + std::to_string(scene.Clock().FrameCount()));
        });
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(1.0 / 60.0);
    }

    MemoryLogger log;
    Scene scene;
    FrameLoop loop{scene};
    Node& man = scene.CreateNode("man");
    AnimationPlayer& player = man.AddComponent<AnimationPlayer>();
    std::vector<std::string> completions;
};

// After 15 frames (0.25 s of 0.5) the opacity is halfway, and the second sprite key has just been
// reached. The clip ends on frame 30, keeps its last values, and must not report again in the 60
// frames that follow.
TEST_F(AnimationPlayerTest, AOnceClipKeyframesItsNodesAndReportsItsEnd) {
    ASSERT_TRUE(player.SetAnimation(0, "JS_1", false));
    EXPECT_FLOAT_EQ(man.Opacity(), 0.0f);  // first frame shown at once
    Steps(15);
    EXPECT_NEAR(man.Opacity(), 0.5f, 1e-4f);
    EXPECT_EQ(man.Find("img")->GetComponent<Image>()->Sprite(), "Images3/man_2");
    Steps(15);
    EXPECT_FLOAT_EQ(man.Opacity(), 1.0f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(completions, (std::vector<std::string>{"JS_1@30"}));
    Steps(60);
    EXPECT_EQ(completions.size(), 1u);
}

// The listener starts the next clip from inside the completion call, so the player must cope with
// being changed while it reports. JS_daiji starts on frame 30 and lasts 60 frames, so its passes
// end on frames 90 and 150. At frame 60 it is 0.5 s in, at its 10 degree key.
TEST_F(AnimationPlayerTest, ALoopingClipReportsEveryPassAndAListenerMayChainClips) {
    player.AddCompleteListener([this](const std::string& name) {
        if (name == "JS_1") player.SetAnimation(0, "JS_daiji", true);
    });
    player.SetAnimation(0, "JS_1", false);
    Steps(30 + 30);
    EXPECT_EQ(player.CurrentName(), "JS_daiji");
    EXPECT_NEAR(man.Rotation(), 10.0f, 1e-3f);
    Steps(90);
    EXPECT_EQ(completions, (std::vector<std::string>{"JS_1@30", "JS_daiji@90", "JS_daiji@150"}));
    EXPECT_TRUE(player.IsPlaying());
}

// 15 frames bring the clip to 0.25 s. It must still stand there after 60 frames with the node
// inactive, and after 60 more with the clock's scale at 0.
TEST_F(AnimationPlayerTest, AStatePlaysWithItsOwnLoopAndPausesWithTheNodeAndTheClock) {
    ASSERT_TRUE(player.Play("JS_daiji"));
    Steps(15);
    man.SetActive(false);
    Steps(60);
    man.SetActive(true);
    EXPECT_NEAR(player.Time(), 0.25f, 1e-4f);
    scene.Clock().SetTimeScale(0.0);
    Steps(60);
    EXPECT_NEAR(player.Time(), 0.25f, 1e-4f);
}

// One call names a clip that was not added, the other a track other than 0. Each returns false and
// logs one line, hence two lines.
TEST_F(AnimationPlayerTest, UnknownClipsAndTracksAreRefusedAndLogged) {
    EXPECT_FALSE(player.SetAnimation(0, "newAnimation", false));
    EXPECT_FALSE(player.SetAnimation(1, "JS_1", false));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(log.lines.size(), 2u);
}

// The source is playing when it is copied, so an idle copy shows that the playing state was left
// behind.
TEST_F(AnimationPlayerTest, ATemplateCopySharesClipsButNotWhatPlays) {
    player.SetAnimation(0, "JS_daiji", true);
    Node& copy = scene.Instantiate(man);
    auto* copied = copy.GetComponent<AnimationPlayer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->HasClip("JS_1"));
    EXPECT_FALSE(copied->IsPlaying());
}

// In order: no name, a negative duration, an unknown property, key times that run backwards,
// sprite index 1 in a list of one, and a key with a time but no value. Each text must still be
// valid JSON, because a syntax error throws the JSON library's own exception type and not
// invalid_argument.
TEST(AnimationClipTest, MalformedDataIsRefusedWithAReason) {
    const char* cases[] = {
        R"({"duration": 1})",
        R"({"name": "a", "duration": -1})",
        R"({"name": "a", "duration": 1, "tracks": [{"property": "skew", "keys": []}]})",
        R"({"name": "a", "duration": 1, "tracks": [{"property": "x", "keys": [[1, 0], [0, 1]]}]})",
        R"({"name": "a", "duration": 1, "tracks": [{"property": "sprite", "keys": [[0, 1]], "sprites": ["s"]}]})",
        R"({"name": "a", "duration": 1, "tracks": [{"property": "x", "keys": [[0]]}]})",
    };
    for (const char* text : cases) {
        EXPECT_THROW(AnimationClip::FromJson(nlohmann::json::parse(text)), std::invalid_argument)
            << text;
    }
}

}  // namespace
}  // namespace slidefall
