/*
 * Prepares the game scene's effects, runs the tile sweep that opens a game and passes requests on
 * board blocks to their views. Attach supplies the templates first; the load steps then copy
 * template pointers and picture names into the controller and fill the pools through EnsurePool,
 * and PrepareForPlay tops up the ones that busy moments drain. The sweep ends in FinishStartAnim,
 * reached from a timer or from the end of the board animation, whichever comes first. Requests
 * made with a BlockItem are resolved to a BlockView, and without a view no effect is shown.
 */
#include "ui/effects/SceneEffectController.h"

#include <utility>

#include "engine/AnimationPlayer.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/ManagerAudio.h"
#include "models/Constant.h"
#include "models/SceneLayout.h"
#include "services/Delay.h"
#include "ui/BlockItem.h"
#include "ui/effects/MaterPool.h"

namespace slidefall {

namespace {

constexpr int kClearBlockEffCount = 24;
// A score of five digits with a multiplier of three, with the sign and its two spacers.
constexpr int kScoreDigitCount = 11;
// Room made while the game loads, so that busy moments of play find their effects ready: the
// bursts of a move clearing eight rows within the 5 s a burst lasts, a flash on every block of
// three cleared rows at once, a grey-out of a full board's blocks at game over, a gold block
// striking eight others and a bronze block cutting four.
constexpr int kClearBlockEffRoom = 64;
constexpr int kClearSpecialEdgeEffRoom = 24;
constexpr int kBlockItemGrayEffRoom = 40;
constexpr int kGoldStrikeCount = 8;
// Two moves' pop-ups overlap when the second comes within their 1.5 s.
constexpr int kPopupRoom = 2;
constexpr int kBronzeCutRoom = 4;
// Bronze blocks keep coming while others still wait on the board: room for that many overlays.
constexpr int kBronzeOverlayRoom = 4;
// The pop-ups of blocks' own scores: three cleared rows of blocks at once, each with its sign and
// up to four digits.
constexpr int kBlockScoreEffRoom = 24;
constexpr int kBlockScoreGlyphs = 5;
// The sparks and seams of a gold split: every long block of a board, and its cuts.
constexpr int kGoldSplitSparkCount = 4;
constexpr int kGoldSplitSeamCount = 8;
constexpr int kCellBurstRoom = 16;
constexpr float kTileStep = 0.08f;
constexpr float kTileFadeTime = 0.7f;
constexpr double kStartAnimTime = 1.3;
constexpr double kRetryTime = 0.1;

}  // namespace

// The delay grows with the diagonal, peaks in the middle and falls again, so the tiles appear from
// two opposite corners inwards. Cell (0, 0) waits 0.08 s, the diagonals 7 and 8 both wait 0.64 s,
// and diagonal 12 waits 4 * 0.08 = 0.32 s. The sum of column and row must not pass 16, where the
// delay reaches zero, or it would turn negative.
float BoardTileDelay(int column, int row) {
    const int d = column + row;
    if (d <= 7) return kTileStep * static_cast<float>(d + 1);
    if (d == 8) return kTileStep * 8.0f;
    return kTileStep * static_cast<float>(16 - d);
}

// A controller made this way has no templates yet: Attach has to run before the load steps and
// PrepareForPlay, which read the template holder without checking for it.
SceneEffectController::SceneEffectController(EffectWorld world) : _world(world) {}

SceneEffectController::SceneEffectController(EffectWorld world, EffectAnchors anchors,
                                             EffectTemplates templates, const MaterPool& materPool)
    : _world(world) {
    Attach(anchors, std::move(templates), materPool);
}

void SceneEffectController::Attach(EffectAnchors anchors, EffectTemplates templates,
                                   const MaterPool& materPool) {
    _anchors = anchors;
    _templates = std::move(templates);
    _materPool = &materPool;
}

void SceneEffectController::Start() {
    for (Node* hidden :
         {_anchors.clearTipEff2, _anchors.clearToLevelEffEnd, _anchors.levelTextEff}) {
        if (hidden != nullptr) hidden->SetActive(false);
    }
    if (_anchors.boardEff != nullptr) {
        _anchors.boardEff->SetActive(false);
        if (auto* player = _anchors.boardEff->GetComponent<AnimationPlayer>()) {
            player->AddCompleteListener([this](const std::string& clipName) {
                // Other clips of the same player must not end the sweep. When this clip ends
                // before the timer, the timer's later call finds the completion action already
                // taken.
                if (clipName != "newAnimation") return;
                FinishStartAnim();
                _anchors.boardEff->SetActive(false);
            });
        }
    }
    EnsurePool(_clearBlockEffPool, _templates.clearBlockEff, kClearBlockEffCount);
    // These lists get their room now, so that filling them up to these sizes during play allocates
    // nothing.
    _cellBursts.reserve(kCellBurstRoom);
    _fadianEffList.reserve(kGoldStrikeCount);
    _xianEffList.reserve(kGoldStrikeCount);
    _bronzeCuts.reserve(kBronzeCutRoom);
}

// --- plumbing --------------------------------------------------------------------------------

void SceneEffectController::After(double seconds, std::function<void()> action) {
    Delay::Run(std::move(action), seconds).StartOn(*this);
}

// The wait is a tween that belongs to the node, so killing the node's tweens, as PutBack does,
// also cancels the action. An effect returned early is therefore not touched by a leftover
// callback after it has been handed out again.
void SceneEffectController::AfterOn(Node& node, float seconds, std::function<void()> action) {
    GetScene().Tweens().Sequence().SetTarget(node).AppendInterval(seconds).AppendCallback(
        std::move(action));
}

// Runs the action at once, within this call, when the condition already holds; otherwise it asks
// again every 0.1 s. There is no limit on the number of tries, so a condition that never comes
// true keeps the check going.
void SceneEffectController::WhenReady(std::function<bool()> ready, std::function<void()> action) {
    if (ready()) {
        action();
        return;
    }
    // The lambda is mutable so that it can move both functions on to the next try instead of
    // copying them each time.
    After(kRetryTime, [this, ready = std::move(ready), action = std::move(action)]() mutable {
        WhenReady(std::move(ready), std::move(action));
    });
}

// The pool is kept by reference across the retries, so it has to be one that lives as long as the
// controller, such as a member, and not a local. It may still be empty at the first call.
void SceneEffectController::WhenBlockReady(const std::optional<ObjectPool>& pool,
                                           const BlockView& item,
                                           std::function<void(const BlockView&)> action) {
    if (pool && pool->HaveObjectBase()) {
        action(item);
        return;
    }
    // Only the node and the cell are kept for the retry, and the view is looked up afresh, so the
    // action gets the block's current data and not a copy from before the wait.
    After(kRetryTime, [this, &pool, node = item.node, pos = item.posIndex,
                       action = std::move(action)]() mutable {
        // The lookup uses the cell from before the wait, so a block that has moved to another cell
        // loses its request just like one that is gone.
        const std::optional<BlockView> view = ViewAt(pos);
        if (!view || view->node != node) return;  // the block went while we waited
        WhenBlockReady(pool, *view, std::move(action));
    });
}

// After this call the optional holds a pool even when the template is nullptr, which is why
// callers can use Reserve on it without a check; such a pool stays empty and can get its template
// in a later call. Once a pool has its template, further calls change nothing, the count included,
// so more room has to come from Reserve.
void SceneEffectController::EnsurePool(std::optional<ObjectPool>& pool, Node* objBase, int count) {
    if (!pool) pool.emplace(GetScene());
    if (!pool->HaveObjectBase() && objBase != nullptr) pool->CreateObject(*objBase, count);
}

// Tweens are stopped before the node goes idle, since a fade left running would go on changing it
// after the next Get. The opacity is set back to full for the same reason: the next user must not
// inherit a half-faded node.
void SceneEffectController::PutBack(ObjectPool& pool, Node& node) {
    node.GetScene().Tweens().KillTarget(node);
    node.SetOpacity(1.0f);
    pool.Put(node);
}

std::optional<BlockView> SceneEffectController::ViewAt(std::int32_t posIndex) const {
    if (!_screen.viewAt) return std::nullopt;
    return _screen.viewAt(posIndex);
}

std::optional<BlockView> SceneEffectController::View(BlockItem& item) const {
    return BlockViewOf(item);
}

void SceneEffectController::PlaySound(const char* name) {
    _world.audio.PlaySound(name, 0.0f);
}

// Turns fractions of the node's rectangle into an offset from its pivot. For a size of 200 by 100
// with the pivot in the centre, (1, 0) gives (100, -50); with the pivot at (0, 0) the same
// fractions give (200, 0).
Vec2 SceneEffectController::RectPoint(const Node& node, float fx, float fy) {
    const Vec2 size = node.Size();
    const Vec2 pivot = node.Pivot();
    return {(fx - pivot.x) * size.x, (fy - pivot.y) * size.y};
}

void SceneEffectController::SetSprite(Node* node, std::string_view sprite) {
    if (node == nullptr) return;
    if (auto* image = node->GetComponent<Image>()) image->SetSprite(sprite);
}

// --- preparation -----------------------------------------------------------------------------

void SceneEffectController::LoadResAsync_manRes() {
    // The character's clips are made with the top bar that holds it, and its poses are prepared
    // with the scene's other pictures: nothing is left to load here in any layout.
}

void SceneEffectController::LoadResAsync_AfterLoadScene() {
    // The load steps come before PrepareForPlay because it goes by what they leave behind: the
    // bronze clear template and the bronze overlay pool decide whether bronze pools are prepared
    // at all.
    if (_world.constant.IceBlockSwitch) LoadResAsync_iceEff();
    if (_world.constant.SpecialGoldSwitch) LoadResAsync_effGold();
    if (_world.constant.SpecialBronzeSwitch) LoadResAsync_effBronze();
    PrepareForPlay();
}

void SceneEffectController::PrepareForPlay() {
    // Every pool a game uses is made now rather than at its first use in the middle of play, and
    // the pools that busy moments drain get room for them.
    LoadResAsync_comboEffPool();
    _comboEffPool->Reserve(kPopupRoom);
    LoadResAsync_scoreEffPool();
    _scoreEffPool->Reserve(kPopupRoom);
    // This has to follow the loading of the score pool, which also decides whether block score
    // pop-ups exist. Without them the total is 2 * 11 = 22 digits; with them it is 22 + 24 * 5 =
    // 142, as both kinds of pop-up count on this one pool.
    _scoreDigitPool->Reserve(kPopupRoom * kScoreDigitCount +
                             (_blockScoreEffPool ? kBlockScoreEffRoom * kBlockScoreGlyphs : 0));
    EnsurePool(_clearBlockEffPool, _templates.clearBlockEff, kClearBlockEffCount);
    // Start may already have made 24 bursts, in which case the line above does nothing and this
    // one adds the 40 that are lacking.
    _clearBlockEffPool->Reserve(kClearBlockEffRoom);
    EnsurePool(_clearSpecialEdgeEffPool, _templates.clearSpecialEdgeEff, kClearSpecialEdgeEffCount);
    _clearSpecialEdgeEffPool->Reserve(kClearSpecialEdgeEffRoom);
    EnsurePool(_blockItemGrayEffPool, _templates.blockItemGrayEff, kBlockItemGrayEffCount);
    _blockItemGrayEffPool->Reserve(kBlockItemGrayEffRoom);
    EnsurePool(_specialEffPool, _templates.specialEff, kSpecialEffCount);
    EnsurePool(_specialEffStonePool, _templates.specialEffStone, kSpecialEffStoneCount);
    EnsurePool(_clearSpecialEffPool, _templates.clearSpecialEff, kClearSpecialEffCount);
    for (int length = 1; length <= 4; ++length) {
        const auto li = static_cast<std::size_t>(length - 1);
        // Both arrays are indexed by block length less one, while ToIceEff takes the length
        // itself.
        EnsurePool(_toIceEffPoolArr[li], _materPool->ToIceEff(length), kToIceEffCount);
        EnsurePool(_toStoneEffPoolArr[li], _templates.toStoneEff[li], kToStoneEffCount);
    }
    EnsurePool(_toIceEffPool, _templates.toIceEff, kReadyToIceEffCount);
    EnsurePool(_windEffPool, _materPool->WindEff, kWindEffCount);
    EnsurePool(_readyBgCountDownEffPool, _templates.readyBgCountDownEff, kReadyCountDownEffCount);
    if (clearSpecialEffBronze != nullptr) PrepareBronzeClearPools();
    if (_specialEffBronzePool) _specialEffBronzePool->Reserve(kBronzeOverlayRoom);
    PrepareDeadWarning();
    PrepareLevelUpEff();
}

void SceneEffectController::PrepareBronzeClearPools() {
    EnsurePool(_clearSpecialEffBronzePool, clearSpecialEffBronze, kBronzeClearCount);
    _clearSpecialEffBronzePool->Reserve(kBronzeCutRoom);
    EnsurePool(_clearSpecialEffBronzeLinePool, _clearSpecialEffBronzeLine, kBronzeClearCount);
    _clearSpecialEffBronzeLinePool->Reserve(kBronzeCutRoom);
}

bool SceneEffectController::LoadResAsync_effBronze() {
    // A repeated call ends here once the pool has its template. The result is true in either case,
    // even when the holder has no bronze template, so ask HaveObjectBase whether the pool can
    // really serve.
    if (_specialEffBronzePool && _specialEffBronzePool->HaveObjectBase()) return true;
    for (int i = 0; i < 4; ++i) {
        specialEffBronzeSpriteFrames[i] =
            "Images3/Eff/BlockSpecial/block_bronze_" + std::to_string(i + 1);
    }
    const MaterPool& pool = *_materPool;
    clearSpecialEffBronze = pool.ClearSpecialEffBronze;
    _clearSpecialEffBronzeLine = pool.ClearSpecialEffBronzeLine;
    specialEffBronze = pool.SpecialEffBronze;
    EnsurePool(_specialEffBronzePool, specialEffBronze, 1);
    return true;
}

bool SceneEffectController::LoadResAsync_effGold() {
    if (_specialEffGoldPool && _specialEffGoldPool->HaveObjectBase()) return true;
    for (int i = 0; i < 4; ++i) {
        specialEffGoldSpriteFrames[i] =
            "Images3/Eff/BlockSpecial/block_gold_" + std::to_string(i + 1);
        _specialEffGoldMaterials[i] = "Images3/Eff/BlockSpecialMat/zhezhao" + std::to_string(i + 1);
        _goldHaloFrames[i] = "Images3/Eff/Gold/halo_" + std::to_string(i + 1);
    }
    const MaterPool& pool = *_materPool;
    clearSpecialEffGold = pool.ClearSpecialEffGold;
    _clearSpecialEffGoldLineEff = pool.ClearSpecialEffGoldLine;
    specialEffGold = pool.SpecialEffGold;
    EnsurePool(_specialEffGoldPool, specialEffGold, 1);
    // One gold block can strike eight others, and each strike needs a burst and a line, so both
    // pools start with eight.
    EnsurePool(_clearSpecialEffGoldPool, clearSpecialEffGold, kGoldStrikeCount);
    EnsurePool(_clearSpecialEffGoldLinePool, _clearSpecialEffGoldLineEff, kGoldStrikeCount);
    PrepareGoldSplit();
    // One throwaway copy of each clear template, so their first real use costs no more than the
    // rest.
    const auto warm = [this](Node* objBase, const char* name) {
        if (objBase == nullptr) return;
        Node& copy = GetScene().Instantiate(*objBase);
        copy.SetName(name);
        copy.SetActive(false);
        GetScene().Destroy(copy);
    };
    warm(clearSpecialEffGold, "ClearSpecial_a");
    warm(_clearSpecialEffGoldLineEff, "ClearSpecial_b");
    return true;
}

bool SceneEffectController::LoadResAsync_iceEff() {
    if (_iceEffPool && _iceEffPool->HaveObjectBase()) return true;
    _clearIceEffSpriteFrames = {"Images3/Eff/ParticleImg/Ice_K", "Images3/Eff/ParticleImg/Ice_K2",
                                "Images3/Eff/ParticleImg/Ice_K3",
                                "Images3/Eff/ParticleImg/Ice_ster"};
    for (int i = 0; i < 4; ++i) {
        iceEffFrame[i] = "Images3/Eff/BlockIce/ice_" + std::to_string(i + 1);
    }
    iceEff = _materPool->IceEff;
    EnsurePool(_iceEffPool, iceEff, 1);
    return true;
}

bool SceneEffectController::LoadResAsync_comboEffPool() {
    if (_comboEffPool && _comboEffPool->HaveObjectBase()) return true;
    for (int d = 0; d < 10; ++d) {
        comboEffFrame3[d] = "Images3/Eff/ComboScore/combo_number_" + std::to_string(d);
    }
    EnsurePool(_comboEffPool, _materPool->ComboEff, 1);
    return true;
}

bool SceneEffectController::LoadResAsync_scoreEffPool() {
    if (_scoreEffPool && _scoreEffPool->HaveObjectBase()) return true;
    for (int d = 0; d < 10; ++d) {
        scoreEffSpriteFrames[d] = "Images3/Eff/ComboScore/" + std::to_string(d) + "_1";
    }
    // Indices 0 to 9 are the digits themselves, so a digit serves directly as its index; the
    // multiplication sign takes the place after them.
    scoreEffSpriteFrames[10] = "Images3/Eff/ComboScore/x_1";
    EnsurePool(_scoreEffPool, _materPool->ScoreEff, 1);
    // The digits of the pop-up's row go back here and serve the next pop-up.
    _scoreDigit =
        _materPool->ScoreEff != nullptr ? _materPool->ScoreEff->Find("text/num") : nullptr;
    // The digit template is a child inside the score template and not a template of its own. If
    // the score template or that child is absent, the digit pool is left without a template.
    EnsurePool(_scoreDigitPool, _scoreDigit, kScoreDigitCount);
    // This must come after the loop above: the plain style of block score pop-up copies its digit
    // pictures from scoreEffSpriteFrames.
    PrepareBlockScoreEff();
    return true;
}

void SceneEffectController::PrepareGoldSplit() {
    // A layout without sparks leaves both pools unset, so code that uses them has to check for
    // that first.
    if (!_world.constant.Layout.goldSplitSparks) return;
    EnsurePool(_goldSplitSparkPool, _templates.goldSplitSpark, kGoldSplitSparkCount);
    EnsurePool(_goldSplitSeamPool, _templates.goldSplitSeam, kGoldSplitSeamCount);
    _splitSparks.reserve(kGoldSplitSparkCount);
}

void SceneEffectController::PrepareBlockScoreEff() {
    const BlockScorePopup popup = _world.constant.Layout.blockScorePopup;
    if (popup == BlockScorePopup::None ||
        (_blockScoreEffPool && _blockScoreEffPool->HaveObjectBase()))
        return;
    // The layout picks between two styles: the badge has its own digits, plus sign and template,
    // while the other shares the digits of the big score and only adds a plus sign. Index 10 is
    // the plus sign in both.
    const bool badge = popup == BlockScorePopup::Badge;
    for (int d = 0; d < 10; ++d) {
        _blockScoreFrames[d] =
            badge ? "Images3/Eff/BlockScore/" + std::to_string(d) : scoreEffSpriteFrames[d];
    }
    _blockScoreFrames[10] = badge ? "Images3/Eff/BlockScore/plus" : "Images3/Eff/ComboScore/plus_1";
    EnsurePool(_blockScoreEffPool, badge ? _materPool->BlockScoreEff1 : _materPool->BlockScoreEff,
               kBlockScoreEffRoom);
    if (!_blockScoreEffPool->HaveObjectBase()) return;
    // Each pop-up's row gets room for the sign and the ten digits of any score now, so showing
    // one never grows it; the pool hands them out in turn, so one round reaches each.
    for (int i = 0; i < kBlockScoreEffRoom; ++i) {
        Node& popup = _blockScoreEffPool->Get();
        if (Node* numGroup = popup.Find("text/numGroup"))
            numGroup->ReserveChildren(_blockScoreFrames.size());
        _blockScoreEffPool->Put(popup);
    }
}

bool SceneEffectController::LoadResAsync_boardEffItemPool() {
    if (_boardEffItemPool && _boardEffItemPool->HaveObjectBase()) return true;
    // Twenty tiles are made ahead. Get makes any others during the first sweep, and they stay in
    // the pool for later ones once ReturnBoardTiles has put them back.
    EnsurePool(_boardEffItemPool, _materPool->BoardEffItem, 20);
    _boardEffItemArr.reserve(kBoardColumns * kBoardRows);
    return true;
}

// --- start animation -------------------------------------------------------------------------

void SceneEffectController::HideBoardForStartAnim() {
    // Both parts come back during the sweep: ShowStartAnim shows the ready group again and
    // FinishStartAnim the board background.
    if (_anchors.blockGroupBg != nullptr) _anchors.blockGroupBg->SetActive(false);
    if (_anchors.readyGroup != nullptr) _anchors.readyGroup->SetActive(false);
}

void SceneEffectController::ShowStartAnim(std::function<void()> act) {
    const Constant& constant = _world.constant;
    Node* ready = _anchors.readyGroup;
    if (ready != nullptr) {
        // A restart during the sweep keeps the height remembered by the first one.
        if (!_startAnimCompleteAct) _readyGroupY = ready->Position().y;
        GetScene().Tweens().KillTarget(*ready);
        // The group starts half a screen below its place and rises once the tiles are under way:
        // with a remembered height of 100 and a screen height of 1200 it waits at -500 for 0.3 s
        // and arrives at 0.45 s.
        ready->SetY(_readyGroupY - constant.ScreenHeight / 2.0f);
    }
    if (_anchors.blockGroupBg != nullptr) _anchors.blockGroupBg->SetActive(false);
    LoadResAsync_boardEffItemPool();
    LayBoardTiles();
    if (_anchors.boardEff != nullptr) {
        // Shown afresh, so a glow still running from an earlier sweep starts over.
        _anchors.boardEff->SetActive(false);
        _anchors.boardEff->SetActive(true);
    }
    // Stored only after the check at the top, which takes an action still pending as the sign of a
    // sweep in progress. On a restart the earlier action is replaced without being called.
    _startAnimCompleteAct = std::move(act);
    if (ready != nullptr) {
        ready->SetActive(true);
        GetScene().Tweens().MoveY(*ready, _readyGroupY, 0.15f).SetDelay(0.3f);
    }
    // A game reset again during the sweep gets its own full sweep: the earlier timer is void.
    const std::uint32_t run = ++_startAnimRun;
    // Each timer remembers the number of its own sweep: if sweep 2 begins while the timer of sweep
    // 1 is pending, that timer finds 1 against 2 and does nothing.
    After(kStartAnimTime, [this, run] {
        if (run == _startAnimRun) FinishStartAnim();
    });
}

void SceneEffectController::LayBoardTiles() {
    // Tiles of an interrupted sweep go back first, so they are used again and no cell holds two
    // tiles.
    ReturnBoardTiles();
    if (!_boardEffItemPool || !_boardEffItemPool->HaveObjectBase() || _anchors.effGroup == nullptr)
        return;
    const Constant& constant = _world.constant;
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardColumns; ++c) {
            Node& tile = _boardEffItemPool->Get();
            tile.SetParent(_anchors.effGroup);
            tile.SetScale(1.0f);
            tile.SetSize(static_cast<float>(constant.BlockWidth),
                         static_cast<float>(constant.BlockHeight));
            tile.SetPosition(
                static_cast<float>(constant.BlockGroupEdgeLeft + c * constant.BlockWidth),
                static_cast<float>(constant.BlockGroupEdgeBottom + r * constant.BlockHeight));
            // The tile has to be invisible from the start, because its fade begins only after its
            // delay.
            tile.SetOpacity(0.0f);
            GetScene().Tweens().Fade(tile, 1.0f, kTileFadeTime).SetDelay(BoardTileDelay(c, r));
            _boardEffItemArr.push_back(&tile);
        }
    }
}

