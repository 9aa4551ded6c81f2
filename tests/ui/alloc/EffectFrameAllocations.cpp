// Counts every operator new while effects play, on the real templates: a frame of effects that
// keep running on their own (the dead warning's pulse, the hint nudge, the tutorial hand, the gold
// and bronze overlays' loops, a gold strike's jitter) must allocate nothing, and neither may the
// effects a move asks for once their pools have been prepared and used once (clear bursts,
// flashes, pop-ups, gold strikes and lines, bronze cuts, freezes, stones, grey-outs, banners),
// in every layout: the older ones add each block's score, the gold glows and the gold split.
// Its own program, because it replaces the global allocation functions.

#include <cstdio>
#include <vector>

#include "engine/Scene.h"
#include "ui/effects/GuideEff.h"
#include "ui/effects/SceneEffectController.h"

#include "AllocationCounter.h"
#include "EffectBoard.h"

namespace slidefall {
namespace {

long RunningEffects(const char* sceneVersion) {
    EffectBoard s(sceneVersion);
    s.log.SetEnabled(false);
    SceneEffectController& effects = *s.effects;
    const BlockView gold = s.AddView(0, 2, 1, 3);
    const BlockView bronze = s.AddView(8, 3, 1, 2);
    const BlockView plain = s.AddView(16, 2, 1, 0);
    s.AddView(2, 1, 1, 0);
    s.AddRecord(16, 2, 1);
    effects.LoadResAsync_AfterLoadScene();
    effects.AddSpecialEff(gold, 3, true);
    effects.AddSpecialEff(bronze, 2, false);
    effects.ShowDeadWarning();
    effects.ShowClearTip(plain, {2, 0, 16});
    effects.ShowClearSpecialEffGold(0, {2});
    effects.ShowSpecialGoldOtherEff(gold, "tishi");  // the hint glow of the older layouts
    Node& guide = s.scene.Instantiate(*s.templates.FindChild("GuideEff"), s.anchors.effGroup);
    guide.GetComponent<GuideEff>()->Bind(s.constant, s.blocks);
    guide.GetComponent<GuideEff>()->UpdateGuidePos({16, 20});

    s.Steps(180);  // everything under way
    const long before = alloc::Allocations();
    s.Steps(600);
    return alloc::Allocations() - before;
}

long RequestedEffects(const char* sceneVersion) {
    EffectBoard s(sceneVersion);
    s.log.SetEnabled(false);
    SceneEffectController& effects = *s.effects;
    // A row of eight blocks of every colour, an iced block, a gold block striking two, a bronze
    // block cutting two, a block turning to stone.
    for (std::int32_t pos = 0; pos < 8; ++pos) s.AddView(pos, 1, pos % 5 + 1, 0);
    const BlockView iced = s.AddView(8, 2, 2, 0);
    const BlockView gold = s.AddView(20, 1, 1, 3);
    s.AddView(12, 2, 4, 0);
    s.AddView(36, 1, 5, 0);
    const BlockView bronze = s.AddView(24, 1, 1, 2);
    s.AddView(26, 3, 4, 0);
    s.AddView(40, 2, 3, 0);
    const BlockView turning = s.AddView(44, 2, 1, 0);
    s.AddView(48, 4, 2, 0);  // a four for the gold split
    s.AddRecord(26, 3, 4);
    s.AddRecord(40, 2, 3);
    effects.LoadResAsync_AfterLoadScene();

    const std::vector<std::int32_t> struck{12, 36};
    const std::vector<EffectController::BronzeCut> cuts{{26, 27}, {40, 41}};
    const std::vector<std::int32_t> split{48};
    // One move's worth of effects, all back in their pools by the end.
    const auto move = [&] {
        for (auto& [pos, view] : s.views) view.node->SetActive(true);
        for (std::int32_t pos = 0; pos < 8; ++pos) {
            effects.ShowClearSpecialEdgeEff(s.views.at(pos), 0.02f, 0.5f, 0.2f);
            // The layouts with a pop-up per block show this block's score over it.
            effects.ShowClearBlockEff(s.views.at(pos), true, 8 * (pos + 1) * (pos + 1));
        }
        effects.ShowClearIceEff(iced);
        effects.AddIceEff(s.views.at(12), true);
        effects.ShowComboEff(3);
        effects.ShowScoreEff(1234, 2);
        effects.ShowClearSpecialEffGold(gold.posIndex, struck);
        effects.ShowClearSpecialEffBronze(bronze.posIndex, cuts);
        effects.ShowClearSpecialEffGoldSplit(gold.posIndex, split);
        effects.ShowWindEff();
        effects.AddSpecialEffStone(turning);
        effects.ShowLevelUpEff(12);
        for (const std::int32_t pos : {26, 40}) effects.ShowBlockItemGrayEff(s.views.at(pos));
        s.Steps(90);
        effects.RemoveClearSpecialEffGoldFaDianEff();
        effects.RemoveIceEff(s.views.at(12));
        for (const std::int32_t pos : {26, 40}) effects.RemoveBlockItemGrayEff(s.views.at(pos));
        s.Steps(330);
        effects.RemoveSpecialEff(turning);
    };
    // The first use of each instance may still grow what it fills; two moves use both score
    // pop-ups.
    move();
    move();
    const long before = alloc::Allocations();
    for (int i = 0; i < 3; ++i) move();
    return alloc::Allocations() - before;
}

}  // namespace
}  // namespace slidefall

int main() {
    long total = 0;
    for (const char* version : {"3", "1", "2"}) {
        const long running = slidefall::RunningEffects(version);
        std::printf("layout %s: 600 frames of running effects, %ld allocations\n", version,
                    running);
        const long requested = slidefall::RequestedEffects(version);
        std::printf("layout %s: 3 moves of requested effects, %ld allocations\n", version,
                    requested);
        total += running + requested;
    }
    return total == 0 ? 0 : 1;
}
