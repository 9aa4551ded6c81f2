#pragma once

// The effect controller of the game scene: overlays on block views, the board and the preview
// row, clears, pop-ups and banners, drawn from pooled instances of the scene's templates. Requests
// return at once; the effects run on the controller's own delays and tweens, so disabling the
// controller's node cancels everything still waiting.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "ui/effects/BlockView.h"
#include "ui/effects/EffectController.h"
#include "ui/effects/EffectTemplates.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/ObjectPool.h"

namespace slidefall {

class BgGroupEff;
class Blocks;
class Constant;
class ManagerAudio;
class Player;
class Scene;
class Tools;
class TouchManager;

// The rules objects and services the effects read or call.
struct EffectWorld {
    Constant& constant;
    Blocks& blocks;
    Player& player;
    Tools& tools;
    ManagerAudio& audio;
};

// Scene objects the effects work on. effGroup lies exactly over the block group, so a position in
// the block group is the same position in effGroup. boardEff may be absent.
struct EffectAnchors {
    Node* effGroup = nullptr;
    Node* blockGroupBg = nullptr;
    Node* readyGroup = nullptr;
    Node* boardEff = nullptr;
    Node* clearTipEff2 = nullptr;
    Node* levelTextEff = nullptr;
    Node* clearToLevelEffEnd = nullptr;
};

// The game screen, as the effects see it; set once the screen exists.
// The moments the character of the older layouts reacts to.
enum class CharacterCue { Combo, DeadWarning, NewBest, GameOver };

struct EffectScreenLink {
    // The view whose block starts at a cell, if any.
    std::function<std::optional<BlockView>(std::int32_t)> viewAt;
    std::function<bool()> isSpecialGoldEffNoNewBlocks;
    // The gold countdown on a block has run out.
    std::function<void(bool)> specialGoldEffCountDownEnd;
    BgGroupEff* backdrop = nullptr;
    // Taps close the one-time tips; without it they close by themselves.
    TouchManager* touchManager = nullptr;
    // The screen object that ShowShakeEff rotates; the controller's own node when unset.
    Node* shakeTarget = nullptr;
    // Told of the moments the character reacts to; none where no character stands.
    std::function<void(CharacterCue)> character;
};

// Delay before a board tile of the opening sweep starts to fade in, by its diagonal.
float BoardTileDelay(int column, int row);

// Where the lightning line of a gold strike goes: the line node's position and size and its
// bolt's position, rotation and stretch inside it, from the striking block to the struck one.
struct LightningGeometry {
    Vec2 linePosition;
    Vec2 lineSize;
    Vec2 boltPosition;
    float boltRotation = 0.0f;
    Vec2 boltScale{1.0f, 1.0f};
};
LightningGeometry GoldLightning(Vec2 from, Vec2 to, float screenWidth);

// A point of a cubic Bezier curve drawn as ten straight pieces, t from 0 to 1.
Vec2 BezierPathPoint(const std::array<Vec2, 4>& controlPoints, float t);

// Lays the shown children of a row node out from its left edge, side by side.
void LayOutRow(Node& row);

// Makes the effect layer and the marker, flourish, level text and board glow anchors, lying over
// the block group (after it, so on top) in the same parent.
EffectAnchors BuildEffectAnchors(Scene& scene, const Constant& constant, Node& blockGroup,
                                 Node* blockGroupBg, Node* readyGroup);

class SceneEffectController final : public Component, public EffectController {
public:
    // The controller exists before the scene's objects, since the game screen is built with it;
    // Attach hands it the objects before the first frame.
    explicit SceneEffectController(EffectWorld world);
    SceneEffectController(EffectWorld world, EffectAnchors anchors, EffectTemplates templates,
                          const MaterPool& materPool);
    std::unique_ptr<Component> Clone() const override { return nullptr; }

    void Attach(EffectAnchors anchors, EffectTemplates templates, const MaterPool& materPool);

    void SetScreenLink(EffectScreenLink link) { _screen = std::move(link); }

    // Preparation.
    void LoadResAsync_manRes() override;
    void LoadResAsync_AfterLoadScene() override;
    bool LoadResAsync_effBronze();
    bool LoadResAsync_effGold();
    bool LoadResAsync_iceEff();
    bool LoadResAsync_comboEffPool();
    bool LoadResAsync_scoreEffPool();
    bool LoadResAsync_boardEffItemPool();

