/*
 * Answers the game's effect requests by writing them to a RequestLog instead of drawing. Most
 * requests are simply recorded, those with a block view alone going through Note. A few also set
 * or clear a flag, which the matching query returns and which keeps a needless removal out of the
 * log. Two requests carry an action and pass it to the delay function, so the game continues at
 * the proper time although nothing is animated.
 */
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

    // The log is held by reference and must outlive this object. The default band time is 0.5 +
    // 0.7 = 1.2 seconds.
    RecordingEffectController(RequestLog& log, DelayFunction after,
                              double secondChanceBandTime = 0.5 + 0.7)
        : log_(log), after_(std::move(after)), secondChanceBandTime_(secondChanceBandTime) {}

    // Seconds from the request of the opening animation to its completion action.
    static constexpr double kStartAnimTime = 1.3;

    void LoadResAsync_manRes() override { log_.Record("LoadResAsync_manRes"); }
    void LoadResAsync_AfterLoadScene() override { log_.Record("LoadResAsync_AfterLoadScene"); }
    // The log line marks the request; the completion leaves none of its own. An animation
    // requested at 2.0 s runs its action at 3.3 s, which is 78 frames of 1/60 s later.
    void ShowStartAnim(std::function<void()> act) override {
        log_.Record("ShowStartAnim");
        after_(kStartAnimTime, std::move(act));
    }
    void HideBoardForStartAnim() override { log_.Record("HideBoardForStartAnim"); }

    void AddSpecialEff(BlockItem& item, std::int32_t specialType,
                       bool specialGoldSuccess) override {
        log_.Record("AddSpecialEff", Cell(item), specialType, specialGoldSuccess);
    }
    void RemoveSpecialEff(BlockItem& item) override { Note("RemoveSpecialEff", item); }
    void AddSpecialEffStone(BlockItem& item) override { Note("AddSpecialEffStone", item); }
    void AddIceEff(BlockItem& item, bool showAnim) override {
        log_.Record("AddIceEff", Cell(item), showAnim);
    }
    void RemoveIceEff(BlockItem& item) override { Note("RemoveIceEff", item); }
    void ShowBlockItemGrayEff(BlockItem& item) override { Note("ShowBlockItemGrayEff", item); }
    void RemoveBlockItemGrayEff(BlockItem& item) override { Note("RemoveBlockItemGrayEff", item); }
    void AddB421Eff(BlockItem& item) override {
        // One offer at a time: while one is showing, a further request is neither logged nor
        // allowed to replace the item, even for another block. After adding A and then B,
        // HasB421Eff is true for A and false for B.
        if (b421Showing_) return;
        Note("AddB421Eff", item);
        b421Showing_ = true;
        b421Item_ = &item;
    }
    void RemoveB421Eff() override {
        // Logged only if an offer was showing, so repeated calls leave a single line. The state is
        // cleared either way.
        if (b421Showing_) log_.Record("RemoveB421Eff");
        b421Showing_ = false;
        b421Item_ = nullptr;
    }
    bool IsB421EffShowing() const override { return b421Showing_; }
    // Compares addresses, so it asks about this very view and not about whichever view now stands
    // in the same cell.
    bool HasB421Eff(BlockItem& item) const override { return b421Showing_ && b421Item_ == &item; }
    void AddHighLightEff(BlockItem& item) override { Note("AddHighLightEff", item); }
    void RemoveHighLightEff(BlockItem& item) override { Note("RemoveHighLightEff", item); }
    void AddBlackMaskEff() override {
        // Unlike the B421 offer, each request for the mask is logged, even when it is already
        // showing; only the removal depends on the flag.
        log_.Record("AddBlackMaskEff");
        maskShowing_ = true;
    }
    void RemoveBlackMaskEff() override {
        if (maskShowing_) log_.Record("RemoveBlackMaskEff");
        maskShowing_ = false;
    }
    bool IsMaskShowing() const { return maskShowing_; }
    void ShowBlockShakeEff(BlockItem& item) override { Note("ShowBlockShakeEff", item); }
    void ShowSpecialGoldOtherEff(BlockItem& item, const std::string& otherEffType) override {
        log_.Record("ShowSpecialGoldOtherEff", Cell(item), otherEffType);
    }
    // No countdown is run here, so none can be in progress. Code that waits for a gold block's
    // countdown sees it as already over.
    bool IsSpecialEffGoldCountDowning(BlockItem&) const override { return false; }

    void ShowClearTip(BlockItem& item, const std::array<std::int32_t, 3>& tipData) override {
        // The three tip values are written as separate arguments after the cell. A repeated tip is
        // logged again, whereas HideClearTip is logged only if a tip was showing.
        log_.Record("ShowClearTip", Cell(item), tipData[0], tipData[1], tipData[2]);
        clearTipShowing_ = true;
    }
    void HideClearTip() override {
        if (clearTipShowing_) log_.Record("HideClearTip");
        clearTipShowing_ = false;
    }
    bool IsShowingClearTip() const override { return clearTipShowing_; }
    void ShowGuideStepEff() override { log_.Record("ShowGuideStepEff"); }
    // No flag is kept for the guide step, so a removal is logged even if nothing was shown before.
    void RemoveGuideStepEff(bool destroy) override { log_.Record("RemoveGuideStepEff", destroy); }
    void ShowIceTipEff(BlockItem& item) override { Note("ShowIceTipEff", item); }
    void ShowStoneTipEff(BlockItem& item) override { Note("ShowStoneTipEff", item); }

    void ShowDeadWarning() override {
        // Logs only the change from hidden to showing. Two shows followed by two removals leave
        // two lines, so the game may ask repeatedly without filling the log.
        if (!deadWarningShowing_) log_.Record("ShowDeadWarning");
        deadWarningShowing_ = true;
    }
    void RemoveDeadWarning() override {
        if (deadWarningShowing_) log_.Record("RemoveDeadWarning");
        deadWarningShowing_ = false;
    }
    bool IsShowingDeadWarning() const override { return deadWarningShowing_; }
    // The ready, wind and shake requests from here on are logged on each call and not paired, so a
    // removal without an earlier add still appears.
    void AddReadyBgIceEff(bool showAnim) override { log_.Record("AddReadyBgIceEff", showAnim); }
    void RemoveReadyBgIceEff(bool showAnim) override {
        log_.Record("RemoveReadyBgIceEff", showAnim);
    }
    void AddReadyIceEff() override { log_.Record("AddReadyIceEff"); }
    void RemoveReadyIceEff() override { log_.Record("RemoveReadyIceEff"); }
    void ShowReadyCountDownEff(std::int32_t num) override {
        log_.Record("ShowReadyCountDownEff", num);
    }
    void ShowWindEff() override { log_.Record("ShowWindEff"); }
    void ShowShakeEff() override { log_.Record("ShowShakeEff"); }

    void ShowClearBlockEff(BlockItem& item, bool showScoreEff, std::int32_t score) override {
        // The score is noted even when showScoreEff is false, so the log keeps both the value and
        // whether it was to be shown.
        log_.Record("ShowClearBlockEff", Cell(item), showScoreEff, score);
    }
    void ShowClearIceEff(BlockItem& item) override { Note("ShowClearIceEff", item); }
    void ShowClearSpecialEff(BlockItem& item) override { Note("ShowClearSpecialEff", item); }
    void ShowClearSpecialEdgeEff(BlockItem& item, float delayTime, float opacity,
                                 float fadeTime) override {
        log_.Record("ShowClearSpecialEdgeEff", Cell(item), delayTime, opacity, fadeTime);
    }
    void ShowClearSpecialEffBronze(std::int32_t bronzePosIndex,
                                   const std::vector<BronzeCut>& splitInfo) override {
        // The position is already a cell index, so it is logged as it comes, without Cell.
        log_.Record("ShowClearSpecialEffBronze", bronzePosIndex, splitInfo);
    }
    void ShowClearSpecialEffGold(std::int32_t goldPosIndex,
                                 const std::vector<std::int32_t>& edgeBlocks) override {
        log_.Record("ShowClearSpecialEffGold", goldPosIndex, edgeBlocks);
    }
    void ShowClearSpecialEffGoldOnly(BlockItem& goldItem) override {
        Note("ShowClearSpecialEffGoldOnly", goldItem);
    }
    void ShowClearSpecialEffGoldSplit(std::int32_t goldPosIndex,
                                      std::span<const std::int32_t> splitBlocks) override {
        // A span does not own its numbers, so they are copied into a vector. This also gives the
        // log the same argument type as ShowClearSpecialEffGold.
        log_.Record("ShowClearSpecialEffGoldSplit", goldPosIndex,
                    std::vector<std::int32_t>(splitBlocks.begin(), splitBlocks.end()));
    }
    void RemoveClearSpecialEffGoldFaDianEff() override {
        log_.Record("RemoveClearSpecialEffGoldFaDianEff");
    }
    void ShowSecondChanceClearHangEff(std::function<void()> callback, std::int32_t hang) override {
        log_.Record("ShowSecondChanceClearHangEff", hang);
        // An empty callback schedules nothing, but the request has been logged by then. Otherwise
        // the action runs after the band time, 1.2 s by default.
        if (callback) after_(secondChanceBandTime_, std::move(callback));
    }
    // The requests from here on keep no state: asking twice gives two lines.
    void ShowComboEff(std::int32_t comboNum) override { log_.Record("ShowComboEff", comboNum); }
    void ShowScoreEff(std::int32_t score, std::int32_t iceBlockNum) override {
        log_.Record("ShowScoreEff", score, iceBlockNum);
    }
    void ShowLevelUpEff(std::int32_t level) override { log_.Record("ShowLevelUpEff", level); }
    void ShowNewBestEff() override { log_.Record("ShowNewBestEff"); }
    void ShowClearToLevelEff(std::int32_t hangNum) override {
        log_.Record("ShowClearToLevelEff", hangNum);
    }

private:
    static std::int32_t Cell(const BlockItem& item);
    // The cell is read at the time of the request, so a line keeps the position the block had
    // then, even if it moves afterwards.
    void Note(const char* name, const BlockItem& item) { log_.Record(name, Cell(item)); }

    RequestLog& log_;
    DelayFunction after_;
    double secondChanceBandTime_;
    // These flags follow what the game has requested, not anything drawn, and all start as not
    // showing.
    bool clearTipShowing_ = false;
    bool deadWarningShowing_ = false;
    bool b421Showing_ = false;
    // Not owned, and only ever compared, never dereferenced. It is null whenever b421Showing_ is
    // false.
    BlockItem* b421Item_ = nullptr;
    bool maskShowing_ = false;
};

}  // namespace slidefall
