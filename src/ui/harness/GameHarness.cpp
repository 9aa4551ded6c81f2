/*
 * Boots the game world without a window and drives it frame by frame. World owns every part; its
 * constructor wires them together, and the game is built last, on top of the finished scene, touch
 * manager and recorders. StepFrame is the one place where the loop advances, so drags, timed runs
 * and observed frames all pass through it. Drawing is separate: the offscreen renderer is made
 * only when a frame or its preparation is first asked for. CheckRest reads the settled state and
 * steps nothing.
 */
#include "ui/harness/GameHarness.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "engine/AssetFolder.h"
#include "engine/FrameLoop.h"
#include "engine/HeadlessPlatformServices.h"
#include "engine/Log.h"
#include "engine/MissingAssetLog.h"
#include "engine/Node.h"
#include "engine/OffscreenTarget.h"
#include "engine/Scene.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlLibraries.h"
#include "input/SyntheticTouchSource.h"
#include "input/TouchManager.h"
#include "models/Blocks.h"
#include "models/Constant.h"
#include "models/GuideData.h"
#include "models/SceneLayout.h"
#include "store/KeyValueStore.h"
#include "store/ManagerLocalData.h"
#include "ui/BlockItem.h"
#include "ui/GamePlayDialog.h"
#include "ui/GameScene.h"
#include "ui/GameShell.h"
#include "ui/GameWorld.h"
#include "ui/PlayPictureSizes.h"
#include "ui/effects/SceneEffectController.h"
#include "ui/harness/FingerDrag.h"
#include "ui/harness/RecordingEffectController.h"
#include "ui/harness/RecordingPeers.h"
#include "ui/harness/RecordingPresenter.h"

namespace slidefall {

namespace {

// Runs the recording effects' delayed call-backs on the game screen's own delays, as the real
// effect controller's would run on its own object.
class EffectDelays final : public ComponentOf<EffectDelays> {};

// Marks the tutorial as done before boot, unless the store already says otherwise.
void SkipTutorial(KeyValueStore& store) {
    ManagerLocalData localData(store);
    if (localData.HaveData("GUIDE")) return;
    localData.SetTableData("GUIDE", kGuideFinished);
}

}  // namespace

// Members are built in the order declared and destroyed in reverse, so moving one changes what its
// neighbours can rely on. The lambdas given to log and effects use scene, which is declared after
// them, so they must not run before the constructor body.
struct GameHarness::World {
    World(KeyValueStore& store, const HarnessOptions& options)
        : options(options),
          platform(options.screenWidth, options.screenHeight),
          clock(0),
          log([this] { return scene.Clock().Time(); }),
          effects(log,
                  [this](double seconds, std::function<void()> action) {
                      scene.Delays().After(*effectDelays, seconds, std::move(action));
                  }),
          peers(log),
          loop(scene) {
        // Set before anything else is built, so that messages from the steps below are kept in
        // logged as well.
        scene.SetLogger(logged);
        touchManager = std::make_unique<TouchManager>(scene, touches, platform);
        log.SetEnabled(options.recordRequests);
        loop.AddHook(FrameStage::Touch, *touchManager);
        if (options.skipTutorial) SkipTutorial(store);
        // The delay lambda given to effects dereferences this pointer, so the node has to exist
        // before the game is built and can request an effect.
        effectDelays = &scene.CreateNode("EffectDelays").AddComponent<EffectDelays>();
        EffectController* standIn = options.realEffects ? nullptr : &effects;
        game.emplace(scene,
                     GameDevices{store, clock, logged, *touchManager, options.screenWidth,
                                 options.screenHeight, nullptr, nullptr, options.tunables},
                     options.seed, SceneLayoutOf(options.sceneVersion),
                     [this, standIn](Scene& scene, const GameModels&) {
                         return std::make_unique<RecordingPresenter>(scene, peers, standIn);
                     });
    }

    // The loop refers to the touch manager without owning it. The hook is taken out here, in the
    // destructor body, while both still exist.
    ~World() { loop.RemoveHook(*touchManager); }

