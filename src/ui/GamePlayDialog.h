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
#include "models/RowQueue.h"
#include "models/Turn.h"
#include "models/TurnResolver.h"
#include "ui/GameModels.h"
#include "ui/GameScreenPeers.h"

namespace slidefall {

class BlockItem;
struct GameStatus;
class ManagerAd;
class RewardVideos;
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

// The game screen: the grid of block views over the board, the rows waiting below it, and the
// player of turns. The turn resolver decides every turn (a move, a game's start, the second
// chance); the screen runs each beat of it when its wait is over and shows its steps with the
// effects, sounds and dialogs they call for. The board is the truth; views that fall out of step
// with it are rebuilt from it.
class GamePlayDialog final : public Component, private TurnScreen {
public:
    using Row = RowQueue::Row;

    GamePlayDialog(GameModels models, GameScreenPeers peers, GamePlayScene scene);
    ~GamePlayDialog() override;
    std::unique_ptr<Component> Clone() const override { return nullptr; }

    // The player released a block slid by moveData.Columns.
    void PlayerMoved(const MoveData& moveData);
    void RestartGame(bool isRestart);
    // Raises the best score to this game's score and deletes the saved board.
    void ClearBlocksData();
    void ShowGameOverEff();
    void ShowGameOverDialog(bool showAd);
    void ShowSettingsDialog();
    std::int32_t GetUnitBlockScore() const { return _turns.UnitBlockScore(); }
    BlockItem* GetBlockItemByPosIndex(std::int32_t posIndex) const;
    const std::array<BlockItem*, kBoardCells>& GetBlockItems() const { return _itemList; }
    // Whether the waiting rows hold at least count blocks of a special type.
    bool ReadyGroupHaveBlockSpecialType(std::int32_t blockSpecialType, std::int32_t count) const {
        return _turns.Rows().HaveSpecial(blockSpecialType, count);
    }
    const std::vector<Row>& ReadyBlocksData() const { return _turns.Rows().Rows(); }

    // The outcome of the second-chance advertisement: {"success": true} clears the second
    // chance's rows and plays on; anything else ends the game. With the long blocks' prop
    // switched on and a block of three or four on the board, the reward is the combined one
    // (B43221And1HangResult) instead.
    void SecondChanceResult(const std::map<std::string, bool>& result);

    // The props (GamePlayDialogProps.cpp). Their rewards come through ads, whose videos come
    // from videos; without them every prop's reward fails.
    void AttachRewardAds(ManagerAd& ads, RewardVideos& videos);
    // The "ad" button of the offer on a block: asks for the block's reward while the player may
    // move and holds no block.
    void OnB421AdClk();
    // The "ad" button of the long blocks' banner that appeared at slide startSlideNumber: while
    // the player may move, closes the banner and asks for its reward.
    void OnB43221AdClk(std::int32_t startSlideNumber);
    // The rewards: {"success": true} applies the prop; anything else changes nothing and gives
    // the board back to the player.
    void B421Result(const std::map<std::string, bool>& result);
    void B43221Result(const std::map<std::string, bool>& result);
    // The second chance's reward with the long blocks' prop: the top row clears, then every long
    // block splits.
    void B43221And1HangResult(const std::map<std::string, bool>& result);
    bool SecondChanceSplitsLongBlocks() const { return _turns.SecondChanceSplitsLongBlocks(); }

    // Hints and the gold timers.
    void ResetClearTipTime();
    void CheckClearTip();
    bool IsSpecialGoldEffNoNewBlocks() const { return _turns.NoNewRows(); }
    void UpdateSpecialGoldNoNewBlocksTime();
    void SpecialGoldEffCountDownEnd(bool isCountDownEnd);

    // The application came back from a pause (false) or is being paused (true).
    void OnApplicationPause(bool pauseStatus);