    // Start animation.
    void ShowStartAnim(std::function<void()> act) override;
    void HideBoardForStartAnim() override;

    // Block overlays on views.
    void AddSpecialEff(BlockView item, std::int32_t specialType, bool specialGoldSuccess);
    void RemoveSpecialEff(BlockView item);
    void AddSpecialEffStone(BlockView item);
    void AddSpecialEffGoldCountDown(BlockView item);
    void RemoveSpecialEffGoldCountDown(BlockView item);
    bool IsSpecialEffGoldCountDowning(BlockView item) const;
    void AddIceEff(BlockView item, bool showAnim);
    void RemoveIceEff(BlockView item);
    void ShowBlockItemGrayEff(BlockView item);
    void RemoveBlockItemGrayEff(BlockView item);
    void AddHighLightEff(BlockView item);
    void RemoveHighLightEff(BlockView item);
    void AddB421Eff(BlockView item);
    void RemoveB421Eff() override;
    bool IsB421EffShowing() const override;
    void ShowBlockShakeEff(BlockView item);
    void ShowBlockItemShakeEff(Node* gObj);
    void ShowSpecialGoldOtherEff(BlockView item, std::string_view otherEffType);

    // Hints and tips.
    void ShowClearTip(BlockView item, const std::array<std::int32_t, 3>& tipData);
    void HideClearTip() override;
    bool IsShowingClearTip() const override;
    void ShowGuideStepEff() override;
    void RemoveGuideStepEff(bool destroy) override;
    void ShowIceTipEff(BlockView item);
    void ShowStoneTipEff(BlockView item);

    // Board and preview-row overlays.
    void ShowDeadWarning() override;
    void RemoveDeadWarning() override;
    bool IsShowingDeadWarning() const override;
    void AddBlackMaskEff() override;
    void RemoveBlackMaskEff() override;
    void AddReadyBgIceEff(bool showAnim) override;
    void RemoveReadyBgIceEff(bool showAnim) override;
    void AddReadyIceEff() override;
    void RemoveReadyIceEff() override;
    void ShowReadyCountDownEff(std::int32_t num) override;
    void ShowWindEff() override;
    void ShowShakeEff() override;
    void ShowBoardFrameEff();

    // Clears, scores and celebrations.
    void ShowClearBlockEff(BlockView item, bool showScoreEff, std::int32_t score);
    void ShowClearIceEff(BlockView item);
    void ShowClearSpecialEff(BlockView item);
    void ShowClearSpecialEdgeEff(BlockView item, float delayTime, float opacity, float fadeTime);
    void ShowClearSpecialEffBronze(std::int32_t bronzePosIndex,
                                   const std::vector<BronzeCut>& splitInfo) override;
    void ShowClearSpecialEffGold(std::int32_t goldPosIndex,
                                 const std::vector<std::int32_t>& edgeBlocks) override;
    void ShowClearSpecialEffGoldOnly(BlockView goldItem);
    void ShowClearSpecialEffGoldSplit(std::int32_t goldPosIndex,
                                      std::span<const std::int32_t> splitBlocks) override;
    void RemoveClearSpecialEffGoldFaDianEff() override;
    void ShowSecondChanceClearHangEff(std::function<void()> callback, std::int32_t hang) override;
    void ShowComboEff(std::int32_t comboNum) override;
    void ShowScoreEff(std::int32_t score, std::int32_t iceBlockNum) override;
    void ShowLevelUpEff(std::int32_t level) override;
    void ShowNewBestEff() override;
    void ShowClearToLevelEff(std::int32_t hangNum) override;

