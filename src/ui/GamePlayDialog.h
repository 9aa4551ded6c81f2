#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "models/BlockRecord.h"
#include "ui/GameModels.h"
#include "ui/GameScreenPeers.h"

namespace slidefall {

class BlockItem;
struct GameStatus;
class MaterPool;
class Node;
class ObjectPool;
class ReadyGroup;
class TouchManager;

// The scene objects and templates the game screen works with, set up with the scene.
struct GamePlayScene {
    Node* blockGroup = nullptr;  // parent of every block view
    ReadyGroup* readyGroup = nullptr;
    Node* blockBgLightEff = nullptr;  // the column light of a drag
    Node* blockBgTip = nullptr;       // the ghost at the drag's start cell
    Node* blockLightTip = nullptr;    // the pressed highlight (scene version "3")
    Node* topUI = nullptr;            // may be absent
    TouchManager* touchManager = nullptr;
    // The block view and dialog templates.
    const MaterPool* materPool = nullptr;
};

// The controller of the game screen: it owns the block views and the prepared rows and turns every
// player move into board operations and animations, paced by the timing tunables, with scoring,
// combos, level-ups, the dead warning and the end of a game. The board is the truth; views that
// fall out of step with it are rebuilt from it.
class GamePlayDialog final : public Component {
public:
    using Row = std::vector<BlockRecordPtr>;

    GamePlayDialog(GameModels models, GameScreenPeers peers, GamePlayScene scene);
    ~GamePlayDialog() override;
    std::unique_ptr<Component> Clone() const override { return nullptr; }

    // Resolves a player move (moveData set, "", false, true) or continues a resolution; each call
    // is one step and schedules the next one.
    void MoveEnd(std::optional<MoveData> moveData, const std::string& previousBlocks,
                 bool specialGoldSuccess, bool autoClear);
    void RestartGame(bool isRestart);
    // Raises the best score to this game's score and deletes the saved board.
    void ClearBlocksData();
    void ShowGameOverEff();
    void ShowGameOverDialog(bool showAd);
    void ShowSettingsDialog();
    std::int32_t GetUnitBlockScore() const { return _unitBlockScore; }
    BlockItem* GetBlockItemByPosIndex(std::int32_t posIndex) const;
    const std::array<BlockItem*, kBoardCells>& GetBlockItems() const { return _itemList; }
    // Whether the prepared rows hold at least count blocks of a special type.
    bool ReadyGroupHaveBlockSpecialType(std::int32_t blockSpecialType, std::int32_t count) const;
    const std::vector<Row>& ReadyBlocksData() const { return _readyBlocksData; }

    // The outcome of the second-chance advertisement: {"success": true} clears the second
    // chance's rows and plays on; anything else ends the game.
    void SecondChanceResult(const std::map<std::string, bool>& result);

    // Hints and the gold timers.
    void ResetClearTipTime();
    void CheckClearTip();
    bool IsSpecialGoldEffNoNewBlocks() const { return _specialGoldEffNoNewBlocksTime > 0; }
    void UpdateSpecialGoldNoNewBlocksTime();
    void SpecialGoldEffCountDownEnd(bool isCountDownEnd);

    // The application came back from a pause (false) or is being paused (true).
    void OnApplicationPause(bool pauseStatus);

    // Read by tests, the harness and the simulator.
    bool StartUpDone() const { return _startUpDone; }
    std::int32_t ClearCombo() const { return _clearCombo; }
    std::int32_t StepScore() const { return _stepScore; }
    float ClearTipTime() const { return _clearTipTime; }
    const GameModels& Models() const { return _models; }
    const GameScreenPeers& Peers() const { return _peers; }
    TouchManager* TouchInput() const { return _scene.touchManager; }

protected:
    void Start() override;
    void Update() override;

private:
    // What one clear step found and decided, kept until its delayed actions have run.
    struct ClearStep;

