// A clear step: the full rows, the special blocks met, their effects and the score.
#include "models/TurnResolver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "models/AFData.h"
#include "models/AchievementMilestones.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/GameStatus.h"
#include "models/Player.h"
#include "models/SceneLayout.h"
#include "models/Tools.h"
#include "models/TurnResolverState.h"
#include "store/ManagerLocalData.h"

namespace slidefall {

using namespace turn_state;

// --- A clear step ----------------------------------------------------------------------------

void TurnResolver::ClearStepRun(ClearState& clear) {
    GameStatus& status = Status();
    // With nothing to clear, the step writes no clear steps and takes no score; it only hands
    // control back to Settle.
    if (!clear.canClear) {
        Schedule(Action::Settle, 0.1);
        return;
    }
    const auto rows = static_cast<std::int32_t>(clear.clearHang.size());
    status.RemoveNumber += rows;
    if (_player.IsSecondChanceUsed()) status.ContinueRemove += rows;

    CollectSpecials(clear);

    // On a first pass that meets gold, nothing is scored here. Control goes to Settle instead, and
    // the gold effect below runs only when the state comes back marked as a replay.
    if (!clear.replay && clear.goldFound) {
        Settle(std::nullopt, true, true, true);
        return;
    }

    const SceneLayout& layout = _constant.Layout;
    TurnStep& found = Step(TurnStepKind::RowsFound);
    // The value -1 stands for no gold effect and is overwritten only when GoldEffect runs below.
    found.count = -1;
    found.flag = !_player.IsInGuide() && layout.flashesClearedRows;
    found.from = -1;
    for (const std::int32_t row : clear.clearHang) found.AddRow().row = row;
    // The wait before the score (c) and before the special effects show (d).
    double c = _constant.ClearWaitTime;
    double d = 0.0;
    // GoldEffect has to run before SpecialsWait, because it fills the gold colour list whose size
    // decides that wait.
    if (clear.replay && clear.goldFound && clear.goldSuccess) {
        found.count = GoldEffect(clear);
        if (clear.goldCell >= 0) {
            found.from = clear.goldCell;
            // Both c and d grow by the same wait, so showing the gold's edge delays the effects
            // and the score alike and keeps the gap between them.
            c += layout.goldEdgeWait;
            d = layout.goldEdgeWait;
        }
    }
    if (!clear.clearSpecialBlocks.empty()) {
        // The effects start at d + ClearWaitTime and the score at c, so the effects get exactly
        // SpecialsWait plus SpecialClearTime before the blocks are scored and removed. Each
        // scheduled action works on this same clear state, which must stay in place until Score
        // has run.
        c += SpecialsWait(clear) + _constant.SpecialClearTime;
        Schedule(Action::SpecialEffects, d + _constant.ClearWaitTime, &clear);
    }

    if (_player.IsInGuide()) {
        Schedule(Action::GuideRows, 0.2, &clear);
        c += _constant.SecondChanceClearEffTime + 0.4;
    } else if (layout.flashesClearedRows) {
        CountFlashedRows(clear);
    }
    // The split blocks are swapped for their pieces 0.3 seconds before the score. The lower bound
    // of 0 keeps the delay from going negative when c is shorter than that. Other layouts make the
    // swap inside ScoreAndRemove.
    if (layout.replacesBronzeViewsBeforeScore && !clear.bronzeList.empty()) {
        Schedule(Action::ReplaceBronze, std::max(0.0, c - 0.3), &clear);
    }
    Schedule(Action::Score, c, &clear);
}

// Applies the gold effect to the model at once and returns its number for the RowsFound step. The
// lists it fills in the clear state are shown later by SpecialEffects and taken off the board by
// ScoreAndRemove.
std::int32_t TurnResolver::GoldEffect(ClearState& clear) {
    ++Status().SpecialGoldShake;
    const std::int32_t effect = _blocks.GetSpecialGoldEffType();
    switch (effect) {
        case 2:
            // FinishMove compares the seconds with this same constant to decide whether to write
            // the first countdown step.
            _noNewRowsSeconds = _constant.SpecialGoldEffNoNewBlocksTime;
            break;
        case 1:
            _blocks.SplitB421(clear.b421ClearBlocks, clear.b421NewBlocks, clear.b421EdgeToNew);
            // The flag makes ScoreAndRemove swap the split blocks for their pieces; without it the
            // shown blocks would no longer match the model.
            clear.b421Split = true;
            break;
        // Every effect number other than 1 and 2 ends up as a colour clear.
        default:
            _blocks.ClearColorBlocks(clear.goldColorList);
            break;
    }
    return effect;
}

// Gives the extra time the effects need before the score. A colour clear of five blocks takes
// SpecialGoldClearTime plus five intervals; an empty colour list takes none.
double TurnResolver::SpecialsWait(const ClearState& clear) const {
    const double goldColorWait =
        clear.goldColorList.empty()
            ? 0.0
            : _constant.SpecialGoldClearTime + _constant.SpecialGoldClearIntervalTime *
                                                   static_cast<double>(clear.goldColorList.size());
    switch (_constant.Layout.specialClearWait) {
        case SpecialClearWait::GoldOrBronze:
            // A colour clear takes precedence here, so bronze blocks met in the same step add no
            // time of their own.
            if (!clear.goldColorList.empty()) return goldColorWait;
            if (!clear.bronzeList.empty()) return _constant.SpecialClearTime - 0.5;
            return 0.0;
        case SpecialClearWait::LongerOfTheTwo: {
            // The bronze wait is nonzero only while the colour list is empty, so at most one of
            // the two values compared below is above zero.
            const double bronzeWait = clear.goldColorList.empty() && !clear.bronzeList.empty()
                                          ? _constant.SpecialClearTime + 0.2
                                          : 0.0;
            return std::max(goldColorWait, bronzeWait);
        }
        case SpecialClearWait::None:
            break;
    }
    return 0.0;
}

// Three rows flashing together add 3 to RemoveShake but 1 to ComboShake; a single row leaves
// ComboShake alone.
void TurnResolver::CountFlashedRows(const ClearState& clear) {
    GameStatus& status = Status();
    status.RemoveShake += static_cast<std::int32_t>(clear.clearHang.size());
    if (clear.clearHang.size() > 1) ++status.ComboShake;
}

// Gathers what the special blocks do before anything is timed or shown: rainbows add cells to
// edgeList, bronzes are split in the model, and a gold is only noted. The special blocks of the
// full rows come first, then those reached through edgeList.
void TurnResolver::CollectSpecials(ClearState& clear) {
    Blocks& blocks = _blocks;
    for (const BlockRecordPtr& record : clear.clearSpecialBlocks) {
        switch (record->Special) {
            case SpecialRainbow: {
                const auto& edges = blocks.ClearSpecialEdgeBlocks(*record);
                clear.edgeList.insert(clear.edgeList.end(), edges.begin(), edges.end());
                break;
            }
            case SpecialBronze:
                SplitBronze(clear, *record);
                break;
            case SpecialGold:
                clear.goldFound = true;
                // A gold block that is no longer shown still counts as found, but leaves no cell
                // to draw its effect from.
                clear.goldCell = ShownBlock(record->Pos) ? record->Pos : -1;
                break;
            default:
                break;
        }
    }

    // Special blocks among the cleared edge blocks act in turn, until none is left in the list.
    std::vector<std::int32_t> handled;
    // An empty slot counts as not special, so it stays in the list without keeping the loop going;
    // ScoreAndRemove skips it later.
    const auto isSpecialShown = [this](std::int32_t pos) {
        const BlockRecordPtr& record = ShownBlock(pos);
        return record && record->Special != SpecialCommon;
    };
    while (std::any_of(clear.edgeList.begin(), clear.edgeList.end(), isSpecialShown)) {
        std::vector<std::int32_t> additions;
        // Walking backwards keeps the indexes still to come valid after an erase. With cells {5,
        // 12, 20}, where 12 is bronze and 20 a rainbow, 20 is taken out first, then 12, and 5
        // stays. The rainbow's new cells wait in additions, so specials among them are met on the
        // next pass.
        for (auto index = static_cast<std::ptrdiff_t>(clear.edgeList.size()) - 1; index >= 0;
             --index) {
            const std::int32_t pos = clear.edgeList[static_cast<std::size_t>(index)];
            if (!isSpecialShown(pos)) continue;
            const BlockRecordPtr record = ShownBlock(pos);
            if (record->Special == SpecialGold) {
                clear.goldCell = pos;
                clear.goldFound = true;
            } else if (record->Special == SpecialBronze) {
                SplitBronze(clear, *record);
            } else if (record->Special == SpecialRainbow) {
                const auto& edges = blocks.ClearSpecialEdgeBlocks(*record);
                additions.insert(additions.end(), edges.begin(), edges.end());
            }
            clear.edgeList.erase(clear.edgeList.begin() + index);
            handled.push_back(pos);
        }
        clear.edgeList.insert(clear.edgeList.end(), additions.begin(), additions.end());
    }
    // The specials that have acted go back at the end, so they are still cleared and scored with
    // the other edge blocks. In the example above the list ends as 5, the rainbow's cells, 20, 12.
    clear.edgeList.insert(clear.edgeList.end(), handled.begin(), handled.end());
}

// Splits the blocks around one bronze block in the model. The cells cut go to bronzeList and their
// pieces to newBlocks, which ReplaceShown later uses to bring the shown blocks into line.
void TurnResolver::SplitBronze(ClearState& clear, const BlockRecord& record) {
    // Entries past bronzeSplitCount are spare ones kept for their room, so the list grows only
    // when all of them are in use. Read it through the count, not through its size.
    if (clear.bronzeSplitCount == clear.bronzeSplits.size()) clear.bronzeSplits.emplace_back();
    BronzeCut& bronze = clear.bronzeSplits[clear.bronzeSplitCount++];
    bronze.pos = record.Pos;
    const auto& split = _blocks.SplitSpecialEdgeBlocks(record, clear.splitPieces, bronze.cuts);
    clear.bronzeList.insert(clear.bronzeList.end(), split.begin(), split.end());
    clear.newBlocks.insert(clear.newBlocks.end(), clear.splitPieces.begin(),
                           clear.splitPieces.end());
}

void TurnResolver::SpecialEffects(ClearState& clear) {
    GameStatus& status = Status();
    TurnStep& step = Step(TurnStepKind::SpecialsShown);
    step.blocks = clear.clearSpecialBlocks;
    step.cells = clear.edgeList;
    // Only the entries in use belong to this step; the rest may hold old cuts.
    for (const BronzeCut& bronze : std::span(clear.bronzeSplits).first(clear.bronzeSplitCount)) {
        step.AddBronze() = bronze;
    }
    status.SpecialBronze += static_cast<std::int32_t>(clear.bronzeSplitCount);
    step.from = clear.goldCell;
    step.flag = clear.goldCell >= 0 && NoNewRows();
    if (step.flag) ++status.SpecialGold;
    step.split = clear.b421Split && clear.goldCell >= 0;
    if (step.split) {
        ++status.SpecialGold;
        step.splitCells = clear.b421ClearBlocks;
    }
    step.goldCells = clear.goldColorList;
    step.to = -1;
    if (!clear.goldColorList.empty()) {
        // The search covers the special blocks of the full rows only. A gold block reached through
        // edgeList is not among them, and then the step's target stays -1.
        const auto gold = std::find_if(
            clear.clearSpecialBlocks.begin(), clear.clearSpecialBlocks.end(),
            [](const BlockRecordPtr& record) { return record->Special == SpecialGold; });
        if (gold != clear.clearSpecialBlocks.end()) {
            ++status.SpecialGold;
            step.to = (*gold)->Pos;
        }
    }
}

void TurnResolver::ReplaceBronze(ClearState& clear) {
    // The gold colour's blocks stay shown: they clear with the score.
    ReplaceShown(TurnStepKind::BronzeReplaced, clear.bronzeList, clear.newBlocks,
                 &clear.goldColorList)
        .flag = true;
}

// Brings the shown blocks into line with a split already made in the model. The old blocks are
// hidden before the pieces are shown, since a piece may stand in the slot of the block it came
// from and would otherwise be hidden again.
TurnStep& TurnResolver::ReplaceShown(TurnStepKind kind, const std::vector<std::int32_t>& cells,
                                     const std::vector<BlockRecordPtr>& pieces,
                                     const std::vector<std::int32_t>* kept) {
    TurnStep& step = Step(kind);
    for (const std::int32_t pos : cells) {
        if (kept != nullptr && Contains(*kept, pos)) continue;
        // This hide is not a fade, so if the player's block is the one split, it is no longer
        // followed and CountMovedBlockClear counts nothing.
        HideBlock(pos, false);
        step.cells.push_back(pos);
    }
    // A piece split again since is no longer on the board.
    for (const BlockRecordPtr& record : pieces) {
        if (_blocks.GetBlockDataByIndex(record->Pos) != record) continue;
        ShowBlock(record);
        step.blocks.push_back(record);
    }
    return step;
}

// Returns the number of ice layers broken, 1 or 0, for the caller to add up. A block under ice
// stays on show and is only listed as cracked; other blocks leave the shown board.
std::int32_t TurnResolver::ClearShown(std::int32_t slot, TurnStep& step) {
    if (_blocks.IsIce(slot)) {
        step.iceCracked.push_back(slot);
        return 1;
    }
    HideBlock(slot, true);
    return 0;
}

// With a unit score of 10, a common block of length 3 is worth 30, and a special one with a factor
// of 2 is worth 60. The row multiplier and the ice come on top elsewhere.
std::int32_t TurnResolver::BlockValue(const BlockRecord& record) const {
    std::int32_t value = record.Length * _unitBlockScore;
    if (record.Special != SpecialCommon) {
        value *= _blocks.GetSpecialScoreTimesBySpecialType(record.Special);
    }
    return value;
}

// The rows are scored first, while the blocks standing in them are still shown. Split blocks then
// give way to their pieces, and the edge and colour blocks go last. Settle is scheduled at the
// end, so the board drops only after all of this.
void TurnResolver::ScoreAndRemove(ClearState& clear) {
    std::int32_t iceBroken = 0;
    std::int32_t score = ScoreRows(clear, iceBroken);
    // A layout that did not replace the bronze-split blocks before the score does now.
    if (!_constant.Layout.replacesBronzeViewsBeforeScore && clear.bronzeSplitCount > 0) {
        ReplaceShown(TurnStepKind::BronzeReplaced, clear.bronzeList, clear.newBlocks, nullptr);
    }
    if (clear.b421Split) {
        ReplaceShown(TurnStepKind::SplitReplaced, clear.b421ClearBlocks, clear.b421NewBlocks,
                     nullptr);
    }
    TurnStep& edges = Step(TurnStepKind::EdgeBlocksCleared);
    for (const auto* list : {&clear.edgeList, &clear.goldColorList}) {
        for (const std::int32_t pos : *list) {
            const BlockRecordPtr record = ShownBlock(pos);
            // A cell whose block was already hidden, by its row or by an earlier entry, shows
            // nothing now and adds no score.
            if (!record) continue;
            edges.cells.push_back(pos);
            edges.values.push_back(BlockValue(*record));
            score += edges.values.back();
            iceBroken += ClearShown(pos, edges);
        }
    }
    AddClearScore(score, iceBroken);
    // This relies on the combo and the inClearedRow marks left by ScoreRows, so it has to follow
    // it.
    CountMovedBlockClear();

    double wait = _constant.DownEndWaitTime;
    if (!clear.edgeList.empty() || !clear.bronzeList.empty() || clear.goldFound) {
        wait += _constant.SpecialEdgeClearTime;
    }
    Schedule(Action::Settle, wait);
}

std::int32_t TurnResolver::ScoreRows(const ClearState& clear, std::int32_t& iceBroken) {
    TurnStep& step = Step(TurnStepKind::RowsCleared);
    std::int32_t score = 0;
    std::int32_t place = 0;
    for (const std::int32_t row : clear.clearHang) {
        ClearedRow& cleared = step.AddRow();
        cleared.row = row;
        // The first row counts once, the second twice, the third four times: two rows worth 80
        // each give 80 + 160 = 240. The cap of 30 keeps the shift within 32 bits.
        cleared.multiplier = 1 << std::min(place++, 30);
        bool sameRow = false;
        bool fellOne = false;
        bool fellFurther = false;
        for (std::int32_t slot = row * kBoardColumns; slot < (row + 1) * kBoardColumns; ++slot) {
            Shown& shown = (*_shown)[static_cast<std::size_t>(slot)];
            // A block is shown only in the slot of its Pos, so the other columns it covers are
            // empty here and it scores once.
            if (!shown.record) continue;
            if (shown.moved) {
                // The player's block slid in row 3 and cleared in row 2 gives 1 and counts as A1;
                // from row 5 it gives 3 and counts as A2; cleared in its own row it gives 0 and
                // may lead to B1 or B2 below.
                const std::int32_t lowered = shown.movedFromRow - Blocks::GetHangByPos(slot);
                if (lowered == 1) {
                    AddClearType("A1", 0);
                } else if (lowered > 1) {
                    AddClearType("A2", 0);
                } else if (lowered == 0) {
                    sameRow = true;
                }
                // Unmarking the block keeps it from being counted again if ice holds it on the
                // board for a later clear.
                shown.moved = false;
                shown.movedFromRow = 0;
                // This must be set before ClearShown, because HideBlock saves the mark when the
                // block fades out.
                shown.inClearedRow = true;
            } else if (shown.lastDrop == -1) {
                fellOne = true;
            } else if (shown.lastDrop < -1) {
                fellFurther = true;
            }
            cleared.blocks.push_back(shown.record);
            cleared.slots.push_back(slot);
            // The value and the lists above are taken before ClearShown, which may empty this very
            // slot.
            const std::int32_t value = BlockValue(*shown.record);
            cleared.scores.push_back(value * cleared.multiplier);
            cleared.score += value;
            iceBroken += ClearShown(slot, step);
        }
        score += cleared.score * cleared.multiplier;
        // Both types can count for one row, when some of its blocks fell one row and others fell
        // further.
        if (sameRow) {
            if (fellOne) AddClearType("B1", 0);
            if (fellFurther) AddClearType("B2", 0);
        }
        // The combo starts a move at -1, so the first row brings it to 0 and the second to 1. A
        // move that clears a single row therefore has no combo.
        ++_clearCombo;
    }
    return score;
}

void TurnResolver::AddClearScore(std::int32_t score, std::int32_t iceBroken) {
    ++_clearComboSound;
    TurnStep& scored = Step(TurnStepKind::ClearScored);
    // The counter starts a move at -1, so the first clear step plays sound 1, the second sound 2,
    // and from the sixth on it stays at 6.
    scored.sound = std::min(_clearComboSound + 1, 6);
    scored.count = _clearCombo;
    scored.score = score;
    scored.flag = score > 0 && _clearCombo > 0;
    if (scored.flag) ShowComboTip();
    TurnStep& added = Step(TurnStepKind::ScoreAdded);
    added.score = score;
    added.count = iceBroken;
    // Each block whose ice broke doubles the step's score.
    if (iceBroken > 0) Status().RemoveFrozen += iceBroken;
    // A score of 100 with two blocks of ice broken becomes 400. The first step can still be
    // written after others were added, because the turn holds each step on its own.
    scored.multiplier = 1 << std::min(iceBroken, 30);
    scored.added = score * scored.multiplier;
    _player.SetCurScore(_player.GetCurScore() + scored.added);
    // The player's score has already changed; only its display waits.
    Schedule(Action::ShowScore, _constant.ScoreUpdateDelayTime);
}

void TurnResolver::CountMovedBlockClear() {
    if (!_movedTracked) return;
    // While the block is still shown, its own mark tells whether it was in a cleared row; once it
    // has faded out, HideBlock has kept the answer.
    const bool movedCleared = _movedSlot >= 0
                                  ? (*_shown)[static_cast<std::size_t>(_movedSlot)].inClearedRow
                                  : _movedCleared;
    if (_clearCombo > 0) {
        // A combo of 1 adds 1 when the player's block was among the cleared rows and 2 when it was
        // not. With a combo of 0, only a clear without the player's block counts, as 1.
        AddClearType("C", movedCleared ? _clearCombo : _clearCombo + 1);
    } else if (_clearCombo == 0 && !movedCleared) {
        AddClearType("C", 1);
    }
}

void TurnResolver::ShowScore() {
    // The unit score is refreshed first, so the step carries the new one. Blocks scored before
    // this moment used the old value.
    RefreshUnitBlockScore();
    TurnStep& step = Step(TurnStepKind::ScoreShown);
    step.score = _player.GetCurScore();
    step.count = _unitBlockScore;
}

void TurnResolver::ShowComboTip() {
    if (!TakeComboMilestone(Status(), _clearCombo, _player.IsInGuide())) return;
    TurnStep& tip = Step(TurnStepKind::AchievementTip);
    tip.name = kComboTimesTitle;
    tip.count = _clearCombo;
}

// The combo is added to the statistics for type C only. The step keeps the pointer itself, so the
// name must outlive the turn, as a string literal does.
void TurnResolver::AddClearType(const char* clearType, std::int32_t combo) {
    GameStatus& status = Status();
    const std::string_view type = clearType;
    if (type == "A1") {
        ++status.clearTypeA;
    } else if (type == "A2") {
        ++status.clearTypeA2;
    } else if (type == "B1") {
        ++status.clearTypeB;
    } else if (type == "B2") {
        ++status.clearTypeB2;
    } else if (type == "C") {
        status.clearTypeC += combo;
    }
    TurnStep& counted = Step(TurnStepKind::ClearTypeCounted);
    counted.name = clearType;
    counted.count = combo;
    // The milestone is tested on the running total after this addition, not on the combo just
    // added.
    if (type == "C" && IsSkillfulMovesMilestone(status.clearTypeC)) {
        TurnStep& tip = Step(TurnStepKind::AchievementTip);
        tip.name = kSkillfulMovesTitle;
        tip.count = status.clearTypeC;
    }
}

}  // namespace slidefall
