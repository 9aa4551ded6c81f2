/*
 * Sets up a small stand-alone game world, with its own core, in-memory store, fixed clock and
 * silent audio, so that the real effect controller can run without the game screen. The
 * constructor builds the nodes and the controller first, then the blocks, and queues the chosen
 * effect as start actions on one trigger node. Those actions and the controller's block lookup
 * reach back into the preview object through captured pointers, which is why it has to stay alive
 * as long as the scene runs.
 */
#include "EffectsPreview.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/NullAudioBackend.h"
#include "engine/Scene.h"
#include "manager/BackendManagerAudio.h"
#include "models/Clock.h"
#include "models/GameCore.h"
#include "models/SceneLayout.h"
#include "store/MemoryKeyValueStore.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/SceneEffectController.h"

namespace slidefall {

namespace {

// Runs the preview's effect once the controller has started, as the game screen would.
class RunOnStart final : public ComponentOf<RunOnStart> {
public:
    explicit RunOnStart(std::function<void()> action) : action_(std::move(action)) {}

protected:
    // The action is not run at construction, so it may use things the constructor sets up after
    // adding this component.
    void Start() override { action_(); }

private:
    std::function<void()> action_;
};

class Preview final : public EffectsPreview {
public:
    Preview(Scene& scene, std::string_view name, std::uint64_t seed, std::string_view sceneVersion)
        : scene_(scene), core(store, clock, seed) {
        // The preview's particles follow its seed, as the game's follow the game's.
        scene.SetCosmeticSource(core.tools.CosmeticRan());
        // A reference into core, so the layout and block size set here are what the effect
        // builders and the controller see too.
        Constant& constant = core.constant;
        constant.Layout = SceneLayoutOf(sceneVersion);
        constant.UpdateBlockSize(116, 0);
        // Read only after UpdateBlockSize, since the board, the blocks and their positions are all
        // measured in these two.
        const float bw = static_cast<float>(constant.BlockWidth);
        const float bh = static_cast<float>(constant.BlockHeight);
        Node& backdrop = scene.CreateNode("bgGroup");
        backdrop.AddComponent<Image>("Images3/Bg/backdrop").SetCoversScreen(true);
        backdrop.SetSize(1080.0f, 1920.0f);
        Node& templates = scene.CreateNode("Templates");
        templates.SetActive(false);
        Node& gamePlay = scene.CreateNode("GamePlayDialog");
        gamePlay.SetY(-120.0f);
        Node& boardBg = scene.CreateNode("blockGroupBg", &gamePlay);
        boardBg.AddComponent<Image>("Images3/Board/board_bg");
        // Eight columns by ten rows, plus 48 in each direction for the frame: blocks of 116 by 116
        // would give 976 by 1208.
        boardBg.SetSize(8.0f * bw + 48.0f, 10.0f * bh + 48.0f);
        Node& blockGroup = scene.CreateNode("blockGroup", &gamePlay);
        blockGroup.SetSize(8.0f * bw, 10.0f * bh);
        Node& ready = scene.CreateNode("readyGroup", &gamePlay);
        ready.AddComponent<Image>("Images3/Board/preview_bg");
        ready.SetSize(8.0f * bw + 48.0f, 84.0f);
        ready.SetY(static_cast<float>(constant.BlockGroupEdgeBottom) - 60.0f);

        // One pool serves both the templates and the controller, so it has to exist before either
        // is built.
        MaterPool& materPool = gamePlay.AddComponent<MaterPool>();
        EffectTemplates set = BuildEffectTemplates(scene, constant, materPool, templates);
        const EffectAnchors anchors =
            BuildEffectAnchors(scene, constant, blockGroup, &boardBg, &ready);
        effects = &gamePlay.AddComponent<SceneEffectController>(
            EffectWorld{constant, core.blocks, core.player, core.tools, audio}, anchors,
            std::move(set), materPool);
        EffectScreenLink link;
        // The map is searched at each call, so it does not matter that it is still empty here.
        // Only a block's leftmost cell is a key: 4 finds the three-long block there, while 5, also
        // covered by it, gives nothing.
        link.viewAt = [this](std::int32_t pos) -> std::optional<BlockView> {
            const auto found = views.find(pos);
            if (found == views.end()) return std::nullopt;
            return found->second;
        };
        effects->SetScreenLink(std::move(link));

        Node& trigger = scene.CreateNode("effectsPreview");
        if (name == "start") {
            // This view has no blocks: the constructor returns before the board is laid out, and
            // views stays empty.
            trigger.AddComponent<RunOnStart>([this] { effects->ShowStartAnim({}); });
            return;
        }
        // A mid-game board; in "specials" and "tip" some blocks are bronze, gold, stone or
        // frozen.
        const struct {
            // pos counts cells row by row from the bottom left, eight to a row, and length is in
            // cells. A special of 0 means a plain block. The pieces must not overlap or run past
            // column 7.
            int pos, length, color, special;
            bool ice;
        } board[] = {{0, 2, 1, 0, false},  {2, 1, 3, 0, false},  {4, 3, 2, 3, false},
                     {8, 1, 4, 0, false},  {9, 4, 5, 0, true},   {16, 2, 3, 2, false},
                     {19, 2, 1, 0, false}, {22, 1, 2, 4, false}, {25, 3, 4, 0, true},
                     {33, 2, 5, 0, false}};
        for (const auto& piece : board) {
            Node& block = scene.CreateNode("BlockItem(Clone)", &blockGroup);
            // With the pivot in the corner, the position below is the block's lower left cell,
            // whatever its length.
            block.SetPivot({0.0f, 0.0f});
            block.SetSize(static_cast<float>(piece.length) * bw, bh);
            // The remainder gives the column and the quotient the row: pos 19 is column 3, row 2,
            // so the block starts three widths from the left edge and two heights above the bottom
            // one.
            block.SetPosition(static_cast<float>(constant.BlockGroupEdgeLeft) +
                                  static_cast<float>(piece.pos % 8) * bw,
                              static_cast<float>(constant.BlockGroupEdgeBottom) +
                                  static_cast<float>(piece.pos / 8) * bh);
            Node& img = scene.CreateNode("img", &block);
            img.SetPivot({0.0f, 0.0f});
            img.SetSize(block.Size());
            // Colour comes first, then length: the piece at 4 uses block_2_3.
            sprites.push_back("Images3/Block/block_" + std::to_string(piece.color) + "_" +
                              std::to_string(piece.length));
            img.AddComponent<Image>(sprites.back());
            const BlockView view{&block, piece.length, piece.color, piece.special, piece.pos, ""};
            views.emplace(piece.pos, view);
            if (name == "specials" || name == "tip" || name == "gold-split") {
                // One action is added per block. Each captures its own copy of the view, because
                // the loop's variables are gone by the time the constructor has returned.
                trigger.AddComponent<RunOnStart>(
                    [this, view, special = piece.special, ice = piece.ice] {
                        if (special != 0) effects->AddSpecialEff(view, special, true);
                        if (ice) effects->AddIceEff(view, false);
                    });
            }
            // The ice tip over the last frozen block, as a first freezing shows it.
            if (name == "tip" && piece.pos == 25) {
                trigger.AddComponent<RunOnStart>([this, view] { effects->ShowIceTipEff(view); });
            }
        }
        if (name == "combo") {
            // The bottom row clearing: each block's own score where the layout shows it.
            trigger.AddComponent<RunOnStart>([this] {
                // These are the first cells of the three bottom blocks, of lengths 2, 1 and 3, so
                // their scores are 16, 8 and 24. at() throws for a cell where no block starts, so
                // a change to the board table has to be matched here.
                for (const std::int32_t pos : {0, 2, 4}) {
                    const BlockView& view = views.at(pos);
                    effects->ShowClearBlockEff(view, true, 8 * view.length);
                }
                effects->ShowComboEff(3);
                effects->ShowScoreEff(120, 2);
            });
        }
        if (name == "gold-split") {
            // A hint points at a move that clears the gold block, which then splits the four.
            trigger.AddComponent<RunOnStart>([this] {
                // Cell 4 holds the gold block and 9 the four-long one; both numbers must follow
                // the board table.
                effects->ShowSpecialGoldOtherEff(views.at(4), "tishi");
                effects->ShowClearSpecialEffGoldSplit(4, std::vector<std::int32_t>{9});
            });
        }
    }

    // The scene was given a random source that lives in core. This body runs before the members
    // are destroyed, so the scene lets go of it while it still exists.
    ~Preview() override { scene_.UseOwnCosmeticSource(); }

    Scene& scene_;
    // Members are constructed in this order: core takes the store and clock, and audio takes
    // silence and parts of core, so each must stay below what it refers to.
    FixedClock clock;
    MemoryKeyValueStore store;
    GameCore core;
    // The preview is for the eye: sounds go nowhere.
    NullAudioBackend silence;
    BackendManagerAudio audio{silence, core.localData, core.constant.AFData};
    // Owned by the GamePlayDialog node, not by this object; the constructor sets it before adding
    // any action that uses it.
    SceneEffectController* effects = nullptr;
    std::vector<std::string> sprites;
    // Keyed by each block's leftmost cell.
    std::map<std::int32_t, BlockView> views;
};

}  // namespace

std::unique_ptr<EffectsPreview> EffectsPreview::Build(Scene& scene, std::string_view name,
                                                      std::uint64_t seed,
                                                      std::string_view sceneVersion) {
    // No name is refused: one that matches no case gives the board without an effect.
    return std::make_unique<Preview>(scene, name, seed, sceneVersion);
}

}  // namespace slidefall
