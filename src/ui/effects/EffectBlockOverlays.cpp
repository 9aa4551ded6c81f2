// Overlays that live on one block view: specials, ice, stone, grey-out, highlight, hints and
// tips, and the shakes of a block.

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/AnimationPlayer.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/Tools.h"
#include "ui/effects/GuideEff.h"
#include "ui/effects/IceTip.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/SceneEffectController.h"
#include "ui/effects/SpecialEffGoldCountDown.h"

namespace slidefall {

namespace {

// The special types AddSpecialEff switches on. AddSpecialEffStone also writes kStone into the view
// it builds.
constexpr std::int32_t kRainbow = 1;
constexpr std::int32_t kBronze = 2;
constexpr std::int32_t kGold = 3;
constexpr std::int32_t kStone = 4;
// Shared by the jitter of every block, so the id stands for all of them and not for one block.
constexpr const char* kJitterId = "itemJitter";
constexpr const char* kLengthNames[] = {"1", "2", "3", "4"};
// Entry i belongs to length i + 1, the same order as _toStoneEffPoolArr. TurningLength and
// RemoveSpecialEff both depend on that match.
constexpr const char* kToStoneNames[] = {"ToStone1(Clone)", "ToStone2(Clone)", "ToStone3(Clone)",
                                         "ToStone4(Clone)"};

// Turns a block length into an index for the four-entry tables and clamps what falls outside: 3
// gives 2, 0 gives 0 and 7 gives 3.
std::size_t LengthIndex(std::int32_t length) {
    return static_cast<std::size_t>(length < 1 ? 0 : length > 4 ? 3 : length - 1);
}

}  // namespace

// Overlays are not recorded anywhere else in these methods: the block's child with the instance
// name is the record. The names passed in must therefore match the instantiated nodes exactly,
// "(Clone)" included.
Node* SceneEffectController::OverlayOf(const BlockView& item, const char* instanceName) const {
    return item.node != nullptr ? item.node->FindChild(instanceName) : nullptr;
}

// Lays an overlay exactly over the block's picture. A position places a node's pivot, so the
// overlay first takes the picture's pivot (or the block's, when there is no "img" child) and only
// then its position. The view's node must not be null. Children laid out with RectPoint or
// FillParent need this call first, since they read the overlay's pivot and size.
void SceneEffectController::CoverBlock(Node& overlay, const BlockView& item) {
    overlay.SetParent(item.node);
    overlay.SetScale(1.0f);
    overlay.SetRotation(0.0f);
    const Node* img = item.node->FindChild("img");
    overlay.SetPivot(img != nullptr ? img->Pivot() : item.node->Pivot());
    overlay.SetPosition(item.PicturePosition());
    overlay.SetSize(item.Size());
}

// For effects that keep their own size: only parent, rotation and position are set, and scale is
// left to the caller. The view's node must not be null.
void SceneEffectController::CentreOnBlock(Node& effect, const BlockView& item) {
    effect.SetParent(item.node);
    effect.SetRotation(0.0f);
    effect.SetPosition(item.PictureCentre());
}

// Accepts null, so the result of a child lookup can be passed straight in. It copies the parent's
// present size once; a later resize of the parent needs another call.
void SceneEffectController::FillParent(Node* child) {
    if (child == nullptr || child->Parent() == nullptr) return;
    const Node& parent = *child->Parent();
    child->SetPivot({0.5f, 0.5f});
    child->SetPosition(RectPoint(parent, 0.5f, 0.5f));
    child->SetSize(parent.Size());
}

// --- specials --------------------------------------------------------------------------------

void SceneEffectController::AddSpecialEff(BlockView item, std::int32_t specialType,
                                          bool specialGoldSuccess) {
    // Covers every case below, since each one hangs its overlay on this node.
    if (item.node == nullptr) return;
    const std::size_t li = LengthIndex(item.length);
    switch (specialType) {
        case kRainbow: {
            // Rainbow and stone use templates that are at hand, so their overlays appear within
            // this call. Bronze and gold start a load and finish in a callback.
            EnsurePool(_specialEffPool, _templates.specialEff, kSpecialEffCount);
            if (!_specialEffPool->HaveObjectBase()) return;
            Node& overlay = _specialEffPool->Get();
            CoverBlock(overlay, item);
            Node* frame = overlay.FindChild("frame");
            SetSprite(frame, _templates.specialEffFrame[li]);
            FillParent(frame);
            // The mask must be filled before the shimmer, because the shimmer is its child and
            // copies its size.
            FillParent(overlay.FindChild("mask"));
            Node* shimmer = overlay.Find("mask/specialEff");
            SetSprite(shimmer, _templates.specialEffFrame[li]);
            FillParent(shimmer);
            if (shimmer != nullptr) {
                if (auto* player = shimmer->GetComponent<AnimationPlayer>())
                    player->Play("specialEff");
            }
            return;
        }
        case kBronze:
            LoadResAsync_effBronze();
            // The wait holds no more than the controller: the rest is read from the block.
            WhenBlockReady(_specialEffBronzePool, item, [this](const BlockView& view) {
                // Taken again from the view handed to the callback, so the sprite and the width
                // follow the block as it is then, not as it was at the call.
                const std::size_t li = LengthIndex(view.length);
                const auto width = static_cast<float>(view.length * _world.constant.BlockWidth);
                Node& overlay = _specialEffBronzePool->Get();
                overlay.SetParent(view.node);
                SetSprite(&overlay, specialEffBronzeSpriteFrames[li]);
                if (Node* eff = overlay.FindChild("eff")) {
                    if (auto* player = eff->GetComponent<AnimationPlayer>())
                        player->SetAnimation(0, kLengthNames[li], true);
                }
                CoverBlock(overlay, view);
                if (Node* mask = overlay.Find("par/mask")) {
                    // The mask spans the block less a margin of 25, scaled against a base of 455
                    // at 100. A block 480 wide gives (480 - 25) / 455 * 100 = 100, the full scale.
                    mask->SetScale({(width - 25.0f) / 455.0f * 100.0f, 100.0f});
                }
                if (Node* par = overlay.FindChild("par")) {
                    // Starts at the middle of the left edge, moved in by 12.5, half of the margin
                    // of 25, so the same gap stays on the right.
                    par->SetPosition(RectPoint(overlay, 0.0f, 0.5f) + Vec2{12.5f, 0.0f});
                }
                if (Node* eff = overlay.FindChild("eff"))
                    eff->SetPosition(RectPoint(overlay, 0, 0));
            });
            return;
        case kGold:
            LoadResAsync_effGold();
            WhenBlockReady(
                _specialEffGoldPool, item, [this, specialGoldSuccess](const BlockView& view) {
                    const Constant& c = _world.constant;
                    const std::size_t li = LengthIndex(view.length);
                    const auto width = static_cast<float>(view.length * c.BlockWidth);
                    Node& overlay = _specialEffGoldPool->Get();
                    overlay.SetParent(view.node);
                    SetSprite(&overlay, specialEffGoldSpriteFrames[li]);
                    CoverBlock(overlay, view);
                    // Same margin of 25 as bronze, but scaled by WRatio. Half of it, 12.5 *
                    // WRatio, is the left inset used just below.
                    const float bandWidth = width - 25.0f * c.WRatio;
                    if (Node* huangjin = overlay.FindChild("huangjin")) {
                        huangjin->SetScale({bandWidth / 455.0f * 100.0f, c.HRatio * 100.0f});
                        huangjin->SetPosition(RectPoint(overlay, 0.0f, 0.5f) +
                                              Vec2{12.5f * c.WRatio, 0.0f});
                    }
                    Node* eff = overlay.FindChild("eff");
                    if (eff != nullptr) {
                        SetSprite(eff, _specialEffGoldMaterials[li]);
                        eff->SetSize(bandWidth, 95.0f * c.HRatio);
                        eff->SetPosition(RectPoint(overlay, 0.5f, 0.5f));
                        // A pooled overlay may come back with its parts still active from the last
                        // use, so they are switched off here and shown again by the wait below.
                        eff->SetActive(false);
                    }
                    Node* frame = overlay.FindChild("frame");
                    if (frame != nullptr) {
                        // Wider than the block by 40 * WRatio and centred on it, so it stands out
                        // by 20 * WRatio at each end.
                        frame->SetWidth(40.0f * c.WRatio + width);
                        frame->SetPosition(RectPoint(overlay, 0.5f, 0.5f));
                        frame->SetActive(false);
                    }
                    if (Node* strike = overlay.FindChild("fangdianEff")) {
                        strike->SetPosition(RectPoint(overlay, 0.5f, 0.5f));
                        strike->SetActive(false);
                    }
                    StartGoldGlow(overlay, view.length);
                    // The glow starts at once, while the band and the frame wait for UpAnimTime.
                    // The children are looked up again when the wait ends, so one that is missing
                    // is skipped.
                    AfterOn(overlay, c.UpAnimTime, [&overlay] {
                        if (Node* e = overlay.FindChild("eff")) e->SetActive(true);
                        if (Node* f = overlay.FindChild("frame")) f->SetActive(true);
                        if (auto* player = overlay.GetComponent<AnimationPlayer>())
                            player->Play("SpecialEffGold");
                    });
                    // Must come after the overlay has been hung on the block: the countdown finds
                    // it there by name and becomes its child.
                    if (!specialGoldSuccess) AddSpecialEffGoldCountDown(view);
                });
            return;
        case kStone: {
            EnsurePool(_specialEffStonePool, _templates.specialEffStone, kSpecialEffStoneCount);
            if (!_specialEffStonePool->HaveObjectBase()) return;
            Node& overlay = _specialEffStonePool->Get();
            overlay.SetParent(item.node);
            SetSprite(&overlay, _templates.specialEffStoneSpriteFrames[li]);
            CoverBlock(overlay, item);
            return;
        }
        default:
            return;
    }
}

// Plays the turning effect on the block and lays the finished stone overlay under cover of it. The
// stone appears after 0.8 seconds while the turning effect goes on, and the effect returns to its
// pool at 3 seconds, so both are on the block for about 2.2 seconds.
void SceneEffectController::AddSpecialEffStone(BlockView item) {
    if (item.node == nullptr) return;
    std::optional<ObjectPool>& pool = _toStoneEffPoolArr[LengthIndex(item.length)];
    EnsurePool(pool, _templates.toStoneEff[LengthIndex(item.length)], kToStoneEffCount);
    if (!pool->HaveObjectBase()) return;
    Node& turning = pool->Get();
    CentreOnBlock(turning, item);
    // The waits hold only the turning effect: the block is its parent, the length in its name.
    AfterOn(turning, 0.8f, [this, &turning] {
        // Only node, length and special are filled in, which is enough because the stone case
        // reads no colour, cell or sprite.
        BlockView stone;
        stone.node = turning.Parent();
        stone.length = TurningLength(turning);
        stone.special = kStone;
        AddSpecialEff(stone, kStone, false);
    });
    // Captures a reference to the pool's slot in the controller's array, not to a local object, so
    // it outlives this call.
    AfterOn(turning, 3.0f, [&pool, &turning] { PutBack(*pool, turning); });
}

// Reads the length back from the instance name: "ToStone3(Clone)" is entry 2 and gives 3. A name
// that is not in the table gives 1.
std::int32_t SceneEffectController::TurningLength(const Node& turning) {
    for (std::size_t i = 0; i < std::size(kToStoneNames); ++i) {
        if (turning.Name() == kToStoneNames[i]) return static_cast<std::int32_t>(i + 1);
    }
    return 1;
}

// Does nothing when the switch is off or the block has no gold overlay yet. The countdown is a
// child of that overlay, so it moves with it and has to be removed before the overlay goes back to
// its pool.
void SceneEffectController::AddSpecialEffGoldCountDown(BlockView item) {
    if (!_world.constant.SpecialGoldCountDownSwitch) return;
    Node* gold = OverlayOf(item, "SpecialEffGold(Clone)");
    if (gold == nullptr || _templates.specialEffGoldCountDown == nullptr) return;
    Node& countDown = GetScene().Instantiate(*_templates.specialEffGoldCountDown, gold);
    countDown.SetScale(0.9f);
    countDown.SetPosition(RectPoint(*gold, 0.5f, 0.5f));
    countDown.SetAsFirstSibling();
    if (auto* component = countDown.GetComponent<SpecialEffGoldCountDown>()) {
        // The screen's callback is looked up when the countdown ends, not when it is bound, so one
        // set in the meantime is still called.
        component->Bind(_world.constant, [this] {
            if (_screen.specialGoldEffCountDownEnd) _screen.specialGoldEffCountDownEnd(true);
        });
        component->StartCountDown();
    }
}

void SceneEffectController::RemoveSpecialEffGoldCountDown(BlockView item) {
    Node* gold = OverlayOf(item, "SpecialEffGold(Clone)");
    if (gold == nullptr) return;
    if (Node* countDown = gold->FindChild("SpecialEffGoldCountDown(Clone)"))
        GetScene().Destroy(*countDown);
}

// The countdown node itself is the state: it counts as running for as long as the node hangs under
// the gold overlay.
bool SceneEffectController::IsSpecialEffGoldCountDowning(BlockView item) const {
    const Node* gold = OverlayOf(item, "SpecialEffGold(Clone)");
    return gold != nullptr && gold->FindChild("SpecialEffGoldCountDown(Clone)") != nullptr;
}

void SceneEffectController::RemoveSpecialEff(BlockView item) {
    if (item.node == nullptr) return;
    // Loops because a block can carry more than one overlay of a name. The loop ends when the name
    // is no longer found, so PutBack and Destroy must each take the overlay off the block at once.
    // Without a pool there is nowhere to return the overlay to, and it is destroyed.
    const auto putBackAll = [this, &item](const char* name, std::optional<ObjectPool>& pool) {
        while (Node* overlay = OverlayOf(item, name)) {
            if (!pool) {
                GetScene().Destroy(*overlay);
                continue;
            }
            PutBack(*pool, *overlay);
        }
    };
    putBackAll("SpecialEff(Clone)", _specialEffPool);
    putBackAll("SpecialEffBronze(Clone)", _specialEffBronzePool);
    // Before the gold overlay is put back: otherwise the countdown would stay its child and turn
    // up on the next block that takes this overlay from the pool.
    RemoveSpecialEffGoldCountDown(item);
    putBackAll("SpecialEffGold(Clone)", _specialEffGoldPool);
    putBackAll("ClearSpecialEff(Clone)", _clearSpecialEffPool);
    putBackAll("SpecialEffStone(Clone)", _specialEffStonePool);
    for (std::size_t i = 0; i < std::size(kToStoneNames); ++i)
        putBackAll(kToStoneNames[i], _toStoneEffPoolArr[i]);
}

// --- ice, grey-out, highlight ------------------------------------------------------------------

void SceneEffectController::AddIceEff(BlockView item, bool showAnim) {
    if (item.node == nullptr) return;
    LoadResAsync_iceEff();
    WhenBlockReady(_iceEffPool, item, [this, showAnim](const BlockView& view) {
        const Constant& c = _world.constant;
        const std::size_t li = LengthIndex(view.length);
        Node& overlay = _iceEffPool->Get();
        CoverBlock(overlay, view);
        SetSprite(&overlay, iceEffFrame[li]);
        if (!showAnim) {
            // Set even without the animation, because a pooled overlay keeps the opacity of its
            // last use.
            overlay.SetOpacity(1.0f);
            return;
        }
        overlay.SetOpacity(0.0f);
        // Toward 3 on purpose: opacity stops at 1, so the ice is whole after a third of the time.
        GetScene().Tweens().Fade(overlay, 3.0f, c.IceTime);
        std::optional<ObjectPool>& bursts = _toIceEffPoolArr[li];
        // There is one burst pool per length, and it is filled from the pool of materials the
        // first time a block of that length freezes with the animation.
        EnsurePool(bursts, _materPool->ToIceEff(view.length), kToIceEffCount);
        // A second wait, for the burst alone: the ice is already in place and fading, so a late
        // burst doesn't hold it up.
        WhenBlockReady(bursts, view, [this, &bursts](const BlockView& block) {
            const Constant& k = _world.constant;
            Node& burst = bursts->Get();
            CentreOnBlock(burst, block);
            burst.SetScale({k.WRatio, k.HRatio});
            AfterOn(burst, 5.0f, [&bursts, &burst] { PutBack(*bursts, burst); });
        });
    });
}

// Without a pool no ice was ever laid, so there is nothing to look for. The overlay is removed at
// once, with no fade.
void SceneEffectController::RemoveIceEff(BlockView item) {
    if (!_iceEffPool) return;
    if (Node* overlay = OverlayOf(item, "IceEff(Clone)")) PutBack(*_iceEffPool, *overlay);
}

void SceneEffectController::ShowBlockItemGrayEff(BlockView item) {
    if (item.node == nullptr) return;
    EnsurePool(_blockItemGrayEffPool, _templates.blockItemGrayEff, kBlockItemGrayEffCount);
    if (!_blockItemGrayEffPool->HaveObjectBase()) return;
    Node& overlay = _blockItemGrayEffPool->Get();
    CoverBlock(overlay, item);
    // Borrows the stone pictures for the length, so the grey cover has the block's shape without a
    // picture set of its own.
    SetSprite(&overlay, _templates.specialEffStoneSpriteFrames[LengthIndex(item.length)]);
    // Starts from clear, whatever opacity the pooled overlay had when it was put back.
    overlay.SetOpacity(0.0f);
    GetScene().Tweens().Fade(overlay, 1.0f, 0.3f);
}

void SceneEffectController::RemoveBlockItemGrayEff(BlockView item) {
    if (!_blockItemGrayEffPool) return;
    if (Node* overlay = OverlayOf(item, "BlockItemGrayEff(Clone)"))
        PutBack(*_blockItemGrayEffPool, *overlay);
}

void SceneEffectController::AddHighLightEff(BlockView item) {
    if (item.node == nullptr) return;
    EnsurePool(_clearSpecialEdgeEffPool, _templates.clearSpecialEdgeEff, kClearSpecialEdgeEffCount);
    if (!_clearSpecialEdgeEffPool->HaveObjectBase()) return;
    Node& overlay = _clearSpecialEdgeEffPool->Get();
    CoverBlock(overlay, item);
    // Uses the block's own picture and stops at half opacity, so the block is brightened by its
    // own shape and stays readable.
    SetSprite(&overlay, item.sprite);
    overlay.SetOpacity(0.0f);
    GetScene().Tweens().Fade(overlay, 0.5f, 0.2f);
}

void SceneEffectController::RemoveHighLightEff(BlockView item) {
    if (!_clearSpecialEdgeEffPool) return;
    if (Node* overlay = OverlayOf(item, "ClearSpecialEdgeEff(Clone)"))
        PutBack(*_clearSpecialEdgeEffPool, *overlay);
}

// --- hints -----------------------------------------------------------------------------------

void SceneEffectController::NudgeForever(Node& node, float offset, const char* id) {
    // Moves the node three times to the offset and back, rests, and repeats until the id is
    // killed. Each move is 0.05 of delay and 0.2 of travel, so six take 1.5 seconds and a round
    // with its rest takes 3. A kill can stop the node anywhere between the two points, so a caller
    // that needs it back in place has to put it there.
    TweenManager& tweens = GetScene().Tweens();
    const float x = node.Position().x;
    Tween inner = tweens.Sequence();
    for (int i = 0; i < 3; ++i) {
        inner.Append(tweens.MoveX(node, x + offset, 0.2f).SetDelay(0.05f));
        inner.Append(tweens.MoveX(node, x, 0.2f).SetDelay(0.05f));
    }
    tweens.Sequence()
        .Append(inner)
        .AppendInterval(1.5f)
        .SetLoops(-1)
        .SetId(id)
        .SetTarget(node)
        .SetUnscaled();
}

void SceneEffectController::ShowClearTip(BlockView item,
                                         const std::array<std::int32_t, 3>& tipData) {
    if (item.node == nullptr || _templates.clearTipEff == nullptr) return;
    const Constant& c = _world.constant;
    // The number of columns the tip suggests, negative for left. Only this first entry of tipData
    // is used here.
    const std::int32_t move = tipData[0];
    // One arrow serves all tips: it is made on first use and afterwards moved from block to block.
    if (_clearTipEff == nullptr) {
        _clearTipEff = &GetScene().Instantiate(*_templates.clearTipEff, item.node);
    } else {
        _clearTipEff->SetParent(item.node);
        _clearTipEff->SetActive(true);
    }
    // Remembered so HideClearTip can work out the block's column, since the block's own x changes
    // while it is nudged.
    _clearTipPos = item.posIndex;
    // The picture points right, so a move to the left mirrors it. Zero is mirrored too, though its
    // nudge below has no offset.
    _clearTipEff->SetScale(move < 1 ? Vec2{-1.0f, 1.0f} : Vec2{1.0f, 1.0f});
    _clearTipEff->SetPosition(item.PictureCentre());
    _clearTipEff->SetRotation(0.0f);
    // Entry 0 is for specials of any kind; ordinary blocks use their colour as the index, so a
    // colour must have an entry in the table.
    SetSprite(_clearTipEff, _templates.clearTipEffFrame[item.IsSpecial() ? 0 : item.color]);
    const Vec2 at = item.Position();
    const Vec2 size = item.Size();
    if (Node* marker = _anchors.clearTipEff2) {
        marker->SetActive(true);
        marker->SetScale(1.0f);
        marker->SetSize(size);
        const auto length = static_cast<std::size_t>(std::clamp(item.length, 1, 4));
        SetSprite(marker, _templates.clearTipTargetFrame[length - 1]);
        // Centre of the block shifted by whole cells. A block of length 2 at x = 0 with move 3 has
        // its centre at 1 cell, so the marker goes to 4 cells.
        marker->SetPosition(at.x + size.x / 2.0f + static_cast<float>(move * c.BlockWidth),
                            at.y + size.y / 2.0f);
    }
    const float sign = move > 0 ? 1.0f : move < 0 ? -1.0f : 0.0f;
    NudgeForever(*item.node, 20.0f * sign, "clearTipEff");
}

// Stops the nudge, puts the block back in its column and hides both parts of the tip. The order
// matters: the block is known only as the arrow's parent, so it has to be restored before the
// arrow is detached.
void SceneEffectController::HideClearTip() {
    if (!IsShowingClearTip()) return;
    GetScene().Tweens().Kill("clearTipEff");
    if (_clearTipEff != nullptr) {
        if (Node* block = _clearTipEff->Parent(); block != nullptr && _clearTipPos >= 0) {
            const Constant& c = _world.constant;
            // The nudge may have stopped halfway, so x is worked out from the cell. Cell 19 is in
            // column 19 % 8 = 3, which gives the left edge plus 3 block widths.
            block->SetX(
                static_cast<float>(c.BlockGroupEdgeLeft + (_clearTipPos % 8) * c.BlockWidth));
        }
        _clearTipEff->SetActive(false);
        _clearTipEff->SetParent(nullptr);
    }
    if (_anchors.clearTipEff2 != nullptr) _anchors.clearTipEff2->SetActive(false);
    _clearTipPos = -1;
}

// Either part counts, because the marker is optional and the arrow may not have been made yet.
bool SceneEffectController::IsShowingClearTip() const {
    return (_clearTipEff != nullptr && _clearTipEff->ActiveSelf()) ||
           (_anchors.clearTipEff2 != nullptr && _anchors.clearTipEff2->ActiveSelf());
}

void SceneEffectController::AddB421Eff(BlockView item) {
    // A second call while the effect is showing is ignored, so it stays on its first block until
    // RemoveB421Eff.
    if (item.node == nullptr || _templates.b421Eff == nullptr || IsB421EffShowing()) return;
    const Constant& c = _world.constant;
    if (_b421Eff == nullptr) _b421Eff = &GetScene().Instantiate(*_templates.b421Eff);
    _b421Eff->SetParent(item.node);
    _b421Eff->SetActive(true);
    _b421Eff->SetScale(1.0f);
    // The middle of the block counted from its origin: length 3 gives 1.5 cells across and half a
    // cell up.
    _b421Eff->SetPosition(static_cast<float>(item.length) * 0.5f * static_cast<float>(c.BlockWidth),
                          0.5f * static_cast<float>(c.BlockHeight));
    SetSprite(_b421Eff, _templates.b421EffImgs[item.IsSpecial() ? 0 : item.color]);
    // Here the effect moves and not the block, so RemoveB421Eff has no block to restore, and the
    // next show sets the position afresh.
    NudgeForever(*_b421Eff, 10.0f, "b421Eff");
}

void SceneEffectController::RemoveB421Eff() {
    // Also guarantees that _b421Eff is not null for the lines below.
    if (!IsB421EffShowing()) return;
    GetScene().Tweens().Kill("b421Eff");
    _b421Eff->SetParent(nullptr);
    _b421Eff->SetActive(false);
}

bool SceneEffectController::IsB421EffShowing() const {
    return _b421Eff != nullptr && _b421Eff->ActiveSelf();
}

// --- tutorial and tips -----------------------------------------------------------------------

void SceneEffectController::ShowGuideStepEff() {
    Player& player = _world.player;
    const auto step = player.GetGuideStepData(player.GetGuideStep());
    // With no data for the player's current step nothing is shown, and a guide already on screen
    // is left as it is.
    if (!step || _templates.guideEff == nullptr || _anchors.effGroup == nullptr) return;
    if (_guideEff == nullptr) {
        _guideEff = &GetScene().Instantiate(*_templates.guideEff, _anchors.effGroup);
        // Bound once, when the instance is made; later steps reuse it and only move it.
        if (auto* guide = _guideEff->GetComponent<GuideEff>())
            guide->Bind(_world.constant, _world.blocks);
    }
    _guideEff->SetActive(true);
    if (auto* guide = _guideEff->GetComponent<GuideEff>()) guide->UpdateGuidePos(*step);
}

// Hides the guide and keeps it for the next step, or with destroy frees it. The pointer is then
// cleared, so the next ShowGuideStepEff makes and binds a new one.
void SceneEffectController::RemoveGuideStepEff(bool destroy) {
    if (_guideEff == nullptr) return;
    GetScene().Tweens().Kill("guideHand");
    _guideEff->SetActive(false);
    if (destroy) {
        GetScene().Destroy(*_guideEff);
        _guideEff = nullptr;
    }
}

void SceneEffectController::ShowIceTipEff(BlockView item) {
    if (item.node != nullptr) OpenTip(_materPool->IceTip, item);
}

void SceneEffectController::ShowStoneTipEff(BlockView item) {
    if (item.node == nullptr) return;
    // Uses the ice tip's box with other words. The text is set after OpenTip, so it replaces
    // whatever the box set for itself there.
    if (Node* tip = OpenTip(_templates.iceTipEff, item)) {
        if (auto* box = tip->GetComponent<IceTip>())
            box->UpdateText("The stone is too heavy to move, let it fall to clear");
    }
}

// Makes a new tip on every call and returns it so the caller can change it, or null when the
// template or the effect layer is absent. The tip listens for taps only if the screen has a touch
// manager.
Node* SceneEffectController::OpenTip(Node* objBase, const BlockView& item) {
    if (objBase == nullptr || _anchors.effGroup == nullptr) return nullptr;
    Node& tip = GetScene().Instantiate(*objBase, _anchors.effGroup);
    if (auto* box = tip.GetComponent<IceTip>()) {
        box->UpdateTip(item);
        if (_screen.touchManager != nullptr) box->ListenForTaps(*_screen.touchManager);
    }
    return &tip;
}

// --- shakes ----------------------------------------------------------------------------------

void SceneEffectController::ShowBlockShakeEff(BlockView item) {
    if (item.node == nullptr) return;
    TweenManager& tweens = GetScene().Tweens();
    const std::string id = "itemShake" + std::to_string(item.posIndex);
    // The id holds the cell, so different blocks can shake together while a second shake of the
    // same cell is refused. Without this, x below could be read in mid-shake and the block would
    // come to rest out of place.
    if (tweens.IsTweening(id)) return;
    Node& node = *item.node;
    node.SetAsLastSibling();
    const float x = node.Position().x;
    Tween shake = tweens.Sequence();
    // Offsets are from the resting x, not from the step before, and the last one is 0, so the
    // block ends where it began. Six steps of 0.04 take 0.24 seconds.
    for (const float offset : {-5.0f, 10.0f, -10.0f, 10.0f, -10.0f, 0.0f}) {
        shake.Append(tweens.MoveX(node, x + offset, 0.04f));
    }
    shake.SetId(id).SetTarget(node).SetUnscaled();
}

// Starts a jitter that repeats for as long as _jitterOn is set. The flag is shared, so clearing it
// ends the jitter of every block after its current round.
void SceneEffectController::ShowBlockItemShakeEff(Node* gObj) {
    _jitterOn = true;
    JitterOnce(gObj);
}

void SceneEffectController::JitterOnce(Node* gObj) {
    // Checked on each round, so the chain also ends by itself when the block is hidden or
    // destroyed.
    if (gObj == nullptr || gObj->IsDestroyed() || !gObj->ActiveInHierarchy()) return;
    TweenManager& tweens = GetScene().Tweens();
    Tools& tools = _world.tools;
    // Read anew each round. Every round ends back at home, so the random offsets don't add up and
    // the block doesn't drift.
    const Vec2 home = gObj->Position();
    const Vec2 offset{static_cast<float>(tools.GetCosmeticNumFromRange(-10, 10)),
                      static_cast<float>(tools.GetCosmeticNumFromRange(-10, 10))};
    // The restart captures no more than fits in the callback itself: a shaking block costs no
    // allocation per shake.
    tweens.Sequence()
        .Append(tweens.Move(*gObj, home + offset, 0.1f).SetEase(Ease::Linear))
        .Append(tweens.Move(*gObj, home, 0.1f).SetEase(Ease::Linear))
        .SetTarget(*gObj)
        .SetId(kJitterId)
        .OnComplete([this, gObj] {
            if (_jitterOn) JitterOnce(gObj);
        });
}

}  // namespace slidefall
