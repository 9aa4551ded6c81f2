#pragma once

// The effect controller on a board of its own: the real templates and anchors, a block group
// whose views the caller places, a recording audio peer and a stepped 1/60 s clock. Shared by the
// effect tests and the effect allocation program, which cannot use the test framework.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FrameLoop.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Blocks.h"
#include "models/Clock.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/SceneLayout.h"
#include "models/Tools.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/SceneEffectController.h"
#include "ui/harness/RecordingPeers.h"

namespace slidefall {

class EffectBoard {
public:
    // The templates are made for the layout of the scene version.
    explicit EffectBoard(std::string_view sceneVersion = "3") {
        constant.Layout = SceneLayoutOf(sceneVersion);
        constant.UpdateBlockSize(116, 0);
        templates.SetActive(false);
        boardBg.AddComponent<Image>("Images3/Board/board_bg");
        ready.SetY(static_cast<float>(constant.BlockGroupEdgeBottom) - 40.0f);
        materPool = &screen.AddComponent<MaterPool>();
        const EffectTemplates set = BuildEffectTemplates(scene, constant, *materPool, templates);
        anchors = BuildEffectAnchors(scene, constant, blockGroup, &boardBg, &ready);
        effects = &screen.AddComponent<SceneEffectController>(
            EffectWorld{constant, blocks, player, tools, audio}, anchors, set, *materPool);
        EffectScreenLink link;
        link.viewAt = [this](std::int32_t pos) -> std::optional<BlockView> {
            const auto found = views.find(pos);
            if (found == views.end()) return std::nullopt;
            return found->second;
        };
        link.isSpecialGoldEffNoNewBlocks = [] { return false; };
        effects->SetScreenLink(link);
        Steps(1);  // the controller starts
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(1.0 / 60.0);
    }
    void StepSeconds(double seconds) { Steps(static_cast<int>(seconds * 60.0 + 0.5)); }
    double Now() const { return scene.Clock().Time(); }

    // A block view at a cell, as the game screen lays them out: pivot at its lower-left corner,
    // its picture the child "img".
    BlockView& AddView(std::int32_t pos, std::int32_t length, std::int32_t color = 1,
                       std::int32_t special = 0) {
        Node& node = scene.CreateNode("BlockItem(Clone)", &blockGroup);
        node.SetPivot({0.0f, 0.0f});
        node.SetSize(static_cast<float>(length * constant.BlockWidth),
                     static_cast<float>(constant.BlockHeight));
        node.SetPosition(
            static_cast<float>(constant.BlockGroupEdgeLeft + (pos % 8) * constant.BlockWidth),
            static_cast<float>(constant.BlockGroupEdgeBottom + (pos / 8) * constant.BlockHeight));
        Node& img = scene.CreateNode("img", &node);
        img.SetPivot({0.0f, 0.0f});
        img.SetSize(node.Size());
        const std::string sprite =
            "Images3/Block/block_" + std::to_string(color) + "_" + std::to_string(length);
        img.AddComponent<Image>(sprite);
        sprites[pos] = sprite;
        BlockView view{&node, length, color, special, pos, sprites[pos]};
        return views[pos] = view;
    }

    // A block of the board's rules, for the effects that check the board.
    void AddRecord(std::int32_t pos, std::int32_t length, std::int32_t color) {
        blocks.SetBlockDataByIndex(
            pos, std::make_shared<BlockRecord>(BlockRecord{length, color, pos, 0, 0, 0}));
        blocks.UpdateMap();
    }

    // A node of the effect layer by its path inside it.
    Node* Eff(const char* path) const { return screen.FindChild("effGroup")->Find(path); }

    std::string SpriteOf(const Node* node) const {
        const auto* image = node != nullptr ? node->GetComponent<Image>() : nullptr;
        return image != nullptr ? image->Sprite() : "<none>";
    }

    Scene scene;
    FrameLoop loop{scene};
    MemoryKeyValueStore store;
    ManagerLocalData localData{store};
    Constant constant;
    FixedClock clock;
    Tools tools{1, clock};
    Blocks blocks{constant, tools};
    Player player{localData, constant, clock};
    RequestLog log{[this] { return scene.Clock().Time(); }};
    RecordingAudio audio{log};
    Node& templates = scene.CreateNode("Templates");
    Node& screen = scene.CreateNode("GamePlayDialog");
    Node& boardBg = scene.CreateNode("blockGroupBg", &screen);
    Node& blockGroup = scene.CreateNode("blockGroup", &screen);
    Node& ready = scene.CreateNode("readyGroup", &screen);
    MaterPool* materPool = nullptr;
    EffectAnchors anchors;
    SceneEffectController* effects = nullptr;
    std::map<std::int32_t, BlockView> views;
    std::map<std::int32_t, std::string> sprites;
};

}  // namespace slidefall