    // An own copy: the constructor's argument is gone by the time PrepareFrames reads the frame
    // size.
    HarnessOptions options;
    HeadlessPlatformServices platform;
    MemoryLogger logged;
    FixedClock clock;
    RequestLog log;
    EffectDelays* effectDelays = nullptr;
    RecordingEffectController effects;
    RecordingPeers peers;
    SyntheticTouchSource touches;
    // The offscreen renderer, made when a frame is first drawn, with every picture prepared as
    // the game's loading scene does.
    struct Renderer {
        Renderer(Logger& logger, const HarnessOptions& options)
            : sdl(SdlLibraries::Mode::Headless),
              assets(AssetFolder::Locate()),
              missing(logger),
              target(options.frameWidth, options.frameHeight),
              renderer(target.Renderer(), assets ? &*assets : nullptr, missing) {
            // As the game leaves them; and the splash's, which the game drops once its own scene
            // is built.
            LeaveOccasionalPicturesToFirstDrawing(renderer.Images());
            renderer.Images().LeaveToFirstDrawing("Images3/Splash/");
            // Has to follow the two exclusions above, which name the pictures it should leave for
            // later.
            renderer.PrepareImages();
        }
        // First member, so SDL is up before the target is created and goes down only after the
        // target and renderer are destroyed.
        SdlLibraries sdl;
        // Empty when no asset folder is found; the renderer is then given a null pointer.
        // Otherwise it is given a pointer into this member, which therefore has to be declared
        // before it.
        std::optional<AssetFolder> assets;
        MissingAssetLog missing;
        OffscreenTarget target;
        SceneRenderer renderer;
    };
    std::unique_ptr<Renderer> renderer;
    // Made once the scene exists; outlives it, since the scene's touchables unregister from it.
    std::unique_ptr<TouchManager> touchManager;
    // Last but the game, so it goes all but first: its components still reach everything above
    // when they are destroyed.
    Scene scene;
    FrameLoop loop;
    // First to go: the game's objects leave the scene while the peers they call still exist.
    std::optional<GameWorld> game;
};

GameHarness::GameHarness(KeyValueStore& store, HarnessOptions options)
    : world_(std::make_unique<World>(store, options)) {}

// Defined here because unique_ptr needs the complete World to delete it, and the header only
// declares that type.
GameHarness::~GameHarness() = default;

// Without an observer nothing is drawn. With one, the first observed frame also bears the cost of
// making the renderer, unless PrepareFrames was called earlier.
void GameHarness::StepFrame() {
    if (observer_ != nullptr) observer_->FrameBegins();
    world_->loop.Step(kFrameSeconds);
    ++frames_;
    if (observer_ != nullptr) {
        RenderFrame();
        observer_->FrameEnds();
    }
}

void GameHarness::DrawEveryFrame(FrameObserver& observer) {
    // Only the address is kept, so the observer must live as long as frames are stepped. A second
    // call replaces the first observer.
    observer_ = &observer;
}

void GameHarness::StepFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) StepFrame();
}

void GameHarness::StepSeconds(double seconds) {
    // The small tolerance keeps rounding in the division from adding a frame: 0.5 s is 30 frames
    // even if the quotient comes out a hair above 30, while 0.51 s is 30.6 and becomes 31. Zero or
    // negative seconds step nothing.
    StepFrames(static_cast<std::int64_t>(std::ceil(seconds / kFrameSeconds - 1e-9)));
}

// Steps before it looks, so a move made just before the call has a frame to take effect. A limit
// of zero returns TimedOut without stepping; the default of 120 s allows about 7200 frames.
RunResult GameHarness::RunUntilRest(double maxSeconds) {
    const double end = Time() + maxSeconds;
    while (Time() < end) {
        StepFrame();
        // The dialogs are tested before rest, so an ended game is never reported as Rest, and game
        // over wins if both dialogs are present.
        if (world_->peers.dialogs.IsExistDialog("GameOverDialog")) return RunResult::GameOver;
        if (world_->peers.dialogs.IsExistDialog("SecondChanceDialog")) {
            return RunResult::SecondChanceOffered;
        }
        // UserCanMove alone is not enough: the opening must be finished, and a delay still pending
        // on the screen could change the board after the caller has looked at it.
        if (world_->game->Core().player.UserCanMove && world_->game->Screen().StartUpDone() &&
            world_->scene.Delays().PendingCount(world_->game->Screen()) == 0) {
            return RunResult::Rest;
        }
    }
    return RunResult::TimedOut;
}

