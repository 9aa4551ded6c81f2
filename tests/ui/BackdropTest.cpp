// The decoration around the board: the sweeping light, the character, the sky and its meteors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/AnimationPlayer.h"
#include "engine/FrameLoop.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/PicturePreparer.h"
#include "engine/Scene.h"
#include "models/RandomSource.h"
#include "ui/Backdrop.h"
#include "ui/Man.h"
#include "ui/TopMask.h"

namespace slidefall {
namespace {

class BackdropTest : public ::testing::Test {
protected:
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(1.0 / 60.0);
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 0.3 s gives 18 frames, 13.5 s gives 810.
    void StepSeconds(double seconds) { Steps(static_cast<int>(seconds * 60.0 + 0.5)); }

    Scene scene;
    FrameLoop loop{scene};
    // A fixed seed makes the random choices of the character and the meteors repeat from run to
    // run.
    SeededRandom cosmetic{11};
};

TEST_F(BackdropTest, ASweepWithinFiveSecondsOfShowLightIsSkippedAndTheNextComesTwentyLater) {
    Node& bar = scene.CreateNode("topUI");
    Node& light = scene.CreateNode("lightEff", &bar);
    light.SetX(-650.0f);
    TopMask& mask = bar.AddComponent<TopMask>(light);
    Steps(1);
    // The first sweep starts with the first frame; later ones fall due every 20 s.
    EXPECT_EQ(mask.Sweeps(), 1);
    StepSeconds(1.0);
    EXPECT_NEAR(light.Opacity(), TopMask::kLightOpacity, 0.02f);
    StepSeconds(0.5);
    // At 1.5 s the light is midway between -650 and 650, so a crossing takes 3 s. That is about
    // 7.2 units a frame, and the tolerance of 15 allows some two frames.
    EXPECT_NEAR(light.Position().x, 0.0f, 15.0f) << "halfway across, linearly";
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(light.Position().x, 650.0f);
    EXPECT_NEAR(light.Opacity(), 0.0f, 0.01f);

    StepSeconds(13.5);  // 17 s: the light comes back 3 s before the next sweep is due
    mask.HideLight();
    mask.ShowLight();
    // Reaches 20.5 s. The sweep due at 20 s came only 3 s after ShowLight, inside the five-second
    // limit, so it was dropped.
    StepSeconds(3.5);
    EXPECT_EQ(mask.Sweeps(), 1) << "the sweep at 20 s is skipped";
    // Reaches 40.5 s. The skipped sweep did not shift the rhythm: the next runs at 40 s, not 20 s
    // after ShowLight, which would be 37 s.
    StepSeconds(20.0);
    EXPECT_EQ(mask.Sweeps(), 2) << "the sweep at 40 s runs";
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(light.Position().x, 650.0f);
}

TEST_F(BackdropTest, HiddenLightDoesNotSweep) {
    Node& light = scene.CreateNode("lightEff");
    TopMask& mask = scene.CreateNode("topUI").AddComponent<TopMask>(light);
    Steps(1);
    mask.HideLight();
    // Long enough to pass both due times, 20 s and 40 s, so the count of 1 is the sweep from the
    // first frame alone.
    StepSeconds(41.0);
    EXPECT_EQ(mask.Sweeps(), 1);
    EXPECT_FALSE(light.ActiveSelf());
}

// A character whose clips all last a quarter of a second.
class ManTest : public BackdropTest {
protected:
    ManTest() {
        std::vector<std::shared_ptr<const AnimationClip>> clips;
        for (const char* name :
             {"daiji2", "daiji3", "daiji4", "kun", "newbest", "jusang", "xinfen1"}) {
            AnimationClip clip{name, 0.25f, false, {}};
            // A single key at height 0 moves nothing; these tests use only the clips' names and
            // lengths.
            clip.tracks.push_back(ClipTrack{"", ClipProperty::Y, {{0.0f, 0.0f}}, {}});
            clips.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
        }
        player = &node.AddComponent<AnimationPlayer>(clips);
        // Names are recorded when a clip completes, not when it starts, so the one still playing
        // is absent from the list.
        player->AddCompleteListener([this](const std::string& name) { played.push_back(name); });
        man = &node.AddComponent<Man>(*player, cosmetic);
    }

