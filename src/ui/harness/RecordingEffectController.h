#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/effects/EffectController.h"
#include "ui/harness/RequestLog.h"

namespace slidefall {

// Notes every effect request with its arguments (a block view is noted by its cell) and keeps the
// little state the game screen asks back: whether the hint, the dead warning or the B421 offer is
// showing. The opening animation and the second-chance band call back after the times the real
// effects take, through the delay function the harness provides.
class RecordingEffectController final : public EffectController {
public:
    using DelayFunction = std::function<void(double seconds, std::function<void()> action)>;

    RecordingEffectController(RequestLog& log, DelayFunction after,
                              double secondChanceBandTime = 0.5 + 0.7)
        : log_(log), after_(std::move(after)), secondChanceBandTime_(secondChanceBandTime) {}

    // Seconds from the request of the opening animation to its completion action.
    static constexpr double kStartAnimTime = 1.3;

    void LoadResAsync_manRes() override { log_.Add("LoadResAsync_manRes"); }
    void LoadResAsync_AfterLoadScene() override { log_.Add("LoadResAsync_AfterLoadScene"); }
    void ShowStartAnim(std::function<void()> act) override {
        log_.Add("ShowStartAnim");
        after_(kStartAnimTime, std::move(act));
    }
    void HideBoardForStartAnim() override { log_.Add("HideBoardForStartAnim"); }

    void AddSpecialEff(BlockItem& item, std::int32_t specialType,
                       bool specialGoldSuccess) override {
        log_.Add("AddSpecialEff", {Cell(item), specialType, specialGoldSuccess});
    }
    void RemoveSpecialEff(BlockItem& item) override { Note("RemoveSpecialEff", item); }
    void AddSpecialEffStone(BlockItem& item) override { Note("AddSpecialEffStone", item); }
    void AddIceEff(BlockItem& item, bool showAnim) override {
        log_.Add("AddIceEff", {Cell(item), showAnim});
    }
    void RemoveIceEff(BlockItem& item) override { Note("RemoveIceEff", item); }
    void ShowBlockItemGrayEff(BlockItem& item) override { Note("ShowBlockItemGrayEff", item); }
    void RemoveBlockItemGrayEff(BlockItem& item) override { Note("RemoveBlockItemGrayEff", item); }
    void AddB421Eff(BlockItem& item) override {
        Note("AddB421Eff", item);
        b421Showing_ = true;
    }
    void RemoveB421Eff() override {
        if (b421Showing_) log_.Add("RemoveB421Eff");
        b421Showing_ = false;
    }
    bool IsB421EffShowing() const override { return b421Showing_; }
    void ShowBlockShakeEff(BlockItem& item) override { Note("ShowBlockShakeEff", item); }
    void ShowSpecialGoldOtherEff(BlockItem& item, const std::string& otherEffType) override {
        log_.Add("ShowSpecialGoldOtherEff", {Cell(item), otherEffType});
    }
    bool IsSpecialEffGoldCountDowning(BlockItem&) const override { return false; }

    void ShowClearTip(BlockItem& item, const std::array<std::int32_t, 3>& tipData) override {
        log_.Add("ShowClearTip", {Cell(item), tipData[0], tipData[1], tipData[2]});
        clearTipShowing_ = true;
    }
    void HideClearTip() override {
        if (clearTipShowing_) log_.Add("HideClearTip");
        clearTipShowing_ = false;
    }
    bool IsShowingClearTip() const override { return clearTipShowing_; }
    void ShowGuideStepEff() override { log_.Add("ShowGuideStepEff"); }
    void RemoveGuideStepEff(bool destroy) override { log_.Add("RemoveGuideStepEff", {destroy}); }
    void ShowIceTipEff(BlockItem& item) override { Note("ShowIceTipEff", item); }
    void ShowStoneTipEff(BlockItem& item) override { Note("ShowStoneTipEff", item); }