    // The interface's requests on block views, answered through their BlockView.
    void AddSpecialEff(BlockItem& item, std::int32_t specialType, bool specialGoldSuccess) override;
    void RemoveSpecialEff(BlockItem& item) override;
    void AddSpecialEffStone(BlockItem& item) override;
    void AddIceEff(BlockItem& item, bool showAnim) override;
    void RemoveIceEff(BlockItem& item) override;
    void ShowBlockItemGrayEff(BlockItem& item) override;
    void RemoveBlockItemGrayEff(BlockItem& item) override;
    void AddB421Eff(BlockItem& item) override;
    bool HasB421Eff(BlockItem& item) const override;
    void AddHighLightEff(BlockItem& item) override;
    void RemoveHighLightEff(BlockItem& item) override;
    void ShowBlockShakeEff(BlockItem& item) override;
    void ShowSpecialGoldOtherEff(BlockItem& item, const std::string& otherEffType) override;
    bool IsSpecialEffGoldCountDowning(BlockItem& item) const override;
    void ShowClearTip(BlockItem& item, const std::array<std::int32_t, 3>& tipData) override;
    void ShowIceTipEff(BlockItem& item) override;
    void ShowStoneTipEff(BlockItem& item) override;
    void ShowClearBlockEff(BlockItem& item, bool showScoreEff, std::int32_t score) override;
    void ShowClearIceEff(BlockItem& item) override;
    void ShowClearSpecialEff(BlockItem& item) override;
    void ShowClearSpecialEdgeEff(BlockItem& item, float delayTime, float opacity,
                                 float fadeTime) override;
    void ShowClearSpecialEffGoldOnly(BlockItem& goldItem) override;

    // Read by tests.
    const std::vector<Node*>& BoardEffItems() const { return _boardEffItemArr; }
    const std::optional<ObjectPool>& BoardEffItemPool() const { return _boardEffItemPool; }
    const std::optional<ObjectPool>& ClearBlockEffPool() const { return _clearBlockEffPool; }
    Node* GuideEffNode() const { return _guideEff; }
    Node* DeadWarningNode() const { return _deadWarningEff; }
    Node* ClearTipEffNode() const { return _clearTipEff; }
    Node* LevelUpEffNode() const { return _levelUpEff; }
    Node* NewBestEffNode() const { return _newBestEff; }
    std::size_t FaDianEffCount() const { return _fadianEffList.size(); }
    std::size_t XianEffCount() const { return _xianEffList.size(); }

protected:
    void Start() override;
    void OnDisable() override;

private:
    // Runs action after `seconds` of game time on the controller's own delays.
    void After(double seconds, std::function<void()> action);
    // Runs action after `seconds` unless the node is destroyed first; waits while it is hidden.
    void AfterOn(Node& node, float seconds, std::function<void()> action);
    // Retries `action` every 100 ms until `ready` says the family can be used.
    void WhenReady(std::function<bool()> ready, std::function<void()> action);
    // The same for an overlay on a block: the wait ends if the block's view goes.
    void WhenBlockReady(const std::optional<ObjectPool>& pool, const BlockView& item,
                        std::function<void(const BlockView&)> action);
    // Returns an instance to its pool, stopping what still animates it.
    static void PutBack(ObjectPool& pool, Node& node);
    // Makes the pools and single instances of play while the game loads.
    void PrepareForPlay();
    void PrepareBronzeClearPools();
    void PrepareDeadWarning();
    void PrepareLevelUpEff();
    // The pool of the layout's pop-up of a block's own score, if it shows one.
    void PrepareBlockScoreEff();
    void PrepareGoldSplit();
    // A pool of a template with `count` instances, unless it already has a template.
    void EnsurePool(std::optional<ObjectPool>& pool, Node* objBase, int count);
    std::optional<BlockView> ViewAt(std::int32_t posIndex) const;
    std::optional<BlockView> View(BlockItem& item) const;
    void PlaySound(const char* name);
    // A point of a node's rectangle, in fractions of its size, in the node's own space.
    static Vec2 RectPoint(const Node& node, float fx, float fy);
    static void SetSprite(Node* node, std::string_view sprite);