    // Read by tests, the harness and the simulator.
    bool StartUpDone() const { return _startUpDone; }
    std::int32_t ClearCombo() const { return _turns.ClearCombo(); }
    std::int32_t StepScore() const { return _turns.StepScore(); }
    float ClearTipTime() const { return _clearTipTime; }
    const GameModels& Models() const { return _models; }
    const GameScreenPeers& Peers() const { return _peers; }
    TouchManager* TouchInput() const { return _scene.touchManager; }

protected:
    void Start() override;
    void Update() override;

private:
    // What the turn needs to know of the screen.
    bool GoldCountdownRunning(std::int32_t pos) const override;
    bool PropOfferOpen() const override;

    // Start-up, the block views and the end of a game (GamePlayDialogLifecycle.cpp).
    void StartUp();
    // A game starts: the saved one resumes, or a new one begins.
    void StartGame(bool atStartUp, bool isRestart);
    // Hands the stored milestones to the reporter, which sends each one once.
    void SendEvent();
    // Makes the pool of block views from their template, all of them ready before play.
    void CreateBlockItemPool(Node& blockItemTemplate);
    BlockItem* CreateBlockItem(const BlockRecordPtr& data, bool specialGoldSuccess);
    // A view of the block `data`, placed and dressed as `shownAs` has it.
    BlockItem* CreateBlockItem(const BlockRecordPtr& data, const BlockRecord& shownAs,
                               bool specialGoldSuccess);
    void RemoveBlockItemByIndex(std::int32_t index, bool showAnim);
    void RemoveAllBlockItems();
    // Every view made again: from the board as a step shows it, or from the board as it stands.
    void RebuildBlockItems(const TurnStep& board);
    void RebuildBlockItems();
    void RemoveAttachedEffects(BlockItem& item);
    void ShowSecondChanceDialog();
    // Registers the dialog's template from the template holder when needed, then opens it.
    void OpenDialog(const std::string& name);
    GameStatus& Status() const;

    // Playing a turn back (GamePlayDialogMove.cpp).
    // Shows the steps of a beat just run, then waits for its children: the beats from
    // firstChild on, which it scheduled.
    void PlayBeat(std::int32_t beat, std::int32_t firstChild);
    void RunBeat(std::int32_t beat);
    void PlayStep(const TurnStep& step);
    void ShowSlide(const TurnStep& step);
    void ShowDrops(const TurnStep& step);
    void ShowRowsFound(const TurnStep& step);
    void FlashRows(const TurnStep& step, float opacity);
    void ShowSpecials(const TurnStep& step);
    void ReplaceViews(const TurnStep& step);
    void ShowSplitViews();
    void ShowClearedRows(const TurnStep& step);
    void ShowClearedBlock(std::int32_t slot, std::int32_t score, const TurnStep& step);
    void ShowClearScored(const TurnStep& step);
    void ShowFrozen(const TurnStep& step);
    void ShowPetrified(const TurnStep& step);
    void ShowDeadWarning(const TurnStep& step);
    void ShowPropGranted();
    void LiftPropBlocks(const TurnStep& step);
    void ShowPropBlockSplit(const TurnStep& step);
    // The layer over the board in which lifted blocks stand above the darkened screen.
    Node* EffGroup() const;
    void ShowMoveFinished();
    void ShowNewGame();
    void Vibrate();

    // Rows rising and the waiting rows (GamePlayDialogRows.cpp).
    void ShowRowRisen(const TurnStep& step);
    void ShowQueuedRow(const Row& front);

    // Runs action once after `seconds` of game time, unless this screen goes away first.
    void After(double seconds, std::function<void()> action);

    GameModels _models;
    GameScreenPeers _peers;
    GamePlayScene _scene;
    StoreTurnSaves _saves;
    TurnResolver _turns;

    std::array<BlockItem*, kBoardCells> _itemList{};
    // The views made for split blocks that stay hidden until the split has played.
    std::vector<std::pair<BlockItem*, BlockRecordPtr>> _hiddenViews;
    bool _downBlockItemNull = false;
    float _clearTipTime = 0.0f;
    std::unique_ptr<ObjectPool> _blockItemsPool;
    BlockItem* _b421BlockItem = nullptr;
    ManagerAd* _rewardAds = nullptr;
    BlockItem* _specialGoldItem = nullptr;
    bool _startUpDone = false;
};

}  // namespace slidefall