void SceneEffectController::ReturnBoardTiles() {
    if (!_boardEffItemPool) return;
    for (Node* tile : _boardEffItemArr) PutBack(*_boardEffItemPool, *tile);
    _boardEffItemArr.clear();
}

// This can run twice for one sweep, from the clip's end and from the timer. The second run has no
// action left to call and no tiles to return, and showing the background again changes nothing.
void SceneEffectController::FinishStartAnim() {
    if (_startAnimCompleteAct) {
        std::function<void()> act = std::move(_startAnimCompleteAct);
        // A moved-from std::function is not guaranteed to be empty, so it is cleared by hand, and
        // before the call, so that a finish reached from within the action cannot start it again.
        _startAnimCompleteAct = nullptr;
        act();
    }
    if (_anchors.blockGroupBg != nullptr) _anchors.blockGroupBg->SetActive(true);
    ReturnBoardTiles();
}

// --- requests on block views -----------------------------------------------------------------

void SceneEffectController::AddSpecialEff(BlockItem& item, std::int32_t specialType,
                                          bool specialGoldSuccess) {
    // The inner call gets a BlockView and so picks the overload for views; it does not call
    // itself. The other requests below work the same way.
    if (auto view = View(item)) AddSpecialEff(*view, specialType, specialGoldSuccess);
}
void SceneEffectController::RemoveSpecialEff(BlockItem& item) {
    if (auto view = View(item)) RemoveSpecialEff(*view);
}
void SceneEffectController::AddSpecialEffStone(BlockItem& item) {
    if (auto view = View(item)) AddSpecialEffStone(*view);
}
void SceneEffectController::AddIceEff(BlockItem& item, bool showAnim) {
    if (auto view = View(item)) AddIceEff(*view, showAnim);
}
void SceneEffectController::RemoveIceEff(BlockItem& item) {
    if (auto view = View(item)) RemoveIceEff(*view);
}
void SceneEffectController::ShowBlockItemGrayEff(BlockItem& item) {
    // Views go grey only as the game ends.
    Cue(CharacterCue::GameOver);
    if (auto view = View(item)) ShowBlockItemGrayEff(*view);
}
void SceneEffectController::RemoveBlockItemGrayEff(BlockItem& item) {
    if (auto view = View(item)) RemoveBlockItemGrayEff(*view);
}
void SceneEffectController::AddB421Eff(BlockItem& item) {
    if (auto view = View(item)) AddB421Eff(*view);
}