    void ShowDeadWarning() override {
        if (!deadWarningShowing_) log_.Add("ShowDeadWarning");
        deadWarningShowing_ = true;
    }
    void RemoveDeadWarning() override {
        if (deadWarningShowing_) log_.Add("RemoveDeadWarning");
        deadWarningShowing_ = false;
    }
    bool IsShowingDeadWarning() const override { return deadWarningShowing_; }
    void AddReadyBgIceEff(bool showAnim) override { log_.Add("AddReadyBgIceEff", {showAnim}); }
    void RemoveReadyBgIceEff(bool showAnim) override {
        log_.Add("RemoveReadyBgIceEff", {showAnim});
    }
    void AddReadyIceEff() override { log_.Add("AddReadyIceEff"); }
    void RemoveReadyIceEff() override { log_.Add("RemoveReadyIceEff"); }
    void ShowReadyCountDownEff(std::int32_t num) override {
        log_.Add("ShowReadyCountDownEff", {num});
    }
    void ShowWindEff() override { log_.Add("ShowWindEff"); }
    void ShowShakeEff() override { log_.Add("ShowShakeEff"); }

    void ShowClearBlockEff(BlockItem& item, bool showScoreEff) override {
        log_.Add("ShowClearBlockEff", {Cell(item), showScoreEff});
    }
    void ShowClearIceEff(BlockItem& item) override { Note("ShowClearIceEff", item); }
    void ShowClearSpecialEff(BlockItem& item) override { Note("ShowClearSpecialEff", item); }
    void ShowClearSpecialEdgeEff(BlockItem& item, float delayTime, float opacity,
                                 float fadeTime) override {
        log_.Add("ShowClearSpecialEdgeEff", {Cell(item), delayTime, opacity, fadeTime});
    }
    void ShowClearSpecialEffBronze(std::int32_t bronzePosIndex,
                                   const std::vector<BronzeCut>& splitInfo) override {
        log_.Add("ShowClearSpecialEffBronze", {bronzePosIndex, splitInfo});
    }
    void ShowClearSpecialEffGold(std::int32_t goldPosIndex,
                                 const std::vector<std::int32_t>& edgeBlocks) override {
        log_.Add("ShowClearSpecialEffGold", {goldPosIndex, edgeBlocks});
    }
    void ShowClearSpecialEffGoldOnly(BlockItem& goldItem) override {
        Note("ShowClearSpecialEffGoldOnly", goldItem);
    }
    void ShowClearSpecialEffGoldSplit(std::int32_t goldPosIndex) override {
        log_.Add("ShowClearSpecialEffGoldSplit", {goldPosIndex});
    }
    void RemoveClearSpecialEffGoldFaDianEff() override {
        log_.Add("RemoveClearSpecialEffGoldFaDianEff");
    }
    void ShowSecondChanceClearHangEff(std::function<void()> callback, std::int32_t hang) override {
        log_.Add("ShowSecondChanceClearHangEff", {hang});
        if (callback) after_(secondChanceBandTime_, std::move(callback));
    }
    void ShowComboEff(std::int32_t comboNum) override { log_.Add("ShowComboEff", {comboNum}); }
    void ShowScoreEff(std::int32_t score, std::int32_t iceBlockNum) override {
        log_.Add("ShowScoreEff", {score, iceBlockNum});
    }
    void ShowLevelUpEff(std::int32_t level) override { log_.Add("ShowLevelUpEff", {level}); }
    void ShowNewBestEff() override { log_.Add("ShowNewBestEff"); }
    void ShowClearToLevelEff(std::int32_t hangNum) override {
        log_.Add("ShowClearToLevelEff", {hangNum});
    }

private:
    static std::int32_t Cell(const BlockItem& item);
    void Note(const char* name, const BlockItem& item) { log_.Add(name, {Cell(item)}); }

    RequestLog& log_;
    DelayFunction after_;
    double secondChanceBandTime_;
    bool clearTipShowing_ = false;
    bool deadWarningShowing_ = false;
    bool b421Showing_ = false;
};

}  // namespace slidefall
