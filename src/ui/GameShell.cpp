#include "ui/GameShell.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/AnimationPlayer.h"
#include "engine/Image.h"
#include "engine/ImageCache.h"
#include "engine/Node.h"
#include "engine/PicturePreparer.h"
#include "engine/Scene.h"
#include "models/Constant.h"
#include "ui/Adaptation.h"
#include "ui/Backdrop.h"
#include "ui/Man.h"
#include "ui/MenuGroupView.h"
#include "ui/TopEdgeAnchor.h"
#include "ui/TopMask.h"
#include "ui/UiBuild.h"

namespace slidefall {

namespace {

constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
// The top bar's centre below the top edge of the screen, and its shade's height.
constexpr float kTopBarDrop = 230.0f;
// Tall enough that the shade's rim line runs between the score panel and the level bar.
constexpr float kTopShadeHeight = 400.0f;
// Where the score display and the menu row sit in the bar.
constexpr float kScoreY = -10.0f;
constexpr float kMenuRowY = kScoreY + 40.0f;

const std::vector<std::string> kSkies{"Images3/Bg/backdrop", "Images3/Bg/backdrop_2",
                                      "Images3/Bg/backdrop_3"};
const std::vector<std::string> kMoons{"Images3/Bg/moon", "Images3/Bg/moon_2", "Images3/Bg/moon_3"};

const std::vector<std::string> kPoses{"Images3/Dialog/man_idle", "Images3/Dialog/man_blink",
                                      "Images3/Dialog/man_cheer", "Images3/Dialog/man_sad"};

void AddMeteors(Scene& scene, Node& bgGroup, const Constant& constant, RandomSource& cosmetic) {
    const float w = constant.ScreenWidth;
    const float h = constant.ScreenHeight;
    Node& group = scene.CreateNode("meteorGroup", &bgGroup);
    group.SetSize(w, h);
    Node& meteor = MakeImageNode(scene, "meteor", &group, "Images3/Bg/meteor", {320, 48});
    if (constant.Layout.meteorsOneAtATime) {
        // The picture's head points right; this meteor falls down to the left.
        meteor.SetRotation(-135.0f);
        group.AddComponent<MeteorGroup3>(meteor, cosmetic, w, h);
    } else {
        meteor.SetRotation(-45.0f);
        meteor.SetActive(false);
        // Meteors of this shower are drawn at up to twice their picture's size.
        meteor.GetComponent<Image>()->SetLargestStretch({2.0f, 2.0f});
        group.AddComponent<MeteorGroup>(meteor, cosmetic, w);
    }
}

std::shared_ptr<const AnimationClip> PoseClip(const char* name, float length,
                                              std::vector<Keyframe> poses,
                                              std::vector<Keyframe> lift) {
    AnimationClip clip{name, length, false, {}};
    clip.tracks.push_back(ClipTrack{"", ClipProperty::Sprite, std::move(poses), kPoses});
    clip.tracks.push_back(ClipTrack{"", ClipProperty::Y, std::move(lift), {}});
    return std::make_shared<const AnimationClip>(std::move(clip));
}

// The character's clips from its four poses (0 idle, 1 blinking, 2 cheering, 3 sad), each played
// once: three idles, the reactions and the long cheer.
Man& AddMan(Scene& scene, Node& topUI, RandomSource& cosmetic) {
    Node& man = MakeImageNode(scene, "man", &topUI, "Images3/Dialog/man_idle", {200, 175});
    const float y = kMenuRowY;
    man.SetPosition(-410.0f, y);
    const std::vector<std::shared_ptr<const AnimationClip>> clips{
        PoseClip("daiji2", 2.4f, {{0.0f, 0.0f}}, {{0.0f, y}, {1.2f, y + 8.0f}, {2.4f, y}}),
        PoseClip("daiji3", 2.0f, {{0.0f, 0.0f}, {1.4f, 1.0f}, {1.6f, 0.0f}}, {{0.0f, y}}),
        PoseClip("daiji4", 3.0f, {{0.0f, 1.0f}, {0.3f, 0.0f}, {1.5f, 1.0f}, {1.8f, 0.0f}},
                 {{0.0f, y}, {0.75f, y + 14.0f}, {1.5f, y}, {2.25f, y + 14.0f}, {3.0f, y}}),
        PoseClip("kun", 1.6f, {{0.0f, 3.0f}, {0.8f, 1.0f}, {1.2f, 3.0f}},
                 {{0.0f, y}, {0.8f, y - 10.0f}, {1.6f, y}}),
        PoseClip("newbest", 1.2f, {{0.0f, 2.0f}},
                 {{0.0f, y}, {0.3f, y + 40.0f}, {0.6f, y}, {0.9f, y + 24.0f}, {1.2f, y}}),
        PoseClip("jusang", 2.0f, {{0.0f, 3.0f}}, {{0.0f, y}, {0.6f, y - 16.0f}, {2.0f, y - 16.0f}}),
        PoseClip("xinfen1", 1.0f, {{0.0f, 2.0f}, {0.5f, 0.0f}, {0.6f, 2.0f}},
                 {{0.0f, y}, {0.25f, y + 30.0f}, {0.5f, y}, {0.75f, y + 30.0f}, {1.0f, y}}),
    };
    auto& player = man.AddComponent<AnimationPlayer>(clips);
    return man.AddComponent<Man>(player, cosmetic);
}

}  // namespace

void LeaveLaterSkiesToTheBackdrop(ImageCache& images) {
    if (!ImageCache::PreparesInBackground()) return;
    for (std::size_t i = 1; i < kSkies.size(); ++i) images.LeaveToFirstDrawing(kSkies[i]);
}

const std::string& SecondLevelSky() {
    return kSkies[1 % kSkies.size()];
}

BgGroupEffView& BuildBackdrop(Scene& scene, Node& bgGroup, const Constant& constant,
                              const TouchManager& touch, RandomSource& cosmetic,
                              PicturePreparer* pictures) {
    const float w = constant.ScreenWidth;
    const float h = constant.ScreenHeight;
    // Drawn to cover the screen: a window of any shape shows sky to every edge.
    const Vec2 skySize{kReferenceWidth, kReferenceHeight};
    Node& bg = MakeImageNode(scene, "bg", &bgGroup, kSkies.front(), skySize);
    bg.GetComponent<Image>()->SetCoversScreen(true);
    // The moons of later levels, never shown, so that loading prepares them at the size they are
    // drawn at and a level-up draws them without rasterising; the skies too, unless the backdrop
    // prepares each ahead of its level.
    const bool skiesAhead = pictures != nullptr && pictures->PreparesInBackground();
    Node& later = scene.CreateNode("laterLevels", &bgGroup);
    later.SetActive(false);
    for (std::size_t i = 1; i < kSkies.size(); ++i) {
        if (!skiesAhead) {
            MakeImageNode(scene, "bg", &later, kSkies[i], skySize)
                .GetComponent<Image>()
                ->SetCoversScreen(true);
        }
        MakeImageNode(scene, "moon", &later, kMoons[i], {260, 260});
    }
    Node& moonGroup = scene.CreateNode("moonGroup", &bgGroup);
    // Low in the top left corner, beside the score and over the board's corner.
    moonGroup.SetPosition(std::max(-w / 2.0f + 130.0f, -410.0f), h / 2.0f - 330.0f);
    Node& moon = MakeImageNode(scene, "moon", &moonGroup, kMoons.front(), {260, 260});
    moonGroup.AddComponent<MoonGroup>(moon, constant.Layout.moonTurnSeconds);
    moonGroup.AddComponent<TopEdgeAnchor>(touch);
    AddMeteors(scene, bgGroup, constant, cosmetic);
    return bgGroup.AddComponent<BgGroupEffView>(
        *bg.GetComponent<Image>(), *moon.GetComponent<Image>(), kSkies, kMoons, pictures);
}

TopBar BuildTopBar(Scene& scene, Node& topUI, Node& score, MenuGroupView& menu,
                   const Constant& constant, const TouchManager& touch, float safeTopPixels,
                   RandomSource& cosmetic) {
    const float w = constant.ScreenWidth;
    topUI.SetPosition(0.0f, constant.ScreenHeight / 2.0f - kTopBarDrop);
    Node& shade =
        MakeImageNode(scene, "topShade", &topUI, "Images3/UI/top_bar", {w, kTopShadeHeight});
    shade.SetY(kTopBarDrop - kTopShadeHeight / 2.0f);

    Node& lightGroup = scene.CreateNode("TopMask", &topUI);
    Node& light = MakeImageNode(scene, "lightEff", &lightGroup, "Images3/UI/top_light", {220, 360});
    light.SetPosition(-w / 2.0f - 110.0f, 40.0f);
    light.SetOpacity(0.0f);
    TopBar bar;
    bar.topMask = &lightGroup.AddComponent<TopMask>(light);

    score.SetParent(&topUI);
    score.SetPosition(0.0f, kScoreY);
    if (constant.Layout.loadsCharacterClips) bar.man = &AddMan(scene, topUI, cosmetic);
    menu.GetNode().SetParent(&topUI);
    menu.GetNode().SetPosition(0.0f, kMenuRowY);
    menu.SetTopMask(bar.topMask);
    topUI.AddComponent<Adaptation>(topUI, safeTopPixels, constant.DragDelta);
    topUI.AddComponent<TopEdgeAnchor>(touch, &shade);
    return bar;
}

}  // namespace slidefall