bool SceneEffectController::HasB421Eff(BlockItem& item) const {
    // The showing check comes first, so the parent is read only while the effect is up. The effect
    // belongs to a block when it hangs directly under that block's node.
    return IsB421EffShowing() && _b421Eff->Parent() == &item.GetNode();
}

void SceneEffectController::AddHighLightEff(BlockItem& item) {
    if (auto view = View(item)) AddHighLightEff(*view);
}

void SceneEffectController::RemoveHighLightEff(BlockItem& item) {
    if (auto view = View(item)) RemoveHighLightEff(*view);
}
void SceneEffectController::ShowBlockShakeEff(BlockItem& item) {
    if (auto view = View(item)) ShowBlockShakeEff(*view);
}
void SceneEffectController::ShowSpecialGoldOtherEff(BlockItem& item,
                                                    const std::string& otherEffType) {
    if (auto view = View(item)) ShowSpecialGoldOtherEff(*view, otherEffType);
}
bool SceneEffectController::IsSpecialEffGoldCountDowning(BlockItem& item) const {
    const auto view = View(item);
    // A block without a view counts as not counting down.
    return view && IsSpecialEffGoldCountDowning(*view);
}
void SceneEffectController::ShowClearTip(BlockItem& item,
                                         const std::array<std::int32_t, 3>& tipData) {
    if (auto view = View(item)) ShowClearTip(*view, tipData);
}
void SceneEffectController::ShowIceTipEff(BlockItem& item) {
    if (auto view = View(item)) ShowIceTipEff(*view);
}
void SceneEffectController::ShowStoneTipEff(BlockItem& item) {
    if (auto view = View(item)) ShowStoneTipEff(*view);
}
void SceneEffectController::ShowClearBlockEff(BlockItem& item, bool showScoreEff,
                                              std::int32_t score) {
    if (auto view = View(item)) ShowClearBlockEff(*view, showScoreEff, score);
}
void SceneEffectController::ShowClearIceEff(BlockItem& item) {
    if (auto view = View(item)) ShowClearIceEff(*view);
}
void SceneEffectController::ShowClearSpecialEff(BlockItem& item) {
    if (auto view = View(item)) ShowClearSpecialEff(*view);
}
void SceneEffectController::ShowClearSpecialEdgeEff(BlockItem& item, float delayTime, float opacity,
                                                    float fadeTime) {
    if (auto view = View(item)) ShowClearSpecialEdgeEff(*view, delayTime, opacity, fadeTime);
}
void SceneEffectController::ShowClearSpecialEffGoldOnly(BlockItem& goldItem) {
    if (auto view = View(goldItem)) ShowClearSpecialEffGoldOnly(*view);
}

}  // namespace slidefall
