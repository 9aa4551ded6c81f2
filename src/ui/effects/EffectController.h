#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace slidefall {

class BlockItem;

// The game screen's effects, requested by name. Callers ask for an effect and carry on at once;
// only the start animation and the second-chance band call back. The game screen paces its own
// steps with the timing tunables, never by waiting for an effect.
class EffectController {
public:
    // One cut of a bronze split: the cell of the block being cut and the cell at which it is cut.
    using BronzeCut = std::array<std::int32_t, 2>;

    virtual ~EffectController() = default;

    // Preparation of the effect families.
    virtual void LoadResAsync_manRes() = 0;
    virtual void LoadResAsync_AfterLoadScene() = 0;

    // Opening animation of a new game; `act` runs once when it finishes.
    virtual void ShowStartAnim(std::function<void()> act) = 0;
    // Hides the board background and the preview row until the opening animation shows them.
    virtual void HideBoardForStartAnim() = 0;

    // Overlays on one block.
    virtual void AddSpecialEff(BlockItem& item, std::int32_t specialType,
                               bool specialGoldSuccess) = 0;
    virtual void RemoveSpecialEff(BlockItem& item) = 0;
    virtual void AddSpecialEffStone(BlockItem& item) = 0;
    virtual void AddIceEff(BlockItem& item, bool showAnim) = 0;
    virtual void RemoveIceEff(BlockItem& item) = 0;
    virtual void ShowBlockItemGrayEff(BlockItem& item) = 0;
    virtual void RemoveBlockItemGrayEff(BlockItem& item) = 0;
    virtual void AddB421Eff(BlockItem& item) = 0;
    virtual void RemoveB421Eff() = 0;
    virtual bool IsB421EffShowing() const = 0;
    // Whether the B421 offer sits on this block.
    virtual bool HasB421Eff(BlockItem& item) const = 0;
    virtual void AddHighLightEff(BlockItem& item) = 0;
    virtual void RemoveHighLightEff(BlockItem& item) = 0;
    virtual void ShowBlockShakeEff(BlockItem& item) = 0;
    virtual void ShowSpecialGoldOtherEff(BlockItem& item, const std::string& otherEffType) = 0;
    virtual bool IsSpecialEffGoldCountDowning(BlockItem& item) const = 0;

    // Hints and tips.
    virtual void ShowClearTip(BlockItem& item, const std::array<std::int32_t, 3>& tipData) = 0;
    virtual void HideClearTip() = 0;
    virtual bool IsShowingClearTip() const = 0;
    virtual void ShowGuideStepEff() = 0;
    virtual void RemoveGuideStepEff(bool destroy) = 0;
    virtual void ShowIceTipEff(BlockItem& item) = 0;
    virtual void ShowStoneTipEff(BlockItem& item) = 0;

    // Board and preview-row overlays.
    virtual void ShowDeadWarning() = 0;
    // Darkens the screen under the effect layer, for the blocks a prop lifts over it.
    virtual void AddBlackMaskEff() = 0;
    virtual void RemoveBlackMaskEff() = 0;
    virtual void RemoveDeadWarning() = 0;
    virtual bool IsShowingDeadWarning() const = 0;
    virtual void AddReadyBgIceEff(bool showAnim) = 0;
    virtual void RemoveReadyBgIceEff(bool showAnim) = 0;
    virtual void AddReadyIceEff() = 0;
    virtual void RemoveReadyIceEff() = 0;
    virtual void ShowReadyCountDownEff(std::int32_t num) = 0;
    virtual void ShowWindEff() = 0;
    virtual void ShowShakeEff() = 0;

    // Clears, scores and celebrations.
    // score: what the block scored, which layouts with a pop-up per block show over it.
    virtual void ShowClearBlockEff(BlockItem& item, bool showScoreEff, std::int32_t score) = 0;
    virtual void ShowClearIceEff(BlockItem& item) = 0;
    virtual void ShowClearSpecialEff(BlockItem& item) = 0;
    virtual void ShowClearSpecialEdgeEff(BlockItem& item, float delayTime, float opacity,
                                         float fadeTime) = 0;
    virtual void ShowClearSpecialEffBronze(std::int32_t bronzePosIndex,
                                           const std::vector<BronzeCut>& splitInfo) = 0;
    virtual void ShowClearSpecialEffGold(std::int32_t goldPosIndex,
                                         const std::vector<std::int32_t>& edgeBlocks) = 0;
    virtual void ShowClearSpecialEffGoldOnly(BlockItem& goldItem) = 0;
    // splitBlocks: the cells of the long blocks the gold block cuts into single cells.
    virtual void ShowClearSpecialEffGoldSplit(std::int32_t goldPosIndex,
                                              std::span<const std::int32_t> splitBlocks) = 0;
    virtual void RemoveClearSpecialEffGoldFaDianEff() = 0;
    // `callback` (may be empty) runs while the band is fully shown; hang 100 covers the rows of
    // the second chance, any other value that one row.
    virtual void ShowSecondChanceClearHangEff(std::function<void()> callback,
                                              std::int32_t hang) = 0;
    virtual void ShowComboEff(std::int32_t comboNum) = 0;
    virtual void ShowScoreEff(std::int32_t score, std::int32_t iceBlockNum) = 0;
    virtual void ShowLevelUpEff(std::int32_t level) = 0;
    virtual void ShowNewBestEff() = 0;
    virtual void ShowClearToLevelEff(std::int32_t hangNum) = 0;
};

}  // namespace slidefall
