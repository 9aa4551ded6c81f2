// Clear effects: plain and iced blocks breaking, the rainbow flash, the bronze cuts, the gold
// strikes and lightning, and the band over rows a second chance clears.

#include <array>
#include <cmath>

#include "engine/AnimationPlayer.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "ui/effects/SceneEffectController.h"

namespace slidefall {

namespace {

// Plays the effects for blocks that leave the board, each as nodes placed in the shared effect
// layer. Most nodes come from pools and go back when a delay or tween ends, so whatever a previous
// use changed has to be set again. Steps that run after a delay look the block up again by its
// board position, because its view may have gone by then. Gold lines and the strikes on their
// targets are the exception to timed returns: they stay in two lists until
// RemoveClearSpecialEffGoldFaDianEff collects them. The rainbow flash also serves the bronze cuts,
// while the second-chance band is created and destroyed on each use.
constexpr std::int32_t kStone = 4;
// Clip names by block length, here and in the next list. LengthIndex yields 0 to 3, so both need
// four entries.
constexpr const char* kLengthNames[] = {"1", "2", "3", "4"};
constexpr const char* kGoldOnlyNames[] = {"y_fadian_1", "y_fadian_2", "y_fadian_3", "y_fadian_4"};
// Id under which RemoveClearSpecialEffGoldFaDianEff ends the shaking of struck blocks.
constexpr const char* kJitterId = "itemJitter";
// Distance the bolt spans at scale 1; GoldLightning divides by it to get the stretch.
constexpr float kLightningLength = 540.0f;

// Lengths start at 1 and indices at 0. Values outside 1 to 4 go to the nearest end, so 0 gives
// index 0 and 6 gives index 3.
std::size_t LengthIndex(std::int32_t length) {
    return static_cast<std::size_t>(length < 1 ? 0 : length > 4 ? 3 : length - 1);
}

// Maps colours 1 to 5 onto 0 to 4 in the same way, keeping the lookups in the five-colour texture
// lists within bounds.
std::size_t ColorIndex(std::int32_t color) {
    return static_cast<std::size_t>(color < 1 ? 0 : color > 5 ? 4 : color - 1);
}

void SetTexture(Node& effect, const char* child, std::string_view texture) {
    // A child that is missing or has no emitter is passed over, so one set of names can serve
    // effects that lack some of them.
    if (Node* node = effect.FindChild(child)) {
        if (auto* emitter = node->GetComponent<ParticleEmitter>()) emitter->SetTexture(texture);
    }
}

}  // namespace

// Gives all seven emitters a texture on each use, as a pooled effect may still carry those of
// another colour or of ice. boom fills two of them.
void SceneEffectController::TextureClearEffect(Node& effect, std::string_view xx,
                                               std::string_view k, std::string_view k2,
                                               std::string_view boom, std::string_view thaw1,
                                               std::string_view thaw2) {
    SetTexture(effect, "xx", xx);
    SetTexture(effect, "k", k);
    SetTexture(effect, "k2", k2);
    SetTexture(effect, "boom", boom);
    SetTexture(effect, "boom1", boom);
    SetTexture(effect, "eff1", thaw1);
    SetTexture(effect, "eff2", thaw2);
}

// Notes the burst in a slot, waits for the clear delay, then places one effect on each cell the
// block covered. The position is copied now, so the block's view may move or vanish meanwhile.
void SceneEffectController::ShowCellBursts(Vec2 blockPosition, std::int32_t length,
                                           std::int32_t color, bool ice) {
    if (!IsActiveAndEnabled()) return;  // a disabled controller starts no delays
    // The delay keeps the slot's index, which stays right however much the list grows before it
    // runs.
    const std::uint32_t slot = WaitingBurstSlot();
    // The last value marks the slot as waiting, which stops WaitingBurstSlot from handing it out
    // again before the delay has run.
    _cellBursts[slot] = {blockPosition, length, color, ice, true};
    After(_world.constant.ClearEffDelayTime, [this, slot] {
        // Copied out before the slot is released. The release comes ahead of the readiness check,
        // so a burst dropped for want of a pool does not keep its slot.
        const CellBurst burst = _cellBursts[slot];
        _cellBursts[slot].waiting = false;
        if (!_clearBlockEffPool || !_clearBlockEffPool->HaveObjectBase() ||
            _anchors.effGroup == nullptr)
            return;
        const Constant& c = _world.constant;
        const std::size_t ci = ColorIndex(burst.color);
        for (std::int32_t i = 0; i < burst.length; ++i) {
            Node& effect = _clearBlockEffPool->Get();
            effect.SetParent(_anchors.effGroup);
            // Centre of cell i, counted from the block's left edge. With cells 100 wide and a
            // block of length 2 at x = -400, the effects stand at -350 and -250.
            effect.SetPosition(burst.blockPosition.x + (static_cast<float>(i) + 0.5f) *
                                                           static_cast<float>(c.BlockWidth),
                               burst.blockPosition.y + static_cast<float>(c.BlockHeight / 2));
            // Ice looks the same on every block, so the colour matters only in the other branch.
            if (burst.ice) {
                TextureClearEffect(effect, _clearIceEffSpriteFrames[3], _clearIceEffSpriteFrames[1],
                                   _clearIceEffSpriteFrames[2], _clearIceEffSpriteFrames[0], "",
                                   "");
            } else {
                TextureClearEffect(effect, _templates.clearBlockEffSpriteFramesStar[ci],
                                   _templates.clearBlockEffSpriteFramesYuan[ci],
                                   _templates.clearBlockEffSpriteFramesShu[ci],
                                   _templates.clearBlockEffSpriteFramesFour[ci], "", "");
            }
            // Both kinds share one pool; an ice burst is returned after 1 second, a plain one
            // after 5.
            After(burst.ice ? 1.0 : 5.0, [this, &effect] { PutBack(*_clearBlockEffPool, effect); });
        }
    });
}

// Finds the first slot that is not waiting, or adds one. The caller must mark it as waiting before
// asking again, or it gets the same slot twice. The list never shrinks; its length is the largest
// number of bursts that waited together.
std::uint32_t SceneEffectController::WaitingBurstSlot() {
    for (std::size_t i = 0; i < _cellBursts.size(); ++i) {
        if (!_cellBursts[i].waiting) return static_cast<std::uint32_t>(i);
    }
    _cellBursts.emplace_back();
    return static_cast<std::uint32_t>(_cellBursts.size() - 1);
}

// The delays are what release the slots, so without this the cancelled ones would stay taken and
// the list would grow after each disabling.
void SceneEffectController::OnDisable() {
    // Disabling cancelled every delay of the controller: no burst waits any more.
    for (CellBurst& burst : _cellBursts) burst.waiting = false;
}

void SceneEffectController::ShowClearBlockEff(BlockView item, bool showScoreEff,
                                              std::int32_t score) {
    // Without a node nothing happens at all: a stone is not counted either.
    if (item.node == nullptr) return;
    // The layouts without a pop-up per block still get the pool ready for the move's score.
    LoadResAsync_scoreEffPool();
    if (item.special == kStone) ++_world.constant.GameStatusData.StoneCountClear;
    // A score of zero or less gets no pop-up, but the cells still burst.
    if (showScoreEff && score > 0) ShowBlockScoreEff(item, score);
    ShowCellBursts(item.Position(), item.length, item.color, false);
}

// Puts the block back on its cell at normal size before bursting, so the bursts appear on the
// board cell even if the block was caught in mid-movement.
void SceneEffectController::ShowClearIceEff(BlockView item) {
    if (item.node == nullptr) return;
    const Constant& c = _world.constant;
    Node& node = *item.node;
    // Must come before the repositioning, or a running tween could move the node away again.
    GetScene().Tweens().KillTarget(node);
    // Positions count along rows of eight: 19 is column 19 % 8 = 3 in row 19 / 8 = 2.
    node.SetPosition(
        static_cast<float>(c.BlockGroupEdgeLeft + (item.posIndex % 8) * c.BlockWidth),
        static_cast<float>(c.BlockGroupEdgeBottom + (item.posIndex / 8) * c.BlockHeight));
    node.SetScale(1.0f);
    LoadResAsync_iceEff();
    // Reads the node's position after the snap above, not the one passed in with the view.
    ShowCellBursts(node.Position(), item.length, item.color, true);
}

// Combines a brief half-strength flash of the block's own picture with a clip stretched over the
// block. The flash is started first and so appears even if the clip's pool has no template.
void SceneEffectController::ShowClearSpecialEff(BlockView item) {
    if (item.node == nullptr) return;
    ShowClearSpecialEdgeEff(item, 0.02f, 0.5f, 0.2f);
    EnsurePool(_clearSpecialEffPool, _templates.clearSpecialEff, kClearSpecialEffCount);
    if (!_clearSpecialEffPool->HaveObjectBase()) return;
    const Constant& c = _world.constant;
    Node& effect = _clearSpecialEffPool->Get();
    CentreOnBlock(effect, item);
    // The clip fills 240 by 120 at scale 1. A block of 3 cells, each 120 wide, gives 360 / 240 =
    // 1.5 across.
    effect.SetScale({static_cast<float>(item.length * c.BlockWidth) / 240.0f,
                     static_cast<float>(c.BlockHeight) / 120.0f});
    if (auto* player = effect.GetComponent<AnimationPlayer>())
        player->SetAnimation(0, "newAnimation", false);
}

// Fades a copy of the block's picture in and out again. delayTime is the pause at full strength,
// so the whole lasts twice fadeTime plus delayTime: 0.02 and 0.2 make 0.42 seconds.
void SceneEffectController::ShowClearSpecialEdgeEff(BlockView item, float delayTime, float opacity,
                                                    float fadeTime) {
    if (item.node == nullptr) return;
    EnsurePool(_clearSpecialEdgeEffPool, _templates.clearSpecialEdgeEff, kClearSpecialEdgeEffCount);
    if (!_clearSpecialEdgeEffPool->HaveObjectBase()) return;
    Node& flash = _clearSpecialEdgeEffPool->Get();
    CoverBlock(flash, item);
    SetSprite(&flash, item.sprite);
    // A reused flash must start out clear, or it would pop up before the first fade.
    flash.SetOpacity(0.0f);
    TweenManager& tweens = GetScene().Tweens();
    // The flash goes back to the pool from the end of the sequence, not from a separate timer, so
    // it follows whatever times the caller passes.
    tweens.Sequence()
        .Append(tweens.Fade(flash, opacity, fadeTime))
        .Append(tweens.Fade(flash, 0.0f, fadeTime).SetDelay(delayTime))
        .SetTarget(flash)
        .OnComplete([this, &flash] { PutBack(*_clearSpecialEdgeEffPool, flash); });
}

// --- bronze ----------------------------------------------------------------------------------

void SceneEffectController::ShowClearSpecialEffBronze(std::int32_t bronzePosIndex,
                                                      const std::vector<BronzeCut>& splitInfo) {
    // Each cut holds two positions: the block's own cell and the cell where it is cut. For each
    // one a line flies from the bronze block in 0.2 seconds, the target flashes, and
    // SlashBronzeCut follows 0.3 seconds later.
    const std::optional<BlockView> bronze = ViewAt(bronzePosIndex);
    if (!bronze || clearSpecialEffBronze == nullptr || _clearSpecialEffBronzeLine == nullptr ||
        _anchors.effGroup == nullptr)
        return;
    PrepareBronzeClearPools();
    const Constant& c = _world.constant;
    const Blocks& blocks = _world.blocks;
    const Vec2 start = bronze->Position() + bronze->PictureCentre();
    for (const BronzeCut& cut : splitInfo) {
        const std::optional<BlockView> cutView = ViewAt(cut[0]);
        // Skips a cut whose block has no view, or where neither of its two cells holds a block.
        if (!cutView || (!blocks.HaveBlock(cut[0]) && !blocks.HaveBlock(cut[1]))) continue;
        Node& line = _clearSpecialEffBronzeLinePool->Get();
        line.SetParent(_anchors.effGroup);
        line.SetPosition(start);
        // Half a block height is added to the position of the cut's cell, so the line ends at
        // mid-height of the row.
        const LocalPos at = blocks.GetLocalPosByPosIndex(cut[1]);
        const Vec2 target{at.x, at.y + static_cast<float>(c.BlockHeight) * 0.5f};
        // Length and colour are stored now, so the slash can still choose its clip if the view is
        // gone by then. The difference of the two positions says how many cells lie before the
        // cut: 16 and 18 give 2.
        BronzeCutOf(line) = {&line,           cut[0],         cut[1] - cut[0],
                             cutView->length, cutView->color, target};
        GetScene().Tweens().Move(line, target, 0.2f).OnComplete([this, &line] {
            const BronzeCutShow arrived = BronzeCutOf(line);
            // Looked up again after the flight, as the block may have left the board meanwhile.
            if (const auto view = ViewAt(arrived.cutPos); view && view->Shown())
                ShowClearSpecialEdgeEff(*view, 0.0f, 1.0f, 0.2f);
            ++_world.constant.GameStatusData.SpecialBlueSelectShake;
            After(0.3, [this, &line] { SlashBronzeCut(line); });
        });
    }
}

// Finds the record belonging to a line node, or appends a blank one. The blank has no line yet, so
// the caller must fill it in for later calls to find it. A line reused by the pool gets its old
// record back, which the new cut overwrites.
SceneEffectController::BronzeCutShow& SceneEffectController::BronzeCutOf(const Node& line) {
    for (BronzeCutShow& cut : _bronzeCuts) {
        if (cut.line == &line) return cut;
    }
    return _bronzeCuts.emplace_back();
}

void SceneEffectController::SlashBronzeCut(Node& line) {
    // A copy, taken before the line returns to the pool, where the next cut may claim it and
    // overwrite the record.
    const BronzeCutShow cut = BronzeCutOf(line);
    PutBack(*_clearSpecialEffBronzeLinePool, line);
    // The block itself disappears as the slash clip starts in its place.
    if (const auto view = ViewAt(cut.cutPos); view && view->Shown()) view->node->SetActive(false);
    ++_world.constant.GameStatusData.SpecialBlueSplitShake;
    std::string clip = "qiege" + std::to_string(cut.length) + "_" + std::to_string(cut.color);
    // Only length 3 splits into unequal parts in two mirrored ways, 1 + 2 or 2 + 1, and the suffix
    // tells them apart. Length 3, colour 2, cut after 1 cell plays "qiege3_2Y".
    if (cut.length == 3 && cut.cutAfter == 1) clip += "Y";
    if (cut.length == 3 && cut.cutAfter == 2) clip += "Z";
    const Constant& k = _world.constant;
    Node& slash = _clearSpecialEffBronzePool->Get();
    slash.SetParent(_anchors.effGroup);
    slash.SetScale({k.WRatio, k.HRatio});
    slash.SetPosition(cut.target);
    if (Node* eff = slash.FindChild("eff")) {
        if (auto* player = eff->GetComponent<AnimationPlayer>())
            player->SetAnimation(0, clip, false);
    }
    After(1.5, [this, &slash] { PutBack(*_clearSpecialEffBronzePool, slash); });
}

// --- gold ------------------------------------------------------------------------------------

Node& SceneEffectController::AddGoldStrike(const BlockView& block, const char* clip) {
    // In the effect layer over the block rather than inside its view: the view may go back to
    // the game screen's pool while the strike still plays.
    Node& strike = _clearSpecialEffGoldPool->Get();
    strike.SetParent(_anchors.effGroup);
    // Scale and rotation are reset because the strike comes from a pool.
    strike.SetScale(1.0f);
    strike.SetRotation(0.0f);
    strike.SetPosition(block.Position() + block.PictureCentre());
    // Hidden as in the template: a strike that last sat on a struck block showed it.
    if (Node* glow = strike.FindChild("fangdianEff")) glow->SetActive(false);
    if (auto* player = strike.GetComponent<AnimationPlayer>()) player->SetAnimation(0, clip, true);
    // The caller must see to its return: by a delay for the gold block's own strike, through
    // _fadianEffList for those on struck blocks.
    return strike;
}

// Puts a strike on the gold block and sends a line to each block in edgeBlocks that is still
// visible, one after another.
void SceneEffectController::ShowClearSpecialEffGold(std::int32_t goldPosIndex,
                                                    const std::vector<std::int32_t>& edgeBlocks) {
    if (clearSpecialEffGold == nullptr || _clearSpecialEffGoldLineEff == nullptr ||
        _anchors.effGroup == nullptr)
        return;
    const std::optional<BlockView> gold = ViewAt(goldPosIndex);
    if (!gold || !gold->Shown()) return;
    const Constant& c = _world.constant;
    // Grows by one interval per listed block, so the strike on the gold block outlasts the start
    // of the last line.
    const double strikeTime =
        c.SpecialGoldClearTime + c.ClearWaitTime + 0.5 +
        c.SpecialGoldClearIntervalTime * static_cast<double>(edgeBlocks.size());
    Node& strike = AddGoldStrike(*gold, kLengthNames[LengthIndex(gold->length)]);
    if (Node* overlay = OverlayOf(*gold, "SpecialEffGold(Clone)")) {
        if (Node* glow = overlay->FindChild("fangdianEff")) glow->SetActive(true);
    }
    After(strikeTime, [this, &strike] { PutBack(*_clearSpecialEffGoldPool, strike); });

    const Vec2 from = gold->Position() + gold->PictureCentre();
    // Counts only the lines really drawn, so a missing target leaves no pause. With an interval of
    // 0.1, three cells of which the second is gone start at 0 and 0.1.
    int k = 0;
    for (const std::int32_t cell : edgeBlocks) {
        const std::optional<BlockView> target = ViewAt(cell);
        if (!target || !target->Shown()) continue;
        ShowGoldLine(from, target->Position() + target->PictureCentre(), cell,
                     static_cast<float>(k) * c.SpecialGoldClearIntervalTime);
        ++k;
    }
}

// Works in two timed steps: the bolt appears after showDelay, and a third of a second later the
// target gets its strike, swells and shakes.
void SceneEffectController::ShowGoldLine(Vec2 from, Vec2 to, std::int32_t targetPos,
                                         float showDelay) {
    const Constant& c = _world.constant;
    Node& line = _clearSpecialEffGoldLinePool->Get();
    line.SetParent(_anchors.effGroup);
    line.SetScale(1.0f);
    line.SetPosition(from);
    // Recorded before the timers start: GoldLineTarget reads the entry when the bolt appears, and
    // the cleanup uses it to return the line.
    _xianEffList.push_back({&line, targetPos});
    Node* bolt = line.FindChild("lineEff");
    const LightningGeometry geometry = GoldLightning(from, to, c.ScreenWidth);
    line.SetSize(geometry.lineSize);
    line.SetPosition(geometry.linePosition);
    if (bolt != nullptr) {
        bolt->SetPosition(geometry.boltPosition);
        bolt->SetRotation(geometry.boltRotation);
        bolt->SetScale(geometry.boltScale);
        // Hidden until its turn; the line itself stays active so its timers run.
        bolt->SetActive(false);
    }
    AfterOn(line, showDelay, [this, &line] {
        Node* shown = line.FindChild("lineEff");
        if (shown != nullptr) {
            shown->SetActive(true);
            if (auto* player = shown->GetComponent<AnimationPlayer>())
                player->SetAnimation(0, "shandian2", false);
        }
        AfterOn(line, 1.0f / 3.0f, [this, targetPos = GoldLineTarget(line)] {
            // The target may have gone while the bolt was playing, in which case no strike is
            // added.
            const std::optional<BlockView> block = ViewAt(targetPos);
            if (!block || !block->Shown()) return;
            Node& strike = AddGoldStrike(*block, kLengthNames[LengthIndex(block->length)]);
            if (Node* glow = strike.FindChild("fangdianEff")) glow->SetActive(true);
            // These strikes have no timer; RemoveClearSpecialEffGoldFaDianEff returns them.
            _fadianEffList.push_back(&strike);
            GetScene().Tweens().Scale(*block->node, 1.05f, 0.2f);
            // Drawn after its siblings, so the enlarged block is not covered by its neighbours.
            block->node->SetAsLastSibling();
            ShowBlockItemShakeEff(block->node);
        });
    });
}

// The first entry for the line wins, and -1 means it is not listed, as happens once the list has
// been cleared.
std::int32_t SceneEffectController::GoldLineTarget(const Node& line) const {
    for (const GoldLine& entry : _xianEffList) {
        if (entry.node == &line) return entry.targetPos;
    }
    return -1;
}

// Pure geometry, with no scene access. It turns and stretches a bolt drawn along the x axis so
// that it runs from one point to the other, and sizes the line's box around it.
LightningGeometry GoldLightning(Vec2 from, Vec2 to, float screenWidth) {
    const Vec2 delta = to - from;
    const float d = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    // The unsigned angle between straight up and the way to the target.
    float a = 0.0f;
    // For coinciding points the angle stays 0, which avoids dividing by a zero distance.
    if (d * 1.0f >= 1e-15f) {
        // Rounding can push the quotient slightly past 1, where acos has no result.
        const float cosine = std::clamp(delta.y / d, -1.0f, 1.0f);
        a = std::acos(cosine) * 180.0f / 3.14159265358979f;
    }
    LightningGeometry g;
    // The angle has no sign, so the side is taken from x. A target straight up gives 90, one to
    // the right -90 + 90 = 0, one to the left 90 + 90 = 180.
    g.boltRotation = (from.x < to.x ? -a : a) + 90.0f;
    const float stretch = d / kLightningLength;
    // Short bolts keep a thickness of 0.8 and only long ones grow thicker: 270 away gives 0.5 by
    // 0.8, 1080 away gives 2 by 1.6.
    g.boltScale = {stretch, stretch > 1.0f ? 0.8f * stretch : 0.8f};
    g.linePosition = from;
    g.lineSize = {2.0f * screenWidth, to.y - from.y + 100.0f};
    // For a target below, the box moves down and the bolt up inside it by the same height, so the
    // bolt still starts at from. From y = 300 to 100 the height is 300, the line stands at 0 and
    // the bolt at 300 within it.
    if (from.y > to.y) {
        const float height = from.y - to.y + 100.0f;
        g.lineSize = {2.0f * screenWidth, height};
        g.linePosition = {from.x, from.y - height};
        g.boltPosition = {0.0f, height};
    }
    return g;
}

// Ends what ShowGoldLine left on the board. The gold block's own strike is not in these lists, as
// its delay returns it.
void SceneEffectController::RemoveClearSpecialEffGoldFaDianEff() {
    for (Node* strike : _fadianEffList) PutBack(*_clearSpecialEffGoldPool, *strike);
    for (const GoldLine& line : _xianEffList) PutBack(*_clearSpecialEffGoldLinePool, *line.node);
    // Cleared because the pools may hand these nodes out again: a leftover entry would give
    // GoldLineTarget an old target and return the node twice.
    _fadianEffList.clear();
    _xianEffList.clear();
    // The struck blocks stop shaking where they started.
    _jitterOn = false;
    GetScene().Tweens().Kill(kJitterId, true);
}

// Shows a strike on the gold block alone, then sends a spark along a curve to the height of the
// ready group.
void SceneEffectController::ShowClearSpecialEffGoldOnly(BlockView goldItem) {
    if (goldItem.node == nullptr || clearSpecialEffGold == nullptr || _anchors.effGroup == nullptr)
        return;
    Node& strike = AddGoldStrike(goldItem, kGoldOnlyNames[LengthIndex(goldItem.length)]);
    After(0.6, [this, &strike] { PutBack(*_clearSpecialEffGoldPool, strike); });
    if (_templates.readyBgIceGenSuiEff == nullptr) return;
    Node& spark = GetScene().Instantiate(*_templates.readyBgIceGenSuiEff, _anchors.effGroup);
    // Copied now because the strike returns to its pool after 0.6 seconds, before the spark sets
    // off at 0.8.
    const Vec2 start = strike.Position();
    const Vec2 gold = goldItem.Position();
    spark.SetPosition(start);
    spark.SetActive(false);
    After(0.8, [this, &spark, start, gold] {
        spark.SetActive(true);
        // Stays at the starting height if there is no ready group or the layer's transform has no
        // inverse; the spark then ends level with its start.
        float readyY = start.y;
        if (_anchors.readyGroup != nullptr) {
            Transform2D toEffects;
            // The ready group has another parent, so its world position is brought into the effect
            // layer's coordinates, where the spark moves.
            if (_anchors.effGroup->WorldTransform().Inverse(toEffects))
                readyY = toEffects.Apply(_anchors.readyGroup->WorldPosition()).y;
        }
        const float delta = readyY - start.y;
        // The curve bows towards the far side: a spark starting at or left of the middle swings
        // 600 to the right, any other 600 to the left.
        const float side = start.x <= 0.0f ? 600.0f : -600.0f;
        // The inner points lie one and two thirds of the way in height. Going from y = 300 to
        // -600, they are 300 and 600 below the gold block's position.
        const std::array<Vec2, 4> control{start, Vec2{gold.x + side, gold.y + delta / 3.0f},
                                          Vec2{gold.x + side, gold.y + 2.0f * delta / 3.0f},
                                          Vec2{0.0f, readyY}};
        GetScene()
            .Tweens()
            .Number(0.0, 1.0, 0.6f,
                    [&spark, control](double t) {
                        spark.SetPosition(BezierPathPoint(control, static_cast<float>(t)));
                    })
            .SetEase(Ease::Linear)
            .SetTarget(spark)
            .OnComplete([this, &spark] {
                After(1.0, [&spark] { spark.GetScene().Destroy(spark); });
                // Asked on arrival rather than at the start, so the answer reflects the board as
                // it is then. The callback is optional.
                if (_screen.isSpecialGoldEffNoNewBlocks && _screen.isSpecialGoldEffNoNewBlocks())
                    AddReadyIceEff();
            });
    });
}

// A t outside 0 to 1 is held at the nearest end of the path.
Vec2 BezierPathPoint(const std::array<Vec2, 4>& p, float t) {
    // The curve drawn as ten straight pieces, walked at constant speed per piece.
    constexpr int kResolution = 10;
    const auto curve = [&p](float u) {
        const float v = 1.0f - u;
        return p[0] * (v * v * v) + p[1] * (3.0f * v * v * u) + p[2] * (3.0f * v * u * u) +
               p[3] * (u * u * u);
    };
    const float scaled = std::clamp(t, 0.0f, 1.0f) * kResolution;
    // t = 0.37 gives 3.7: piece 3, 0.7 of the way along. At t = 1 the result would be piece 10, so
    // it is held at 9 with the full length walked, which is the end point.
    const int piece = std::min(static_cast<int>(scaled), kResolution - 1);
    const float within = scaled - static_cast<float>(piece);
    const Vec2 a = curve(static_cast<float>(piece) / kResolution);
    const Vec2 b = curve(static_cast<float>(piece + 1) / kResolution);
    return a + (b - a) * within;
}

// --- second chance ---------------------------------------------------------------------------

void SceneEffectController::ShowSecondChanceClearHangEff(std::function<void()> callback,
                                                         std::int32_t hang) {
    // Without the band the callback still runs after the same 0.5 seconds plus clear time, so
    // whatever waits for it keeps its timing.
    if (_templates.clearHangLightEff == nullptr || _anchors.effGroup == nullptr) {
        if (callback) After(0.5 + _world.constant.SecondChanceClearEffTime, std::move(callback));
        return;
    }
    const Constant& c = _world.constant;
    Node& band = GetScene().Instantiate(*_templates.clearHangLightEff, _anchors.effGroup);
    band.SetScale(1.0f);
    // Eight columns plus 40 on either side.
    const float width = static_cast<float>(8 * c.BlockWidth + 80);
    // 100 stands for the whole group of second-chance rows; any other value is a single row.
    if (hang == 100) {
        // Middle of the group. With rows 100 high, 3 rows from row 2 and a bottom edge at -400,
        // this is (100 * 7 - 800) / 2 = -50, halfway between -200 and 100.
        band.SetPosition(0.0f, static_cast<float>((c.BlockHeight * (c.SecondChanceHangNum +
                                                                    2 * c.SecondChanceHangStart) +
                                                   2 * c.BlockGroupEdgeBottom) /
                                                  2));
        band.SetSize(width, static_cast<float>(c.BlockHeight * c.SecondChanceHangNum + 80));
    } else {
        // Middle of the one row: with the same sizes, row 2 gives 200 + 50 - 400 = -150.
        band.SetPosition(0.0f, static_cast<float>(hang * c.BlockHeight + c.BlockHeight / 2 +
                                                  c.BlockGroupEdgeBottom));
        band.SetSize(width, static_cast<float>(c.BlockHeight + 80));
    }
    band.SetOpacity(0.0f);
    TweenManager& tweens = GetScene().Tweens();
    // The callback runs while the band is still fully visible, and the fade-out starts only after
    // it. The band is not pooled, so the end of the sequence destroys it.
    tweens.Sequence()
        .Append(tweens.Fade(band, 1.0f, 0.5f))
        .AppendInterval(c.SecondChanceClearEffTime)
        .AppendCallback([callback = std::move(callback)] {
            if (callback) callback();
        })
        .Append(tweens.Fade(band, 0.0f, c.BlockRemoveTime))
        .SetTarget(band)
        .OnComplete([&band] { band.GetScene().Destroy(band); });
}

}  // namespace slidefall