    // Lays an overlay over the view: child of the view, scale 1, no rotation, at the picture's
    // place with the view's size.
    void CoverBlock(Node& overlay, const BlockView& item);
    // Places an effect as a child of the view, centred on its picture.
    void CentreOnBlock(Node& effect, const BlockView& item);
    // Stretches a child over its parent's rectangle.
    static void FillParent(Node* child);
    Node* OverlayOf(const BlockView& item, const char* instanceName) const;
    Node* OpenTip(Node* objBase, const BlockView& item);
    void FinishStartAnim();
    void LayBoardTiles();
    void ReturnBoardTiles();
    void TextureClearEffect(Node& effect, std::string_view xx, std::string_view k,
                            std::string_view k2, std::string_view boom, std::string_view thaw1,
                            std::string_view thaw2);
    void ShowCellBursts(Vec2 blockPosition, std::int32_t length, std::int32_t color, bool ice);
    // A free slot of _cellBursts, made when every slot waits.
    std::uint32_t WaitingBurstSlot();
    // The length of the block a stone-turning effect was made for, from its instance name.
    static std::int32_t TurningLength(const Node& turning);
    void NudgeForever(Node& node, float offset, const char* id);
    void JitterOnce(Node* gObj);
    // The cut a bronze line flies to, kept by line: its delayed steps hold only the line.
    struct BronzeCutShow {
        const Node* line = nullptr;
        std::int32_t cutPos = 0;
        std::int32_t cutAfter = 0;  // cells of the cut block before the cut
        std::int32_t length = 0;
        std::int32_t color = 0;
        Vec2 target;
    };
    BronzeCutShow& BronzeCutOf(const Node& line);
    void SlashBronzeCut(Node& line);
    Node& AddGoldStrike(const BlockView& block, const char* clip);
    void ShowGoldLine(Vec2 from, Vec2 to, std::int32_t targetPos, float showDelay);
    // The cell a lightning line of _xianEffList strikes, or -1.
    std::int32_t GoldLineTarget(const Node& line) const;
    void LayOutCombo(Node& effect, std::int32_t comboNum);
    void BuildScorePopup(Node& effect, std::int32_t score, std::int32_t iceBlockNum);
    // Adds the digits of value to a pop-up's row in the given glyphs; returns their widths.
    float AddNumber(Node& numGroup, std::uint64_t value, const std::array<std::string, 11>& glyphs);
    void ShowBlockScoreEff(const BlockView& item, std::int32_t score);
    // The gold glow of the layouts that show it, breathing from the start.
    void StartGoldGlow(Node& overlay, std::int32_t length);
    void SendGoldSplitSpark(Vec2 from, const BlockView& block, float delay);
    void CutSplitBlock(std::int32_t posIndex);
    Node& AddDigit(Node& numGroup, const Node& digitTemplate, std::string_view sprite);
    void PutBackDigits(Node& numGroup);

    // Instances a pool makes when it is created.
    static constexpr int kSpecialEffCount = 2;
    static constexpr int kSpecialEffStoneCount = 1;
    static constexpr int kToIceEffCount = 1;
    static constexpr int kToStoneEffCount = 1;
    static constexpr int kReadyToIceEffCount = 2;
    static constexpr int kClearSpecialEffCount = 2;
    static constexpr int kClearSpecialEdgeEffCount = 3;
    static constexpr int kBlockItemGrayEffCount = 20;
    static constexpr int kWindEffCount = 1;
    static constexpr int kReadyCountDownEffCount = 2;
    static constexpr int kBronzeClearCount = 1;

    EffectWorld _world;
    EffectAnchors _anchors;
    EffectTemplates _templates;
    EffectScreenLink _screen;
    void Cue(CharacterCue cue) const {
        if (_screen.character) _screen.character(cue);
    }
    // Until attached, a holder without templates: every family waits or shows nothing.
    MaterPool _noTemplates;
    const MaterPool* _materPool = &_noTemplates;

    // Templates taken from the template holder when their family is prepared.
    Node* specialEffBronze = nullptr;
    Node* clearSpecialEffBronze = nullptr;
    Node* _clearSpecialEffBronzeLine = nullptr;
    Node* specialEffGold = nullptr;
    Node* clearSpecialEffGold = nullptr;
    Node* _clearSpecialEffGoldLineEff = nullptr;
    Node* iceEff = nullptr;

    // Pictures named when their family is prepared.
    std::array<std::string, 4> specialEffBronzeSpriteFrames;
    std::array<std::string, 4> specialEffGoldSpriteFrames;
    std::array<std::string, 4> _specialEffGoldMaterials;
    std::array<std::string, 4> iceEffFrame;
    std::array<std::string, 4> _clearIceEffSpriteFrames;
    std::array<std::string, 10> comboEffFrame3;
    std::array<std::string, 11> scoreEffSpriteFrames;
    std::array<std::string, 10> levelUpEffNumFrames;

