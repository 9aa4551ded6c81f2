// Start-up, game reset and restart, the block views, the end of a game and the frame update.
#include <utility>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/ManagerAudio.h"
#include "manager/ManagerDialog.h"
#include "models/AFData.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/GameStatus.h"
#include "models/Player.h"
#include "models/SceneLayout.h"
#include "services/MilestoneReporter.h"
#include "store/ManagerLocalData.h"
#include "ui/BlockItem.h"
#include "ui/GamePlayDialog.h"
#include "ui/InputModel.h"
#include "ui/ReadyGroup.h"
#include "ui/ScoreGroup.h"
#include "ui/effects/EffectController.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/ObjectPool.h"

namespace slidefall {

namespace {

constexpr const char* kBlocksDataKey = "BLOCKS_DATA";
// Told once, at the start of the game that replaces a saved game the board refused.
constexpr const char* kLastGameLostNotice = "Your last game could not be restored";
constexpr std::int32_t kBlockItemPoolSize = 20;
// Every cell of the board holding a one-cell block, and a rising row's worth more fading out:
// play never has to make a view.
constexpr std::int32_t kBlockItemPoolRoom = kBoardCells + kBoardColumns;
constexpr double kFrameTime = 1.0 / 60.0;

}  // namespace

// Members are built in the order the class declares them, so _saves must stay declared before
// _turns, which receives it here.
GamePlayDialog::GamePlayDialog(GameModels models, GameScreenPeers peers, GamePlayScene scene)
    : _models(models),
      _peers(peers),
      _scene(scene),
      _saves(models.blocks, models.player, models.localData),
      _turns(models.constant, models.tools, models.blocks, models.player, models.localData, _saves,
             *this) {
    _hiddenViews.reserve(kBoardCells);
    _turns.MakeRoom();
}

// Defined here because the header only forward-declares ObjectPool, and unique_ptr needs the full
// type to delete it.
GamePlayDialog::~GamePlayDialog() = default;

void GamePlayDialog::Start() {
    StartUp();
}

// The order matters: the block data and the view pool must be ready before StartGame, which can
// create views.
void GamePlayDialog::StartUp() {
    const Constant& constant = _models.constant;
    Player& player = _models.player;
    ManagerLocalData& localData = _models.localData;

    for (Node* highlight : {_scene.blockBgLightEff, _scene.blockBgTip, _scene.blockLightTip}) {
        if (highlight == nullptr) continue;
        // Where the layout has no pressed highlight, this node is left just as the scene set it
        // up.
        if (highlight == _scene.blockLightTip && !constant.Layout.pressedBlockHighlight) continue;
        highlight->SetScale(1.0f);
        highlight->SetActive(false);
    }
    // Only a start without a saved board hides the board; a game about to be resumed stays in
    // view.
    if (constant.Layout.boardHiddenForStartAnim && !localData.HaveData(kBlocksDataKey)) {
        _peers.effects.HideBoardForStartAnim();
    }
    if (_scene.touchManager != nullptr) {
        GetNode().AddComponent<InputModel>(*_scene.touchManager, *this, player);
    }
    _models.blocks.InitData();
    _peers.score.UpdateScoreUi(false);

    // CreateBlockItem takes views from the pool without testing it, so the pool has to exist
    // before any block is shown. The first test keeps an existing pool.
    if (!_blockItemsPool && _scene.materPool != nullptr && _scene.materPool->BlockItem != nullptr) {
        CreateBlockItemPool(*_scene.materPool->BlockItem);
    }
    if (_scene.readyGroup != nullptr) _scene.readyGroup->InitRes();
    const float topUiDrop = constant.Layout.tallScreenTopUiDrop;
    if (topUiDrop > 0.0f && constant.IsDeviceSoHeight && _scene.topUI != nullptr) {
        _scene.topUI->SetPosition(0.0f, _scene.topUI->Position().y + topUiDrop);
    }

    StartGame(true, false);
    // Comes after StartGame because ShowNewGame removes this effect and would take away one added
    // earlier.
    if (Status().DWAD_REMAINING_STEP > 0) _peers.effects.AddReadyBgIceEff(false);

    StoreAFPlayDayIfDue(localData, player, constant.AF_PLAY_DAY);
    SendEvent();
    _peers.audio.SetMusicVolume(0.2f);
    _peers.audio.PlayMusic("bg", 0);
    _peers.audio.SetSoundVolume(1.0f);
    if (Node* splash = GetScene().Find("SplashImg")) GetScene().Destroy(*splash);
    _peers.effects.LoadResAsync_AfterLoadScene();
    // Set last, so StartUpDone() is true only when everything above has run.
    _startUpDone = true;
}

void GamePlayDialog::SendEvent() {
    if (_peers.milestones != nullptr) _peers.milestones->SendEvent();
}

// BeginGame decides the opening turn and returns its first beat. PlayBeat shows that beat and then
// waits for the beats from root + 1 on. If the stored board was refused, the reason goes to the
// log and the player gets a plain notice.
void GamePlayDialog::StartGame(bool atStartUp, bool isRestart) {
    const std::int32_t root = _turns.BeginGame(atStartUp, isRestart);
    const std::string& refused = _turns.IgnoredSaveReason();
    if (!refused.empty()) GetScene().Log().Warning("saved board ignored: " + refused);
    PlayBeat(root, root + 1);
    // The refused board is gone from the store, so the next game starts without a word.
    if (!refused.empty()) _peers.notices.ShowNotice(kLastGameLostNotice);
    _peers.score.UpdateScoreUi(false);
    if (_models.constant.LevelUpOtherEffSwitch) {
        // The level is passed on counted from zero: CurLevel 1 becomes 0.
        _peers.backdrop.UpdateEffByLevel(_models.blocks.CurLevel - 1);
    }
}

// Strips what the former game left on the screen, hint timer, warnings, effects and banner
// included, before its views go back to the pool.
void GamePlayDialog::ShowNewGame() {
    _peers.score.ResetScoreUi();
    ResetClearTipTime();
    _peers.effects.RemoveDeadWarning();
    _peers.effects.RemoveB421Eff();
    _peers.effects.RemoveReadyBgIceEff(false);
    if (_models.constant.B43221Switch && _peers.dialogs.IsExistDialog("B43221Dialog")) {
        _peers.dialogs.DestroyDialog("B43221Dialog");
    }
    RemoveAllBlockItems();
}

void GamePlayDialog::RestartGame(bool isRestart) {
    _peers.ads.CallAds("ins", nullptr);
    // Must come before StartGame: the current score still belongs to the finished game here, and a
    // board left in the store could be resumed instead of a new game beginning.
    ClearBlocksData();
    StartGame(false, isRestart);
}

void GamePlayDialog::ClearBlocksData() {
    _models.player.SetBestScore(_models.player.GetCurScore());
    if (_models.localData.HaveData(kBlocksDataKey)) _models.localData.ClearData(kBlocksDataKey);
}

// Gives null both for an empty cell and for an index off the board, so callers need no range check
// of their own.
BlockItem* GamePlayDialog::GetBlockItemByPosIndex(std::int32_t posIndex) const {
    return Blocks::InBoard(posIndex) ? _itemList[posIndex] : nullptr;
}

void GamePlayDialog::CreateBlockItemPool(Node& blockItemTemplate) {
    _blockItemsPool = std::make_unique<ObjectPool>(GetScene());
    _blockItemsPool->CreateObject(blockItemTemplate, kBlockItemPoolSize, false);
    _blockItemsPool->Reserve(kBlockItemPoolRoom);
    // Each view is taken once now, readied and given back, and so the board's child list and the
    // touch list get room for a full board before the first move.
    std::vector<Node*> views;
    views.reserve(kBlockItemPoolRoom);
    for (std::int32_t n = 0; n < kBlockItemPoolRoom; ++n) {
        Node& node = _blockItemsPool->Get();
        node.SetParent(_scene.blockGroup);
        node.GetComponent<BlockItem>()->Prepare(_scene.touchManager);
        views.push_back(&node);
    }
    // Given back only after the loop. Returning each view straight away could make Get hand out
    // the same one again, leaving the others unprepared.
    for (Node* node : views) _blockItemsPool->Put(*node);
}

BlockItem* GamePlayDialog::CreateBlockItem(const BlockRecordPtr& data, bool specialGoldSuccess) {
    return CreateBlockItem(data, *data, specialGoldSuccess);
}

// The view is bound to `data`, but its cell, special effect and ice come from `shownAs`. This lets
// a step be shown as it was recorded even when the live record has since changed. shownAs.Pos must
// be on the board, as it indexes _itemList directly.
BlockItem* GamePlayDialog::CreateBlockItem(const BlockRecordPtr& data, const BlockRecord& shownAs,
                                           bool specialGoldSuccess) {
    const Constant& constant = _models.constant;
    const std::int32_t pos = shownAs.Pos;
    // A slot holds one view: a stale one is let go rather than leaked.
    RemoveBlockItemByIndex(pos, false);
    Node& node = _blockItemsPool->Get();
    auto* item = node.GetComponent<BlockItem>();
    item->Attach(*this);
    // A pooled view may still carry the motion, scale, rotation or opacity of its last block, so
    // each is reset before it is shown.
    item->StopTweens();
    node.SetParent(_scene.blockGroup);
    node.SetScale(1.0f);
    node.SetRotation(0.0f);
    // Cell to position: with BlockGroupEdgeLeft at 0 and BlockWidth at 80, column 3 gives x = 240.
    // Rows work the same way upwards from BlockGroupEdgeBottom.
    node.SetPosition(static_cast<float>(constant.BlockGroupEdgeLeft +
                                        constant.BlockWidth * Blocks::GetLieByPos(pos)),
                     static_cast<float>(constant.BlockGroupEdgeBottom +
                                        constant.BlockHeight * Blocks::GetHangByPos(pos)));
    item->UpdateUi(data, _scene.blockBgLightEff, _scene.blockBgTip, _scene.blockLightTip);
    node.SetOpacity(1.0f);
    if (shownAs.Special != 0) {
        _peers.effects.AddSpecialEff(*item, shownAs.Special, specialGoldSuccess);
    }
    // An Ice value of 1 or less shows no ice.
    if (shownAs.Ice > 1) _peers.effects.AddIceEff(*item, false);
    _itemList[pos] = item;
    return item;
}

void GamePlayDialog::RemoveBlockItemByIndex(std::int32_t index, bool showAnim) {
    BlockItem* item = GetBlockItemByPosIndex(index);
    if (item == nullptr) return;
    // The slot is emptied at once, even when the view still has to fade, so a new view can take
    // the cell meanwhile.
    _itemList[index] = nullptr;
    // The remembered views are dropped too, since the pool may soon hand this one out for a
    // different block.
    if (item == _specialGoldItem) _specialGoldItem = nullptr;
    if (item == _b421BlockItem) _b421BlockItem = nullptr;
    // Runs now or at the end of the fade. Effects come off first, while the view is still bound
    // and IsSpecial can be asked; Put comes last because the view may be reused from then on.
    const auto release = [this, item] {
        RemoveAttachedEffects(*item);
        item->FinishOverlayTweens();
        item->Unbind();
        _blockItemsPool->Put(item->GetNode());
    };
    if (showAnim) {
        item->FadeOut(_models.constant.BlockRemoveTime, release);
    } else {
        item->StopTweens();
        release();
    }
}

void GamePlayDialog::RemoveAttachedEffects(BlockItem& item) {
    if (item.IsSpecial()) _peers.effects.RemoveSpecialEff(item);
    // The ice effect is found by its node name, so renaming its template would leave it attached
    // to a view returned to the pool.
    if (item.GetNode().FindChild("IceEff(Clone)") != nullptr) _peers.effects.RemoveIceEff(item);
    if (_peers.effects.HasB421Eff(item)) _peers.effects.RemoveB421Eff();
}

void GamePlayDialog::RemoveAllBlockItems() {
    ResetClearTipTime();
    for (std::int32_t pos = 0; pos < kBoardCells; ++pos) {
        if (BlockItem* item = _itemList[pos]) {
            // Takes off the grey that ShowGameOverEff may have laid over the view, which
            // RemoveAttachedEffects does not do.
            _peers.effects.RemoveBlockItemGrayEff(*item);
            RemoveBlockItemByIndex(pos, false);
        }
    }
}

void GamePlayDialog::RebuildBlockItems(const TurnStep& board) {
    RemoveAllBlockItems();
    for (std::size_t i = 0; i < board.blocks.size(); ++i) {
        // blocks and records run in parallel: entry i of each describes the same block, first as
        // the live record and then as the step saw it.
        CreateBlockItem(board.blocks[i], board.records[i], board.flag);
    }
}

void GamePlayDialog::RebuildBlockItems() {
    RemoveAllBlockItems();
    const auto& slots = _models.blocks.GetBlocksData();
    for (std::int32_t pos = kBoardCells - 1; pos >= 0; --pos) {
        const BlockRecordPtr& record = slots[pos];
        // Empty cells and records of length 0 get no view.
        if (record && record->Length != 0) CreateBlockItem(record, false);
    }
}

void GamePlayDialog::ShowSecondChanceDialog() {
    _peers.audio.PlaySound("game_over", 0);
    OpenDialog("SecondChanceDialog");
}

void GamePlayDialog::ShowSettingsDialog() {
    OpenDialog("SettingsDialog");
}

void GamePlayDialog::OpenDialog(const std::string& name) {
    // The template is registered only if the dialogs do not know the name yet, so opening a dialog
    // again goes straight to CreateDialog.
    if (!_peers.dialogs.IsExistDialogRes(name)) {
        _peers.dialogs.AddDialog(
            name, _scene.materPool != nullptr ? _scene.materPool->Template(name) : nullptr);
    }
    _peers.dialogs.CreateDialog(name);
}

void GamePlayDialog::ShowGameOverEff() {
    for (std::int32_t n = 1; n <= 10; ++n) {
        // Greys the board row by row from the top: n = 1 takes row 9 (cells 72 to 79) at 0.15 s, n
        // = 10 takes row 0 at 1.5 s. The dialog follows at 1.8 s. Views are looked up when each
        // timer fires, so a cell emptied by then is skipped.
        After(n * 0.15, [this, row = 10 - n] {
            for (std::int32_t pos = row * 8; pos < row * 8 + 8; ++pos) {
                if (BlockItem* item = _itemList[pos]) _peers.effects.ShowBlockItemGrayEff(*item);
            }
        });
    }
    After(10 * 0.15 + 0.3, [this] { ShowGameOverDialog(false); });
    _peers.audio.PauseBgm();
    _peers.audio.PlaySound("gameOver", 0);
}

void GamePlayDialog::ShowGameOverDialog(bool /*showAd*/) {
    OpenDialog("GameOverDialog");
    _models.player.SaveGameStatusData();
    // The "sp" ad is asked for only from the callback of "ins", so the two requests never start
    // together.
    _peers.ads.CallAds("ins", [this] { _peers.ads.CallAds("sp", nullptr); });
}

void GamePlayDialog::Update() {
    // Each call adds a fixed 1/60 s, so 60 calls make one second whatever the real frame rate.
    // Both timers therefore count frames, not clock time.
    Status().InningTime += static_cast<float>(kFrameTime);
    _clearTipTime += static_cast<float>(kFrameTime);
    CheckClearTip();
}

void GamePlayDialog::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus) _models.player.AddLoginDay();
}

GameStatus& GamePlayDialog::Status() const {
    return _models.constant.GameStatusData;
}

void GamePlayDialog::After(double seconds, std::function<void()> action) {
    GetScene().Delays().After(*this, seconds, std::move(action));
}

}  // namespace slidefall