Vec2 GameHarness::ScreenPointOf(std::int32_t posIndex) {
    const CanvasScaler canvas = world_->touchManager->ScreenCanvas();
    // A view gives the centre of the whole block, so for a three-cell block this is the middle of
    // its second cell, not of posIndex.
    if (BlockItem* item = world_->game->Screen().GetBlockItemByPosIndex(posIndex)) {
        return ScreenCentreOf(item->GetNode(), canvas);
    }
    const Constant& constant = world_->game->Core().constant;
    const auto width = static_cast<float>(constant.BlockWidth);
    const auto height = static_cast<float>(constant.BlockHeight);
    // The half added to column and row moves from the cell's corner to its centre. With a left
    // edge of -400 and a width of 100, column 2 gives -400 + 100 * 2.5 = -150. That is in the
    // block group's own space, so its world transform is applied before the change to pixels.
    const Vec2 centre = world_->game->Built().blockGroup->WorldTransform().Apply(
        {static_cast<float>(constant.BlockGroupEdgeLeft) +
             width * (static_cast<float>(Blocks::GetLieByPos(posIndex)) + 0.5f),
         static_cast<float>(constant.BlockGroupEdgeBottom) +
             height * (static_cast<float>(Blocks::GetHangByPos(posIndex)) + 0.5f)});
    return {canvas.ToPixelX(centre.x), canvas.ToPixelY(centre.y)};
}

float GameHarness::PixelsPerColumn() {
    // Block width in canvas units times pixels per unit: 100 units at 1.5 pixels each make 150
    // pixels.
    return static_cast<float>(world_->game->Core().constant.BlockWidth) *
           world_->touchManager->ScreenCanvas().PixelsPerUnit();
}

SyntheticTouchSource& GameHarness::Touches() {
    return world_->touches;
}

bool GameHarness::Drag(std::int32_t posIndex, float columns) {
    // Takes six frames, a tenth of a second: one down, four moves and one release. Stepping
    // through StepFrame keeps the frame count and observer informed. It does not wait for the
    // board to settle; RunUntilRest does that.
    return FingerDrag(world_->game->Screen(), world_->touches, world_->touchManager->ScreenCanvas(),
                      PixelsPerColumn(), posIndex, columns, [this] { StepFrame(); });
}

double GameHarness::Time() const {
    return world_->scene.Clock().Time();
}
Scene& GameHarness::GetScene() {
    return world_->scene;
}
Constant& GameHarness::GetConstant() {
    return world_->game->Core().constant;
}
Blocks& GameHarness::GetBlocks() {
    return world_->game->Core().blocks;
}
Player& GameHarness::GetPlayer() {
    return world_->game->Core().player;
}
Tools& GameHarness::GetTools() {
    return world_->game->Core().tools;
}
ManagerLocalData& GameHarness::LocalData() {
    return world_->game->Core().localData;
}
GamePlayDialog& GameHarness::Screen() {
    return world_->game->Screen();
}
RequestLog& GameHarness::Log() {
    return world_->log;
}
RecordingDialogs& GameHarness::Dialogs() {
    return world_->peers.dialogs;
}

RecordingAds& GameHarness::Ads() {
    return world_->peers.ads;
}
SceneEffectController* GameHarness::SceneEffects() {
    return world_->game->SceneEffects();
}
RecordingEffectController& GameHarness::Effects() {
    // With realEffects the presenter is not given this recorder, so the game's effect requests do
    // not arrive here.
    return world_->effects;
}
MemoryLogger& GameHarness::Logged() {
    return world_->logged;
}

std::size_t GameHarness::PrepareFrames() {
    // The preparation runs once, for the scene tree as it stands at that moment; later calls only
    // read the counter. The count is a running total, so the difference between two calls tells
    // how many pictures were rasterised in between.
    if (!world_->renderer) {
        world_->renderer = std::make_unique<World::Renderer>(world_->logged, world_->options);
        world_->renderer->renderer.PrepareSceneImages(world_->scene.Root());
        const Constant& constant = world_->game->Core().constant;
        world_->renderer->renderer.PrepareImageSizes(PlayPictureSizes(constant));
        // Where the sky changes with the level, the game's backdrop holds the next level's sky
        // beside the level's own; the harness draws no sky, but holds as much.
        if (constant.LevelUpOtherEffSwitch) {
            world_->renderer->renderer.Images().PrepareAhead(
                SecondLevelSky(), static_cast<float>(world_->options.frameWidth),
                static_cast<float>(world_->options.frameHeight));
        }
    }
    return world_->renderer->renderer.Images().Rasterisations();
}