    std::optional<ObjectPool> _clearBlockEffPool;
    std::optional<ObjectPool> _boardEffItemPool;
    std::optional<ObjectPool> _comboEffPool;
    std::optional<ObjectPool> _scoreEffPool;
    std::optional<ObjectPool> _specialEffPool;
    std::optional<ObjectPool> _specialEffBronzePool;
    std::optional<ObjectPool> _specialEffGoldPool;
    std::optional<ObjectPool> _specialEffStonePool;
    std::optional<ObjectPool> _iceEffPool;
    std::array<std::optional<ObjectPool>, 4> _toIceEffPoolArr;
    std::optional<ObjectPool> _toIceEffPool;
    // The stone-turning effects, by length − 1.
    std::array<std::optional<ObjectPool>, 4> _toStoneEffPoolArr;
    std::optional<ObjectPool> _blockItemGrayEffPool;
    std::optional<ObjectPool> _clearSpecialEdgeEffPool;
    std::optional<ObjectPool> _clearSpecialEffPool;
    std::optional<ObjectPool> _clearSpecialEffBronzePool;
    std::optional<ObjectPool> _clearSpecialEffBronzeLinePool;
    std::optional<ObjectPool> _windEffPool;
    std::optional<ObjectPool> _readyBgCountDownEffPool;
    // The gold clear's strikes and lightning lines.
    std::optional<ObjectPool> _clearSpecialEffGoldPool;
    std::optional<ObjectPool> _clearSpecialEffGoldLinePool;
    // The digit copies of the score pop-ups, of the template's "text"/"num".
    Node* _scoreDigit = nullptr;
    std::optional<ObjectPool> _scoreDigitPool;
    // The pop-ups of a block's own score, of the layout's template, and their glyphs: the digits
    // 0 to 9 and the plus sign last.
    std::optional<ObjectPool> _blockScoreEffPool;
    std::array<std::string, 11> _blockScoreFrames;
    // The gold glows by length − 1, and the gold split's sparks and seams.
    std::array<std::string, 4> _goldHaloFrames;
    std::optional<ObjectPool> _goldSplitSparkPool;
    std::optional<ObjectPool> _goldSplitSeamPool;
    // The block each flying spark cuts, kept by spark: its completion holds only the spark.
    struct SplitSpark {
        const Node* spark = nullptr;
        std::int32_t posIndex = -1;
    };
    std::vector<SplitSpark> _splitSparks;

    Node* _levelUpEff = nullptr;
    // Whether the banner's digits are centred (the burst) or stand after its word (the ribbon).
    bool _levelUpDigitsCentred = false;
    Node* _deadWarningEff = nullptr;
    Node* _clearTipEff = nullptr;
    Node* _guideEff = nullptr;
    Node* _newBestEff = nullptr;
    Node* _b421Eff = nullptr;
    Node* _readyBgIceEff = nullptr;
    Node* _blackMaskEff = nullptr;
    Node* _boardFrameEff = nullptr;

    // The particle bursts of clears waiting for their delay. The delayed action holds only the
    // slot's number: it then fits in the action itself instead of a copy on the heap.
    struct CellBurst {
        Vec2 blockPosition;
        std::int32_t length = 0;
        std::int32_t color = 0;
        bool ice = false;
        bool waiting = false;
    };
    std::vector<CellBurst> _cellBursts;
    // One entry per bronze line ever used, so it stays as small as the line pool.
    std::vector<BronzeCutShow> _bronzeCuts;
    std::vector<Node*> _boardEffItemArr;
    std::vector<Node*> _fadianEffList;
    struct GoldLine {
        Node* node;
        std::int32_t targetPos;
    };
    std::vector<GoldLine> _xianEffList;
    std::function<void()> _startAnimCompleteAct;
    std::uint32_t _startAnimRun = 0;
    float _readyGroupY = 0.0f;
    // The view the clear tip points at, by its cell.
    std::int32_t _clearTipPos = -1;
    // Struck blocks keep shaking until the gold clear is resolved.
    bool _jitterOn = false;
};

}  // namespace slidefall
