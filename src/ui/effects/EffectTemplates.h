#pragma once

// The effect templates of the game scene, built in one place from our own pictures: the ones the
// template holder (MaterPool) carries and the ones the effect controller is given, with the child
// names, animation states and pictures the effects look for. Templates live under an inactive
// holder node: they are copied, never shown.

#include <array>
#include <string>

namespace slidefall {

class Constant;
class MaterPool;
class Node;
class Scene;

// Templates and pictures supplied to the effect controller with the scene.
struct EffectTemplates {
    Node* specialEff = nullptr;
    Node* specialEffStone = nullptr;
    std::array<Node*, 4> toStoneEff{};  // by block length − 1
    Node* clearSpecialEff = nullptr;
    Node* clearSpecialEdgeEff = nullptr;
    Node* blockItemGrayEff = nullptr;
    Node* clearHangLightEff = nullptr;
    Node* clearTipEff = nullptr;
    Node* guideEff = nullptr;
    Node* newBestEff = nullptr;
    Node* b421Eff = nullptr;
    Node* readyBgIceEff = nullptr;
    Node* blackMaskEff = nullptr;
    Node* iceTipEff = nullptr;
    Node* readyBgIceStartEff = nullptr;
    Node* readyBgIceClearEff = nullptr;
    Node* readyBgCountDownEff = nullptr;
    Node* readyBgIceGenSuiEff = nullptr;
    Node* specialEffGoldCountDown = nullptr;
    Node* boardFrameEff = nullptr;
    Node* clearBlockEff = nullptr;
    Node* toIceEff = nullptr;
    // The gold split's spark and seam, and the level-up banner of variant "1".
    Node* goldSplitSpark = nullptr;
    Node* goldSplitSeam = nullptr;
    Node* levelUpEff1 = nullptr;

    // By block length − 1.
    std::array<std::string, 4> specialEffFrame;
    std::array<std::string, 4> specialEffStoneSpriteFrames;
    // Where a hinted block lands, drawn at its length: a stretched one-cell marker would squash.
    std::array<std::string, 4> clearTipTargetFrame;
    // Index 0 for a special block, otherwise the block colour.
    std::array<std::string, 6> clearTipEffFrame;
    std::array<std::string, 6> b421EffImgs;
    // By colour − 1.
    std::array<std::string, 5> clearBlockEffSpriteFramesYuan;
    std::array<std::string, 5> clearBlockEffSpriteFramesShu;
    std::array<std::string, 5> clearBlockEffSpriteFramesStar;
    std::array<std::string, 5> clearBlockEffSpriteFramesFour;
    std::string clearBlockEffIceBig;
    std::string clearBlockEffIceLittle;
};

// Builds every effect template under `holder` (which should be inactive), fills the effect
// fields of the template holder and returns the controller's own set. Sizes follow the cell size
// in `constant` and the templates carry the parts its layout shows, so call it after scene
// set-up.
EffectTemplates BuildEffectTemplates(Scene& scene, const Constant& constant, MaterPool& materPool,
                                     Node& holder);

}  // namespace slidefall