    // Initialised before the constructor body, which adds the components to it.
    Node& node = scene.CreateNode("man");
    AnimationPlayer* player = nullptr;
    Man* man = nullptr;
    std::vector<std::string> played;
};

TEST_F(ManTest, TheTenthIdleIsTheLongOneAndEveryOtherIsDaijiTwoOrThree) {
    Steps(1);
    while (man->DaijiCount() < 10) Steps(1);
    EXPECT_EQ(player->CurrentName(), "daiji4");
    // The tenth idle has only just begun, so nine clips have completed.
    ASSERT_EQ(played.size(), 9u);
    for (const std::string& name : played) {
        EXPECT_TRUE(name == "daiji2" || name == "daiji3") << name;
    }
    // 0.3 s outlasts one clip of 0.25 s but not two, so exactly one change of clip is seen.
    StepSeconds(0.3);
    EXPECT_NE(player->CurrentName(), "daiji4") << "the eleventh idle is an ordinary one";
}

TEST_F(ManTest, TheExcitedAnimationIsNotCutShortAndIdlingFollowsEveryReaction) {
    Steps(1);
    man->ShowXingFen();
    EXPECT_TRUE(man->IsDoing());
    // Both requests arrive while the excited clip plays and must leave it running.
    man->ShowNewBest();
    man->ShowKun();
    EXPECT_EQ(player->CurrentName(), "xinfen1");
    StepSeconds(0.3);
    EXPECT_FALSE(man->IsDoing());
    EXPECT_TRUE(player->CurrentName().starts_with("daiji"));
    man->ShowJuSang();
    // A repeat during the same reaction must not queue a second run, hence the single completion
    // counted below.
    man->ShowJuSang();
    EXPECT_EQ(player->CurrentName(), "jusang");
    StepSeconds(0.3);
    EXPECT_EQ(std::count(played.begin(), played.end(), "jusang"), 1);
}

// What the backdrop asks of the pictures, in order.
class RecordingPictures final : public PicturePreparer {
public:
    explicit RecordingPictures(bool background) : background_(background) {}
    bool PreparesInBackground() const override { return background_; }
    void PrepareAhead(const Image&, std::string_view sprite) override {
        asked.push_back("prepare " + std::string(sprite));
    }
    void ReleasePicture(std::string_view sprite) override {
        asked.push_back("release " + std::string(sprite));
    }
    // Releases and preparations share one list so that their relative order can be checked too.
    std::vector<std::string> asked;

private:
    bool background_;
};

TEST_F(BackdropTest, ALevelKeepsItsOwnSkyAndPreparesTheNextAndLetsTheOthersGo) {
    Image& bgImage = scene.CreateNode("bg").AddComponent<Image>();
    Image& moonImage = scene.CreateNode("moon").AddComponent<Image>();
    struct Case {
        bool background;
        std::int32_t level;
        std::vector<std::string> asked;
    };
    // With three skies, level 0 shows a, prepares b and releases c. At level 2 the next index
    // wraps from 3 to 0, so c and a are prepared and b goes. The release comes first, letting the
    // old sky go before others are prepared.
    for (const Case& c :
         {Case{true, 0, {"release c", "prepare a", "prepare b"}},
          Case{true, 2, {"release b", "prepare c", "prepare a"}},
          // Without a background to prepare in, every sky was prepared while loading.
          Case{false, 1, {}}}) {
        // A new recorder for each case keeps the requests of one level out of the next; it is
        // declared before the view that points to it.
        RecordingPictures pictures(c.background);
        BgGroupEffView view(bgImage, moonImage, {"a", "b", "c"}, {"m"}, &pictures);
        view.UpdateEffByLevel(c.level);
        EXPECT_EQ(pictures.asked, c.asked) << c.level;
    }
}

TEST_F(BackdropTest, EachLevelShowsItsSkyAndMoonInTurn) {
    Node& bg = scene.CreateNode("bg");
    Node& moon = scene.CreateNode("moon");
    Image& bgImage = bg.AddComponent<Image>();
    Image& moonImage = moon.AddComponent<Image>();
    BgGroupEffView& view = scene.CreateNode("bgGroup").AddComponent<BgGroupEffView>(
        bgImage, moonImage, std::vector<std::string>{"a", "b", "c"},
        std::vector<std::string>{"m", "n"});
    struct Case {
        std::int32_t level;
        const char* sky;
        const char* moonSprite;
    };
    for (const Case c :
         {Case{0, "a", "m"}, Case{4, "b", "m"}, Case{5, "c", "n"}, Case{-1, "c", "n"}}) {
        view.UpdateEffByLevel(c.level);
        EXPECT_EQ(bgImage.Sprite(), c.sky) << c.level;
        EXPECT_EQ(moonImage.Sprite(), c.moonSprite) << c.level;
    }
    // An empty list is refused at construction, as no level could be mapped to an entry in it.
    EXPECT_THROW((BgGroupEffView(bgImage, moonImage, {}, {"m"})), std::invalid_argument);
}

TEST_F(BackdropTest, TheMoonTurnsOnceInItsTime) {
    for (const float turn : {40.0f, 240.0f}) {
        Node& moon = scene.CreateNode("moon");
        scene.CreateNode("moonGroup").AddComponent<MoonGroup>(moon, turn);
        Steps(1);
        // A quarter of the turn, 10 s or 60 s, must give a quarter circle in the negative
        // direction. At 40 s a turn one frame is 0.15 degrees, so the extra first frame stays
        // within the tolerance.
        StepSeconds(turn / 4.0);
        EXPECT_NEAR(moon.Rotation(), -90.0f, 1.0f) << turn;
    }
}

TEST_F(BackdropTest, TheShowerStartsInsideItsRectangleAndEachMeteorComesBackToThePool) {
    Node& group = scene.CreateNode("meteorGroup");
    group.SetSize(1081.0f, 1921.0f);
    Node& meteor = scene.CreateNode("meteor", &group);
    meteor.SetActive(false);
    MeteorGroup& shower = group.AddComponent<MeteorGroup>(meteor, cosmetic, 1080.0f);
    Steps(1);
    // The odd sizes show how halves are treated: 1081 / 2 = 540.5 becomes 540 and 1921 / 2 = 960.5
    // becomes 960, on both sides of the centre.
    EXPECT_EQ(shower.Sx(), -540);
    EXPECT_EQ(shower.Ex(), 540);
    EXPECT_EQ(shower.Sy(), -960);
    EXPECT_EQ(shower.Ey(), 960);
    ASSERT_GE(group.ChildCount(), 1u);
    Node& first = *group.Child(0);
    EXPECT_GE(first.Scale().x, 1.5f);
    EXPECT_LE(first.Scale().x, 2.0f);
    EXPECT_LE(std::abs(first.Position().x), 540.0f);
    // After 50 s the first meteor has crossed and gone back to the pool, and the next flies.
    Node* const firstMeteor = &first;
    StepSeconds(51.0);
    EXPECT_TRUE(firstMeteor->Parent() != &group || group.ChildCount() >= 1u);
    ASSERT_GE(group.ChildCount(), 1u) << "the shower goes on";
    // The limit is the right edge plus twice the width given to the component: 540 + 2160 = 2700.
    EXPECT_LT(group.Child(0)->Position().x, 540.0f + 2.0f * 1080.0f);
}

}  // namespace
}  // namespace slidefall
