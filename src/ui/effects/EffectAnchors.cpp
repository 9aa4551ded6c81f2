/*
 * Builds the layer that holds effects over the board, and the nodes the effect controller later
 * shows in it: a board glow, a marker for move tips, a bare node for level text and a flourish.
 * BuildEffectAnchors creates the layer first, because the other nodes become its children, and
 * returns plain pointers to nodes made by the scene. The two fades are clips built in code and
 * found by name, so a clip's name and the name used to play it have to agree.
 */
#include "engine/AnimationClip.h"
#include "engine/AnimationPlayer.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Constant.h"
#include "ui/effects/PlayOnEnable.h"
#include "ui/effects/SceneEffectController.h"

namespace slidefall {

namespace {

// Keys must hold at least one keyframe in time order, because the last one sets the clip's length.
// Scale keys are optional and go to both axes, so the picture keeps its proportions.
std::shared_ptr<const AnimationClip> OpacityClip(const char* name, std::vector<Keyframe> keys,
                                                 std::vector<Keyframe> scale = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    // Has to be read before keys is moved into the fade track.
    clip->duration = keys.back().time;
    ClipTrack fade;
    fade.property = ClipProperty::Opacity;
    fade.keys = std::move(keys);
    clip->tracks.push_back(std::move(fade));
    for (const ClipProperty axis : {ClipProperty::ScaleX, ClipProperty::ScaleY}) {
        if (scale.empty()) break;
        ClipTrack track;
        track.property = axis;
        track.keys = scale;
        clip->tracks.push_back(std::move(track));
    }
    return clip;
}

Node& Picture(Scene& scene, const char* name, Node& parent, const char* sprite, Vec2 size) {
    Node& node = scene.CreateNode(name, &parent);
    node.AddComponent<Image>(sprite).SetRaycastTarget(false);
    node.SetSize(size);
    return node;
}

}  // namespace

EffectAnchors BuildEffectAnchors(Scene& scene, const Constant& constant, Node& blockGroup,
                                 Node* blockGroupBg, Node* readyGroup) {
    const auto boardWidth = static_cast<float>(8 * constant.BlockWidth);
    const auto boardHeight = static_cast<float>(10 * constant.BlockHeight);
    EffectAnchors anchors;
    anchors.blockGroupBg = blockGroupBg;
    anchors.readyGroup = readyGroup;
    Node& effGroup = scene.CreateNode("effGroup", blockGroup.Parent());
    // The layer shares the block group's parent and position, so a block's position can be used in
    // the layer unchanged.
    effGroup.SetPosition(blockGroup.Position());
    effGroup.SetSize(boardWidth, boardHeight);
    effGroup.SetSiblingIndex(blockGroup.SiblingIndex() + 1);
    anchors.effGroup = &effGroup;

    // A gold glow over the board frame while the opening tiles light up.
    Node& boardEff = Picture(scene, "boardEff", effGroup, "Images3/Board/board_frame",
                             {boardWidth + 48.0f, boardHeight + 48.0f});
    boardEff.SetOpacity(0.0f);
    boardEff.AddComponent<AnimationPlayer>(std::vector<std::shared_ptr<const AnimationClip>>{
        OpacityClip("newAnimation", {{0.0f, 0.0f}, {0.5f, 0.9f}, {0.9f, 0.9f}, {1.3f, 0.0f}})});
    boardEff.AddComponent<PlayOnEnable>("newAnimation");
    anchors.boardEff = &boardEff;

    anchors.clearTipEff2 = &Picture(
        scene, "clearTipEff2", effGroup, "Images3/Eff/ClearTip/tip_target_1",
        {static_cast<float>(constant.BlockWidth), static_cast<float>(constant.BlockHeight)});
    anchors.levelTextEff = &scene.CreateNode("levelTextEff", &effGroup);

    Node& flourish = Picture(scene, "clearToLevelEffEnd", effGroup, "Images3/Eff/LevelUp/flourish",
                             {640.0f, 640.0f});
    // Hidden until clip "3" is played; unlike boardEff it has no PlayOnEnable, so activating it is
    // not enough.
    flourish.SetOpacity(0.0f);
    flourish.AddComponent<AnimationPlayer>(std::vector<std::shared_ptr<const AnimationClip>>{
        OpacityClip("3", {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}},
                    {{0.0f, 0.3f}, {0.5f, 1.1f}, {1.0f, 1.25f}})});
    anchors.clearToLevelEffEnd = &flourish;
    return anchors;
}

}  // namespace slidefall