// Draws the present state without advancing time. Each call returns the same target, so read or
// copy the picture before the next frame is drawn.
const OffscreenTarget& GameHarness::RenderFrame() {
    PrepareFrames();
    world_->renderer->renderer.Render(world_->scene.Root());
    return world_->renderer->target;
}

// Collects failures instead of stopping at the first, so one fault on the board can show up in
// several lines.
std::vector<std::string> GameHarness::CheckRest() {
    std::vector<std::string> failures;
    const auto fail = [&failures](const std::string& what) { failures.push_back(what); };
    Blocks& blocks = world_->game->Core().blocks;
    if (!world_->game->Core().player.UserCanMove) fail("the player may not move at rest");

    // Board invariants: each block in one row, in the slot of its leftmost cell, no overlaps, and
    // the occupancy map exactly what the blocks cover.
    std::array<int, kBoardCells> covered{};
    const BlocksData& slots = blocks.GetBlocksData();
    for (std::int32_t pos = 0; pos < kBoardCells; ++pos) {
        const BlockRecordPtr& record = slots[pos];
        // A missing record and one of length 0 both count as an empty slot.
        if (!record || record->Length == 0) continue;
        std::ostringstream where;
        where << "block at " << pos << ": ";
        if (record->Pos != pos) fail(where.str() + "Pos is " + std::to_string(record->Pos));
        // Checked before the cells are counted, since a wrong length could index past covered. A
        // block of length 3 in the second-last column fails by one cell. A block skipped here
        // covers nothing, so the map check below may report its cells too.
        if (record->Length < 1 || record->Length > kMaxBlockLength ||
            pos % kBoardColumns + record->Length > kBoardColumns) {
            fail(where.str() + "length " + std::to_string(record->Length) + " leaves its row");
            continue;
        }
        for (std::int32_t cell = pos; cell < pos + record->Length; ++cell) {
            // Slots are visited in ascending order, so an overlap is reported against the later of
            // the two blocks.
            if (++covered[cell] > 1) fail(where.str() + "overlaps cell " + std::to_string(cell));
        }
    }
    for (std::int32_t cell = 0; cell < kBoardCells; ++cell) {
        if (blocks.IsEmpty(cell) != (covered[cell] == 0)) {
            fail("map disagrees with the blocks at cell " + std::to_string(cell));
        }
    }

    // Views: one per block, in its slot, showing its record, standing at its cell.
    GamePlayDialog& screen = world_->game->Screen();
    for (std::int32_t pos = 0; pos < kBoardCells; ++pos) {
        const BlockItem* item = screen.GetBlockItemByPosIndex(pos);
        const BlockRecordPtr record = blocks.GetBlockDataByIndex(pos);
        // View and record must both be present or both be absent. Past this test, a non-null item
        // implies a non-null record.
        if ((item != nullptr) != (record != nullptr)) {
            fail("slot " + std::to_string(pos) +
                 (item ? " has a view but no block" : " has a block but no view"));
            continue;
        }
        if (item == nullptr) continue;
        if (item->GetData() != record) {
            fail("view in slot " + std::to_string(pos) + " shows another record");
        }
        const Vec2 at = item->GetNode().Position();
        const Constant& constant = world_->game->Core().constant;
        // Unlike ScreenPointOf, this is the cell's corner, with no half cell added: a left edge of
        // -400 and a width of 100 put column 2 at -200.
        const auto x = static_cast<float>(constant.BlockGroupEdgeLeft +
                                          constant.BlockWidth * Blocks::GetLieByPos(pos));
        const auto y = static_cast<float>(constant.BlockGroupEdgeBottom +
                                          constant.BlockHeight * Blocks::GetHangByPos(pos));
        // Half a unit of slack allows for rounding in the position: 0.4 off passes, 0.6 fails.
        if (std::fabs(at.x - x) > 0.5f || std::fabs(at.y - y) > 0.5f ||
            !item->GetNode().ActiveSelf()) {
            fail("view in slot " + std::to_string(pos) + " is not shown at its cell");
        }
    }
    return failures;
}

}  // namespace slidefall