    // Start-up, reset, views and the end of a game (GamePlayDialogLifecycle.cpp).
    void StartUp();
    void ResetData();
    // Hands the stored milestones to the reporter, which sends each one once.
    void SendEvent();
    // Installs the saved board (an empty one in the tutorial); false when it is unusable.
    bool RestoreSavedBoard();
    void ResetRestoredGame();
    void ResetNewGame();
    // Makes the pool of block views from their template, all of them ready before play.
    void CreateBlockItemPool(Node& blockItemTemplate);
    BlockItem* CreateBlockItem(const BlockRecordPtr& data, bool specialGoldSuccess);
    void CreateBlocks(bool specialGoldSuccess);
    void RemoveBlockItemByIndex(std::int32_t index, bool showAnim);
    void RemoveAllBlockItems();
    void RebuildBlockItems(bool specialGoldSuccess);
    void RemoveAttachedEffects(BlockItem& item);
    void ShowSecondChanceDialog();
    // Registers the dialog's template from the template holder when needed, then opens it.
    void OpenDialog(const std::string& name);
    void RefreshUnitBlockScore();
    // Stores the board under "BLOCKS_DATA" (not flushed).
    void SaveBlocksData();
    GameStatus& Status() const;
    // Replaces the statistics record with a fresh one for a new game.
    void NewGameStatus();

    // Rows rising and the prepared rows (GamePlayDialogRows.cpp).
    void AddBlockItems();
    void AddReadyBlockItems();
    // An empty row put in the queue, first or last, made from a spare row when there is one.
    Row& QueueReadyRow(bool first);
    // Takes the first row off the queue, keeping its room among the spare rows.
    void DropFrontReadyRow();
    void ClearReadyRows();
    void CheckDeadWarning();

    // Move resolution (GamePlayDialogMove.cpp).
    // A free step, emptied, held once by the caller, who lets it go when done with it.
    ClearStep& TakeClearStep(const std::string& previousBlocks, bool specialGoldSuccess);
    void ReleaseClearStep(ClearStep& step);
    // Runs Action on the step after `seconds`, holding the step until then.
    template <void (GamePlayDialog::*Action)(ClearStep&)>
    void AfterClearStep(double seconds, ClearStep& step);
    void DownBlockItemsAnim(const std::vector<DropData>& downList);
    void ClearStepRun(ClearStep& step);
    void CollectSpecials(ClearStep& step);
    void SplitBronze(ClearStep& step, const BlockRecord& record);
    void FlashClearedRows(const ClearStep& step, float opacity);
    void ShowGuideClearedRows(ClearStep& step);
    void ShowSpecialEffects(ClearStep& step);
    void ReplaceBronzeViews(ClearStep& step);
    void ShowSplitViews(ClearStep& step);
    void ScoreAndRemove(ClearStep& step);
    // Removes one cleared view, or breaks its ice and keeps it; returns whether ice broke.
    bool ClearView(BlockItem& item, std::int32_t slot);
    void ShowComboTip();
    void AddClearType(const std::string& clearType, std::int32_t combo);
    void EndMove();
    void FinishMove();
    // The tutorial is over: the one-time analytics flag, stored at once.
    void MarkGuideEnd();
    void Vibrate();

    // Runs action once after `seconds` of game time, unless this screen goes away first.
    void After(double seconds, std::function<void()> action);

    GameModels _models;
    GameScreenPeers _peers;
    GamePlayScene _scene;

    std::vector<Row> _readyBlocksData;
    // Rows taken off the queue, empty, kept for their room and filled again for later rows.
    std::vector<Row> _spareRows;
    std::array<BlockItem*, kBoardCells> _itemList{};
    // The blocks frozen or turned to stone after the last move, kept for their room.
    std::vector<std::int32_t> _iceOrStoneBlocks;
    bool _userMove = false;
    std::int32_t _userMoveLevel = 100;
    std::int32_t _unitBlockScore = 0;
    std::int32_t _clearCombo = 0;
    std::int32_t _clearComboSound = 0;
    std::int32_t _spComboNum = 0;
    bool _firstTimeSlide = false;
    bool _firstTimeRemove = false;
    bool _isRestart = false;
    bool _downBlockItemNull = false;
    // The board text of the last save, its room kept: the board is saved after every move.
    std::string _savedBlocksText;
    float _clearTipTime = 0.0f;
    std::unique_ptr<ObjectPool> _blockItemsPool;
    // The clear steps, free ones taken again: more than one is held only while a step's last
    // actions overlap the next.
    std::vector<std::unique_ptr<ClearStep>> _clearSteps;
    BlockItem* _movedBlockItem = nullptr;
    BlockItem* _b421BlockItem = nullptr;
    std::int32_t _stepScore = 0;
    BlockItem* _specialGoldItem = nullptr;
    std::int32_t _specialGoldEffNoNewBlocksTime = 0;
    bool _startUpDone = false;
};

}  // namespace slidefall
