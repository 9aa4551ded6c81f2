// Move resolution: the player's move, drops, clears, the chain of special blocks, scoring, combos,
// clear types, the row owed by the move, refills and the end of the move.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

#include "manager/ManagerAudio.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/GameStatus.h"
#include "models/Player.h"
#include "models/Tools.h"
#include "store/ManagerLocalData.h"
#include "ui/BlockItem.h"
#include "ui/GamePlayDialog.h"
#include "ui/GamePlayDialogClearStep.h"
#include "ui/ScoreGroup.h"
#include "ui/effects/EffectController.h"

namespace slidefall {

namespace {

constexpr std::int32_t kSpecialRainbow = 1;
constexpr std::int32_t kSpecialBronze = 2;
constexpr std::int32_t kSpecialGold = 3;

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

GamePlayDialog::ClearStep::ClearStep() {
    for (auto* cells : {&clearHang, &edgeList, &bronzeList, &goldColorList, &b421ClearBlocks}) {
        cells->reserve(kBoardCells);
    }
    for (auto* records : {&clearSpecialBlocks, &newBlocks, &b421NewBlocks}) {
        records->reserve(kBoardCells);
    }
    downList.reserve(kBoardCells);
    splitPieces.reserve(2 * kBoardColumns);
    // A bronze block of four cuts a block above and below each of its cells at most.
    bronzeSplits.resize(kBoardRows);
    for (BronzeSplit& bronze : bronzeSplits) bronze.cuts.reserve(2 * kMaxBlockLength);
    hiddenViews.reserve(kBoardCells);
}

void GamePlayDialog::ClearStep::Reset() {
    previousBlocks.clear();
    specialGoldSuccess = false;
    downList.clear();
    canClear = false;
    clearHang.clear();
    clearSpecialBlocks.clear();
    edgeList.clear();
    bronzeList.clear();
    newBlocks.clear();
    bronzeSplitCount = 0;
    splitPieces.clear();
    hiddenViews.clear();
    goldItem = nullptr;
    goldFound = false;
    goldColorList.clear();
    b421Split = false;
    b421ClearBlocks.clear();
    b421NewBlocks.clear();
    b421EdgeToNew.clear();
    goldToBronze = -1;
}

GamePlayDialog::ClearStep& GamePlayDialog::TakeClearStep(const std::string& previousBlocks,
                                                         bool specialGoldSuccess) {
    auto free =
        std::find_if(_clearSteps.begin(), _clearSteps.end(),
                     [](const std::unique_ptr<ClearStep>& step) { return step->holds == 0; });
    if (free == _clearSteps.end()) {
        _clearSteps.push_back(std::make_unique<ClearStep>());
        free = std::prev(_clearSteps.end());
    }
    ClearStep& step = **free;
    step.previousBlocks = previousBlocks;
    step.specialGoldSuccess = specialGoldSuccess;
    step.holds = 1;
    return step;
}

void GamePlayDialog::ReleaseClearStep(ClearStep& step) {
    // A free step lets go of its blocks and views at once, not when it is next taken.
    if (--step.holds == 0) step.Reset();
}

template <void (GamePlayDialog::*Action)(GamePlayDialog::ClearStep&)>
void GamePlayDialog::AfterClearStep(double seconds, ClearStep& step) {
    ++step.holds;
    // The action is part of the type, so the timer keeps just two pointers, without allocating.
    After(seconds, [this, held = &step] {
        (this->*Action)(*held);
        ReleaseClearStep(*held);
    });
}

void GamePlayDialog::MoveEnd(std::optional<MoveData> moveData, const std::string& previousBlocks,
                             bool specialGoldSuccess, bool autoClear) {
    Constant& constant = _models.constant;
    Blocks& blocks = _models.blocks;
    Player& player = _models.player;
    GameStatus& status = Status();

    if (blocks.GetHangNum() < 1 && blocks.GetMaxHangNumByScore(player.GetCurScore()) > 2) {
        ++status.AllClearCount;
    }
    ResetClearTipTime();
    player.UserCanMove = false;
    if (_movedBlockItem != nullptr) {
        _movedBlockItem->IsMovedBlockItem = false;
        _movedBlockItem->OriHang = 0;
        _movedBlockItem = nullptr;
    }

    if (moveData) {
        BlockItem* moved = GetBlockItemByPosIndex(moveData->PosIndex);
        if (moved == nullptr) {
            RebuildBlockItems(false);
            MoveEnd(std::nullopt, "", false, true);
            return;
        }
        _movedBlockItem = moved;
        moved->IsMovedBlockItem = true;
        moved->OriHang = Blocks::GetHangByPos(moveData->PosIndex);
        _peers.audio.PlaySound("userMove", 0);
        _userMove = true;
        blocks.MoveBlock(*moveData);
        const std::int32_t target = moveData->PosIndex + moveData->Columns;
        _itemList[moveData->PosIndex] = nullptr;
        if (Blocks::InBoard(target)) _itemList[target] = moved;
        ++status.SlideNumber;
        if (player.IsSecondChanceUsed()) ++status.ContinueSlide;
        blocks.UpdateLengthRate(status.SlideNumber);
        _peers.menu.AutoCloseMenuGroup();
        _firstTimeSlide = true;
        _userMoveLevel = blocks.CurLevel;
    }

    ClearStep& step = TakeClearStep(previousBlocks, specialGoldSuccess);

    if (!previousBlocks.empty()) {
        std::string reason;
        blocks.SetBlocksDataFromText(previousBlocks, reason);
        if (specialGoldSuccess) {
            status.ScoreWhenSpecialGoldClear = player.GetCurScore();
        } else {
            blocks.ChangeGoldToCommon();
        }
        RebuildBlockItems(specialGoldSuccess);
    }

    if (autoClear) {
        blocks.DownBlocks(step.downList);
        if (constant.SpecialGoldSwitch) blocks.GetBlocksDataText(constant.PreviousBlocks);
        step.canClear = blocks.ClearBlocks(step.clearHang, step.clearSpecialBlocks);
    }

    const bool settling = !step.downList.empty() || step.canClear;
    if (settling) {
        DownBlockItemsAnim(step.downList);
        AfterClearStep<&GamePlayDialog::ClearStepRun>(constant.DownAnimTime + 0.01, step);
    }
    ReleaseClearStep(step);
    if (settling) return;

    // The board is stable.
    if (blocks.GetHangNum() > 9) {
        SaveBlocksData();
        if (player.GetCurScore() >= constant.SecondChanceScore) {
            status.continueShould = true;
        }
        if (player.GetCurScore() >= constant.SecondChanceScore && constant.SecondChanceEnabled) {
            status.videoReady = true;
            ShowSecondChanceDialog();
        } else {
            ShowGameOverEff();
        }
        player.SaveGameStatusData();
        return;
    }
    if (_specialGoldEffNoNewBlocksTime > 0) _userMove = false;
    if (status.DWAD_REMAINING_STEP > 0 && blocks.GetHangNum() > 0) {
        --status.DWAD_REMAINING_STEP;
        _userMove = false;
        if (status.DWAD_REMAINING_STEP == 0) _peers.effects.RemoveReadyBgIceEff(true);
    }
    const double riseWait = constant.UpAnimTime + constant.UpEndWaitTime;
    if (_userMove) {
        _userMove = false;
        AddBlockItems();
        After(riseWait, [this] { MoveEnd(std::nullopt, "", false, true); });
        return;
    }
    bool mayRefill = true;
    if (_specialGoldEffNoNewBlocksTime > 0) {
        if (blocks.GetHangNum() < 2) {
            _specialGoldEffNoNewBlocksTime = 0;
        } else {
            mayRefill = false;
        }
    }
    if (mayRefill && status.DWAD_REMAINING_STEP < 1 &&
        blocks.GetHangNum() < blocks.GetMaxHangNumByScore(player.GetCurScore())) {
        AddBlockItems();
        After(riseWait, [this] { MoveEnd(std::nullopt, "", false, true); });
    } else {
        EndMove();
    }
    CheckDeadWarning();
}

void GamePlayDialog::DownBlockItemsAnim(const std::vector<DropData>& downList) {
    const Constant& constant = _models.constant;
    for (const DropData& drop : downList) {
        BlockItem* item = Blocks::InBoard(drop.PosIndex) ? _itemList[drop.PosIndex] : nullptr;
        const std::int32_t target = drop.PosIndex + 8 * drop.Rows;
        if (item == nullptr || !Blocks::InBoard(target)) {
            _downBlockItemNull = true;
            continue;
        }
        _itemList[drop.PosIndex] = nullptr;
        _itemList[target] = item;
        const auto y = static_cast<float>(constant.BlockGroupEdgeBottom +
                                          constant.BlockHeight * Blocks::GetHangByPos(target));
        item->TweenLocalY(y, constant.DownAnimTime);
        item->LastDownOffsetY = drop.Rows;
    }
}

void GamePlayDialog::ClearStepRun(ClearStep& step) {
    const Constant& constant = _models.constant;
    GameStatus& status = Status();
    if (!step.canClear) {
        After(0.1, [this] { MoveEnd(std::nullopt, "", false, true); });
        return;
    }
    _firstTimeRemove = true;
    const auto rows = static_cast<std::int32_t>(step.clearHang.size());
    status.RemoveNumber += rows;
    if (_models.player.IsSecondChanceUsed()) status.ContinueRemove += rows;

    CollectSpecials(step);

    if (step.previousBlocks.empty() && step.goldFound) {
        MoveEnd(std::nullopt, constant.PreviousBlocks, true, true);
        return;
    }

    Blocks& blocks = _models.blocks;
    const std::string& version = constant.SceneVersion;
    double c = constant.ClearWaitTime;
    double d = 0.0;
    if (!step.previousBlocks.empty() && step.goldFound && step.specialGoldSuccess) {
        ++status.SpecialGoldShake;
        switch (blocks.GetSpecialGoldEffType()) {
            case 2:
                _specialGoldEffNoNewBlocksTime = constant.SpecialGoldEffNoNewBlocksTime;
                break;
            case 1:
                blocks.SplitB421(step.b421ClearBlocks, step.b421NewBlocks, step.b421EdgeToNew);
                step.b421Split = true;
                break;
            default:
                blocks.ClearColorBlocks(step.goldColorList);
                break;
        }
        if (step.goldItem != nullptr) {
            _peers.effects.ShowClearSpecialEdgeEff(*step.goldItem, 0.02f, 0.5f, 0.2f);
            if (version == "2") {
                c += 0.5;
                d = 0.5;
            }
        }
    }
    if (!step.clearSpecialBlocks.empty()) {
        const double goldColorWait = step.goldColorList.empty()
                                         ? 0.0
                                         : constant.SpecialGoldClearTime +
                                               constant.SpecialGoldClearIntervalTime *
                                                   static_cast<double>(step.goldColorList.size());
        if (version == "2") {
            if (!step.goldColorList.empty()) {
                c += goldColorWait;
            } else if (!step.bronzeList.empty()) {
                c += constant.SpecialClearTime - 0.5;
            }
        } else if (version == "3") {
            const double bronzeWait = step.goldColorList.empty() && !step.bronzeList.empty()
                                          ? constant.SpecialClearTime + 0.2
                                          : 0.0;
            c += std::max(goldColorWait, bronzeWait);
        }
        AfterClearStep<&GamePlayDialog::ShowSpecialEffects>(d + constant.ClearWaitTime, step);
        c += constant.SpecialClearTime;
    }

    if (_models.player.IsInGuide()) {
        AfterClearStep<&GamePlayDialog::ShowGuideClearedRows>(0.2, step);
        c += constant.SecondChanceClearEffTime + 0.4;
    } else if (version == "3") {
        FlashClearedRows(step, 70.0f / 255.0f);
    }
    if (version == "3" && !step.bronzeList.empty()) {
        AfterClearStep<&GamePlayDialog::ReplaceBronzeViews>(std::max(0.0, c - 0.3), step);
    }
    AfterClearStep<&GamePlayDialog::ScoreAndRemove>(c, step);
}

void GamePlayDialog::FlashClearedRows(const ClearStep& step, float opacity) {
    GameStatus& status = Status();
    for (const std::int32_t row : step.clearHang) {
        for (std::int32_t slot = row * 8; slot < row * 8 + 8; ++slot) {
            if (BlockItem* item = _itemList[slot]) {
                _peers.effects.ShowClearSpecialEdgeEff(*item, 0.02f, opacity, 0.2f);
            }
        }
        ++status.RemoveShake;
    }
    if (step.clearHang.size() > 1) ++status.ComboShake;
}

void GamePlayDialog::ShowGuideClearedRows(ClearStep& step) {
    for (const std::int32_t row : step.clearHang) {
        _peers.effects.ShowSecondChanceClearHangEff(nullptr, row);
    }
    FlashClearedRows(step, 0.5f);
}

void GamePlayDialog::CollectSpecials(ClearStep& step) {
    Blocks& blocks = _models.blocks;
    for (const BlockRecordPtr& record : step.clearSpecialBlocks) {
        switch (record->Special) {
            case kSpecialRainbow: {
                const auto& edges = blocks.ClearSpecialEdgeBlocks(*record);
                step.edgeList.insert(step.edgeList.end(), edges.begin(), edges.end());
                break;
            }
            case kSpecialBronze:
                SplitBronze(step, *record);
                break;
            case kSpecialGold:
                step.goldFound = true;
                step.goldItem = GetBlockItemByPosIndex(record->Pos);
                break;
            default:
                break;
        }
    }

    // Special blocks among the cleared edge blocks act in turn, until none is left in the list.
    std::vector<std::int32_t> handled;
    const auto isSpecialView = [this](std::int32_t pos) {
        return Blocks::InBoard(pos) && _itemList[pos] != nullptr && _itemList[pos]->IsSpecial();
    };
    while (std::any_of(step.edgeList.begin(), step.edgeList.end(), isSpecialView)) {
        std::vector<std::int32_t> additions;
        for (auto index = static_cast<std::ptrdiff_t>(step.edgeList.size()) - 1; index >= 0;
             --index) {
            const std::int32_t pos = step.edgeList[static_cast<std::size_t>(index)];
            if (!isSpecialView(pos)) continue;
            BlockItem& item = *_itemList[pos];
            const BlockRecordPtr record = item.GetData();
            if (item.GetSpecial() == kSpecialGold) {
                step.goldItem = &item;
                step.goldFound = true;
            } else if (item.GetSpecial() == kSpecialBronze) {
                SplitBronze(step, *record);
            } else if (item.GetSpecial() == kSpecialRainbow) {
                const auto& edges = blocks.ClearSpecialEdgeBlocks(*record);
                additions.insert(additions.end(), edges.begin(), edges.end());
            }
            step.edgeList.erase(step.edgeList.begin() + index);
            handled.push_back(pos);
        }
        step.edgeList.insert(step.edgeList.end(), additions.begin(), additions.end());
    }
    step.edgeList.insert(step.edgeList.end(), handled.begin(), handled.end());
}

void GamePlayDialog::SplitBronze(ClearStep& step, const BlockRecord& record) {
    if (step.bronzeSplitCount == step.bronzeSplits.size()) step.bronzeSplits.emplace_back();
    ClearStep::BronzeSplit& bronze = step.bronzeSplits[step.bronzeSplitCount++];
    bronze.pos = record.Pos;
    const auto& split =
        _models.blocks.SplitSpecialEdgeBlocks(record, step.splitPieces, bronze.cuts);
    step.bronzeList.insert(step.bronzeList.end(), split.begin(), split.end());
    step.newBlocks.insert(step.newBlocks.end(), step.splitPieces.begin(), step.splitPieces.end());
}

void GamePlayDialog::ShowSpecialEffects(ClearStep& step) {
    EffectController& effects = _peers.effects;
    GameStatus& status = Status();
    for (const BlockRecordPtr& record : step.clearSpecialBlocks) {
        if (record->Special != kSpecialRainbow) continue;
        if (BlockItem* item = GetBlockItemByPosIndex(record->Pos))
            effects.ShowClearSpecialEff(*item);
    }
    _peers.audio.PlaySound("thunder", 0);
    for (const std::int32_t pos : step.edgeList) {
        BlockItem* item = GetBlockItemByPosIndex(pos);
        if (item == nullptr) continue;
        if (item->GetSpecial() == kSpecialRainbow) {
            effects.ShowClearSpecialEff(*item);
        } else if (!item->IsSpecial()) {
            effects.ShowClearSpecialEdgeEff(*item, 0.02f, 0.5f, 0.2f);
        }
    }
    for (const ClearStep::BronzeSplit& bronze :
         std::span(step.bronzeSplits).first(step.bronzeSplitCount)) {
        if (bronze.pos != step.goldToBronze) ++status.SpecialBronze;
        effects.ShowClearSpecialEffBronze(bronze.pos, bronze.cuts);
    }
    if (step.goldItem != nullptr && IsSpecialGoldEffNoNewBlocks()) {
        ++status.SpecialGold;
        effects.ShowClearSpecialEffGoldOnly(*step.goldItem);
        Vibrate();
    }
    if (step.b421Split && step.goldItem != nullptr) {
        ++status.SpecialGold;
        effects.ShowClearSpecialEffGoldSplit(step.goldItem->GetPosIndex());
        Vibrate();
    }
    if (!step.goldColorList.empty()) {
        for (const BlockRecordPtr& record : step.clearSpecialBlocks) {
            if (record->Special != kSpecialGold) continue;
            ++status.SpecialGold;
            effects.ShowClearSpecialEffGold(record->Pos, step.goldColorList);
            break;
        }
        for (const std::int32_t pos : step.edgeList) {
            BlockItem* item = GetBlockItemByPosIndex(pos);
            if (item == nullptr || item->GetSpecial() != kSpecialGold) continue;
            effects.ShowClearSpecialEffGold(item->GetPosIndex(), step.goldColorList);
            break;
        }
        Vibrate();
    }
}

void GamePlayDialog::ReplaceBronzeViews(ClearStep& step) {
    for (const std::int32_t pos : step.bronzeList) {
        if (!Contains(step.goldColorList, pos)) RemoveBlockItemByIndex(pos, false);
    }
    for (const BlockRecordPtr& record : step.newBlocks) {
        if (_models.blocks.GetBlockDataByIndex(record->Pos) != record) continue;
        RemoveBlockItemByIndex(record->Pos, false);
        BlockItem* item = CreateBlockItem(record, false);
        item->SetShown(false);
        step.hiddenViews.emplace_back(item, record);
    }
    if (!step.hiddenViews.empty()) AfterClearStep<&GamePlayDialog::ShowSplitViews>(0.5, step);
}

void GamePlayDialog::ShowSplitViews(ClearStep& step) {
    // A view that has since been let go, or moved on with another block, stays as it is.
    for (const auto& [item, record] : step.hiddenViews) {
        if (GetBlockItemByPosIndex(record->Pos) == item) item->SetShown(true);
    }
}

bool GamePlayDialog::ClearView(BlockItem& item, std::int32_t slot) {
    if (_models.blocks.IsIce(slot)) {
        _peers.effects.ShowClearIceEff(item);
        _peers.effects.RemoveIceEff(item);
        return true;
    }
    _peers.effects.ShowClearBlockEff(item, true);
    RemoveBlockItemByIndex(slot, true);
    return false;
}

void GamePlayDialog::ScoreAndRemove(ClearStep& step) {
    const Constant& constant = _models.constant;
    Blocks& blocks = _models.blocks;
    Player& player = _models.player;
    GameStatus& status = Status();
    const std::int32_t unit = _unitBlockScore;
    std::int32_t s = 0;
    std::int32_t f = 0;
    std::int32_t k = 0;
    const auto blockValue = [&](const BlockItem& item) {
        std::int32_t value = item.GetLength() * unit;
        if (item.IsSpecial()) value *= blocks.GetSpecialScoreTimesBySpecialType(item.GetSpecial());
        return value;
    };

    for (const std::int32_t row : step.clearHang) {
        if (constant.LevelUpOtherEffSwitch) _peers.effects.ShowClearToLevelEff(row);
        bool sameRow = false;
        bool fellOne = false;
        bool fellFurther = false;
        for (std::int32_t slot = row * 8; slot < row * 8 + 8; ++slot) {
            BlockItem* item = _itemList[slot];
            if (item == nullptr) continue;
            if (item->IsMovedBlockItem) {
                const std::int32_t lowered = item->OriHang - Blocks::GetHangByPos(slot);
                if (lowered == 1) {
                    AddClearType("A1", 0);
                } else if (lowered > 1) {
                    AddClearType("A2", 0);
                } else if (lowered == 0) {
                    sameRow = true;
                }
                item->IsMovedBlockItem = false;
                item->OriHang = 0;
                item->WillBeHangRemove = true;
            } else if (item->LastDownOffsetY == -1) {
                fellOne = true;
            } else if (item->LastDownOffsetY < -1) {
                fellFurther = true;
            }
            s += blockValue(*item) * (1 << std::min(k, 30));
            if (ClearView(*item, slot)) ++f;
        }
        if (sameRow) {
            if (fellOne) AddClearType("B1", 0);
            if (fellFurther) AddClearType("B2", 0);
        }
        ++_clearCombo;
        ++k;
    }

    // Layout "3" replaced the bronze views before the score; every other layout does it now,
    // so no view is left showing a block that a bronze split replaced.
    if (constant.SceneVersion != "3") {
        for (const std::int32_t pos : step.bronzeList) RemoveBlockItemByIndex(pos, false);
        for (const BlockRecordPtr& record : step.newBlocks) {
            if (blocks.GetBlockDataByIndex(record->Pos) == record) CreateBlockItem(record, false);
        }
    }
    if (step.b421Split) {
        for (const std::int32_t pos : step.b421ClearBlocks) RemoveBlockItemByIndex(pos, false);
        for (const BlockRecordPtr& record : step.b421NewBlocks) {
            if (blocks.GetBlockDataByIndex(record->Pos) == record) CreateBlockItem(record, false);
        }
    }
    for (const auto* list : {&step.edgeList, &step.goldColorList}) {
        for (const std::int32_t pos : *list) {
            BlockItem* item = GetBlockItemByPosIndex(pos);
            if (item == nullptr) continue;
            s += blockValue(*item);
            if (ClearView(*item, pos)) ++f;
        }
    }
    _peers.effects.RemoveClearSpecialEffGoldFaDianEff();

    ++_clearComboSound;
    const std::int32_t soundNumber = std::min(_clearComboSound + 1, 6);
    _peers.audio.PlaySound("clear_" + std::to_string(soundNumber), 0);

    if (s > 0) {
        if (_clearCombo > 0) {
            _peers.effects.ShowComboEff(_clearCombo);
            ShowComboTip();
        }
        _peers.effects.ShowScoreEff(s, f);
    }
    if (f > 0) {
        status.RemoveFrozen += f;
        s *= 1 << std::min(f, 30);
    }
    player.SetCurScore(player.GetCurScore() + s);
    After(constant.ScoreUpdateDelayTime, [this] {
        _peers.score.UpdateScoreUi(true);
        RefreshUnitBlockScore();
    });

    if (_movedBlockItem != nullptr) {
        if (_clearCombo > 0) {
            AddClearType("C", _movedBlockItem->WillBeHangRemove ? _clearCombo : _clearCombo + 1);
        } else if (_clearCombo == 0 && !_movedBlockItem->WillBeHangRemove) {
            AddClearType("C", 1);
        }
    }

    double wait = constant.DownEndWaitTime;
    if (!step.edgeList.empty() || !step.bronzeList.empty() || step.goldFound) {
        wait += constant.SpecialEdgeClearTime;
    }
    After(wait, [this] { MoveEnd(std::nullopt, "", false, true); });
}

void GamePlayDialog::ShowComboTip() {
    GameStatus& status = Status();
    bool due = false;
    if (_clearCombo == 2 && !_models.player.IsInGuide() && !status.Combo2Tip) {
        status.Combo2Tip = true;
        due = true;
    } else if (_clearCombo == 4 && !status.Combo4Tip) {
        status.Combo4Tip = status.Combo2Tip = true;
        due = true;
    } else if (_clearCombo == 7 && !status.Combo7Tip) {
        status.Combo7Tip = status.Combo4Tip = status.Combo2Tip = true;
        due = true;
    }
    if (due) _peers.achievements.AddAchievementTip("COMBO TIMES", _clearCombo);
}

void GamePlayDialog::AddClearType(const std::string& clearType, std::int32_t combo) {
    GameStatus& status = Status();
    if (clearType == "A1") {
        ++status.clearTypeA;
    } else if (clearType == "A2") {
        ++status.clearTypeA2;
    } else if (clearType == "B1") {
        ++status.clearTypeB;
    } else if (clearType == "B2") {
        ++status.clearTypeB2;
    } else if (clearType == "C") {
        status.clearTypeC += combo;
        if (status.clearTypeC == 5 || status.clearTypeC == 10 || status.clearTypeC == 20) {
            _peers.achievements.AddAchievementTip("SKILLFUL MOVES", status.clearTypeC);
        }
    }
}

void GamePlayDialog::EndMove() {
    const Constant& constant = _models.constant;
    Blocks& blocks = _models.blocks;
    Player& player = _models.player;
    GameStatus& status = Status();

    if (_clearCombo > 0) {
        status.ComboNumber += _clearCombo;
        status.HighComboNumber = std::max(status.HighComboNumber, _clearCombo);
    }
    if (_clearCombo < 0) {
        _stepScore = 0;
    } else {
        ++_stepScore;
        if (_stepScore > status.StepScore) {
            status.StepScore = _stepScore;
            if (_stepScore == 5 || _stepScore == 8 || _stepScore == 10) {
                _peers.achievements.AddAchievementTip("KEEP SCORING", _stepScore);
            }
        }
    }
    blocks.UpdateLevelByScore(player.GetCurScore());
    if (blocks.CurLevel > _userMoveLevel) {
        _userMoveLevel = blocks.CurLevel;
        After(0.1, [this] { _peers.effects.ShowLevelUpEff(_models.blocks.CurLevel); });
    }

    double wait = 0.0;
    std::vector<std::int32_t>& changed = _iceOrStoneBlocks;
    if (blocks.GetIceBlocks(changed) && !changed.empty()) {
        _peers.effects.ShowWindEff();
        _peers.audio.PlaySound("frozen", 0);
        BlockItem* lastFrozen = nullptr;
        for (const std::int32_t pos : changed) {
            if (BlockItem* item = GetBlockItemByPosIndex(pos)) {
                _peers.effects.AddIceEff(*item, true);
                lastFrozen = item;
            }
        }
        wait = constant.IceTime + 0.01;
        if (player.ShouldShowIceTip()) {
            After(0.2, [this, lastFrozen] {
                _models.player.SetAlreadyShowIceTip();
                if (lastFrozen != nullptr) _peers.effects.ShowIceTipEff(*lastFrozen);
            });
            wait += 0.2;
        }
    } else if (blocks.GetStoneBlocks(changed) && !changed.empty()) {
        _peers.audio.PlaySound("toStone", 0);
        for (const std::int32_t pos : changed) {
            if (BlockItem* item = GetBlockItemByPosIndex(pos)) {
                _peers.effects.AddSpecialEffStone(*item);
            }
        }
        wait = constant.IceTime + 0.01;
        if (player.ShouldShowStoneTip()) {
            BlockItem* firstStone = GetBlockItemByPosIndex(changed.front());
            After(0.2, [this, firstStone] {
                _models.player.SetAlreadyStoneTip();
                if (firstStone != nullptr) _peers.effects.ShowStoneTipEff(*firstStone);
            });
            wait += 0.2;
        }
    }
    if (wait > 0.0) {
        After(wait, [this] { FinishMove(); });
    } else {
        FinishMove();
    }
}

void GamePlayDialog::FinishMove() {
    Player& player = _models.player;
    if (player.IsInGuide()) {
        _peers.effects.ShowGuideStepEff();
        player.GuideEnd();
        if (!player.IsInGuide()) {
            _peers.effects.RemoveGuideStepEff(true);
            MarkGuideEnd();
        }
    }
    _clearCombo = -1;
    _clearComboSound = -1;
    player.UserCanMove = true;
    player.SaveGameStatusData();
    SaveBlocksData();
    _models.localData.SaveData();
    if (_downBlockItemNull) {
        _downBlockItemNull = false;
        RebuildBlockItems(false);
        MoveEnd(std::nullopt, "", false, true);
    }
    if (_specialGoldEffNoNewBlocksTime == _models.constant.SpecialGoldEffNoNewBlocksTime) {
        UpdateSpecialGoldNoNewBlocksTime();
    }
    SpecialGoldEffCountDownEnd(false);
    _peers.effects.RemoveClearSpecialEffGoldFaDianEff();
}

void GamePlayDialog::Vibrate() {
    const Constant& constant = _models.constant;
    if (constant.VibratorSwitch) {
        _models.tools.DoVibrator(constant.VibratorTime, constant.VibratorAmplitude);
    }
}

}  // namespace slidefall
