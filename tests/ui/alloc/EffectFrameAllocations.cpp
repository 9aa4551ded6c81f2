// Starts every effect that keeps running on its own (the dead warning's pulse, the hint nudge,
// the tutorial hand, the gold and bronze overlays' loops, a gold strike's jitter) and then counts
// every operator new over ten seconds of frames: a frame of running effects must allocate nothing.
// Its own program, because it replaces the global allocation functions.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/FrameLoop.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/ManagerLocalData.h"
#include "manager/MemoryKeyValueStore.h"
#include "models/Blocks.h"
#include "models/Clock.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/Tools.h"
#include "ui/effects/GuideEff.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/SceneEffectController.h"
#include "ui/harness/RecordingPeers.h"

#include "AllocationCounter.h"

namespace slidefall {
namespace {

int Run() {
    Scene scene;
    FrameLoop loop{scene};
    MemoryKeyValueStore store;
    ManagerLocalData localData{store};
    Constant constant;
    constant.UpdateBlockSize(116, 0);
    FixedClock clock;
    Tools tools{7, clock};
    Blocks blocks{constant, tools};
    Player player{localData, constant, clock};
    RequestLog log{[&scene] { return scene.Clock().Time(); }};
    log.SetEnabled(false);
    RecordingAudio audio{log};
    Node& templates = scene.CreateNode("Templates");
    templates.SetActive(false);
    Node& screen = scene.CreateNode("GamePlayDialog");
    Node& boardBg = scene.CreateNode("blockGroupBg", &screen);
    Node& blockGroup = scene.CreateNode("blockGroup", &screen);
    Node& ready = scene.CreateNode("readyGroup", &screen);
    MaterPool& materPool = screen.AddComponent<MaterPool>();
    EffectTemplates set = BuildEffectTemplates(scene, constant, materPool, templates);
    const EffectAnchors anchors = BuildEffectAnchors(scene, constant, blockGroup, &boardBg, &ready);
    auto& effects = screen.AddComponent<SceneEffectController>(
        EffectWorld{constant, blocks, player, tools, audio}, anchors, std::move(set), materPool);

    std::map<std::int32_t, BlockView> views;
    std::map<std::int32_t, std::string> sprites;
    const auto addView = [&](std::int32_t pos, std::int32_t length, std::int32_t special) {
        Node& node = scene.CreateNode("BlockItem(Clone)", &blockGroup);
        node.SetPivot({0.0f, 0.0f});
        node.SetSize(static_cast<float>(length * 116), 116.0f);
        node.SetPosition(static_cast<float>(-464 + (pos % 8) * 116),
                         static_cast<float>(-580 + (pos / 8) * 116));
        Node& img = scene.CreateNode("img", &node);
        img.SetPivot({0.0f, 0.0f});
        img.SetSize(node.Size());
        sprites[pos] = "Images3/Block/block_1_" + std::to_string(length);
        img.AddComponent<Image>(sprites[pos]);
        return views[pos] = BlockView{&node, length, 1, special, pos, sprites[pos]};
    };
    EffectScreenLink link;
    link.viewAt = [&views](std::int32_t pos) -> std::optional<BlockView> {
        const auto found = views.find(pos);
        if (found == views.end()) return std::nullopt;
        return found->second;
    };
    effects.SetScreenLink(link);
    loop.Step(1.0 / 60.0);

    const BlockView gold = addView(0, 2, 3);
    const BlockView bronze = addView(8, 3, 2);
    const BlockView plain = addView(16, 2, 0);
    const BlockView struck = addView(2, 1, 0);
    blocks.SetBlockDataByIndex(16, std::make_shared<BlockRecord>(BlockRecord{2, 1, 16, 0, 0, 0}));
    blocks.UpdateMap();
    effects.LoadResAsync_AfterLoadScene();
    effects.AddSpecialEff(gold, 3, true);
    effects.AddSpecialEff(bronze, 2, false);
    effects.ShowDeadWarning();
    effects.ShowClearTip(plain, {2, 0, 16});
    effects.ShowClearSpecialEffGold(0, {2});
    Node& guide = scene.Instantiate(*templates.FindChild("GuideEff"), anchors.effGroup);
    guide.GetComponent<GuideEff>()->Bind(constant, blocks);
    guide.GetComponent<GuideEff>()->UpdateGuidePos({16, 20});
    (void)struck;

    for (int frame = 0; frame < 180; ++frame) loop.Step(1.0 / 60.0);  // everything under way
    const long before = alloc::Allocations();
    const int frames = 600;
    for (int frame = 0; frame < frames; ++frame) loop.Step(1.0 / 60.0);
    const long allocations = alloc::Allocations() - before;
    std::printf("%d frames of running effects, %ld allocations\n", frames, allocations);
    return allocations == 0 ? 0 : 1;
}

}  // namespace
}  // namespace slidefall

int main() {
    return slidefall::Run();
}
