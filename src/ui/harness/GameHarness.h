#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "models/Tunables.h"
#include "ui/harness/RequestLog.h"

namespace slidefall {

class Blocks;
class BlockItem;
class Constant;
class GamePlayDialog;
class KeyValueStore;
class MemoryLogger;
class OffscreenTarget;
class ManagerLocalData;
class Player;
class RecordingAds;
class RecordingDialogs;
class RecordingEffectController;
class SceneEffectController;
class Scene;
class SyntheticTouchSource;
class Tools;
struct GameScene;

struct HarnessOptions {
    // Seeds the rules stream and the cosmetic stream of the game.
    std::uint64_t seed = 1;
    std::string sceneVersion = "3";
    // Marks the tutorial as done in the store before boot, unless the store already says otherwise.
    bool skipTutorial = true;
    std::int32_t screenWidth = 1080;
    std::int32_t screenHeight = 1920;
    // The simulator turns the request log off: thousands of games would fill it.
    bool recordRequests = true;
    // The game's own effect controller instead of the recording one, for games played with every
    // effect on show.
    bool realEffects = false;
    // The offscreen frame drawn by RenderFrame, in pixels.
    std::int32_t frameWidth = 540;
    std::int32_t frameHeight = 960;
    // Tunables set over the game's own after scene set-up.
    std::vector<TunableSetting> tunables;
};

// Told around every frame the harness steps, for benchmarks that time or count each one.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void FrameBegins() = 0;
    virtual void FrameEnds() = 0;
};

// How a run of frames ended.
enum class RunResult { Rest, SecondChanceOffered, GameOver, TimedOut };

// The game screen without a window: the game world (GameWorld, as the app builds it) on the store
// it is given (in memory for tests; it outlives a harness, so a "closed" game can be reopened),
// seeded random streams, recording peers instead of effects, dialogs, sound and the score display,
// and real fingers fed through the touch manager. Every frame lasts exactly 1/60 s of game time.
class GameHarness {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit GameHarness(KeyValueStore& store, HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void StepFrame();
    void StepFrames(std::int64_t frames);
    // Steps whole frames until at least `seconds` more of game time have passed.
    void StepSeconds(double seconds);
    // Steps until the player may move again, the second chance is offered or the game-over dialog
    // is requested; gives up after maxSeconds of game time.
    RunResult RunUntilRest(double maxSeconds = 120.0);

    // Drags the block whose leftmost cell is posIndex sideways by `columns` (fractions allowed)
    // with one finger: down on the block, four moves, release, one frame each. False when no view
    // stands at posIndex.
    bool Drag(std::int32_t posIndex, float columns);
    // The screen pixel at the centre of the view standing in slot posIndex (none: the centre of
    // that cell), and the pixels one column spans; for tests that move fingers by hand.
    Vec2 ScreenPointOf(std::int32_t posIndex);
    float PixelsPerColumn();
    SyntheticTouchSource& Touches();

    // Game time in seconds since boot.
    double Time() const;
    std::uint64_t Frames() const { return frames_; }

    Scene& GetScene();
    Constant& GetConstant();
    Blocks& GetBlocks();
    Player& GetPlayer();
    // The rules and cosmetic streams of the game.
    Tools& GetTools();
    ManagerLocalData& LocalData();
    GamePlayDialog& Screen();
    RequestLog& Log();
    RecordingDialogs& Dialogs();
    // The advertisement requests and the props' reward videos (complete at once unless told).
    RecordingAds& Ads();
    RecordingEffectController& Effects();
    // The game's own effect controller, with HarnessOptions::realEffects; nullptr otherwise.
    SceneEffectController* SceneEffects();
    // Draws the current frame with the offscreen renderer (made at the first call: SDL without a
    // display, pictures from the asset folder) into a frame of the options' frame size.
    const OffscreenTarget& RenderFrame();
    // Makes the offscreen renderer and prepares its pictures as the loading scene does, without
    // drawing; says how many pictures its cache has rasterised so far.
    std::size_t PrepareFrames();

    // From now on every frame is also drawn offscreen (as RenderFrame does), and the observer is
    // told before its update and after its render.
    void DrawEveryFrame(FrameObserver& observer);

    // Everything the game logged, kept instead of written out.
    MemoryLogger& Logged();

    // Everything that must hold at rest: the board keeps its invariants, every view stands in the
    // slot of its block's leftmost cell and shows that block, and the player may move. Each
    // failure is described in one line; none means all is well.
    std::vector<std::string> CheckRest();

private:
    struct World;
    std::unique_ptr<World> world_;
    std::uint64_t frames_ = 0;
    FrameObserver* observer_ = nullptr;
};

}  // namespace slidefall
