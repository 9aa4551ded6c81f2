#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/GameCore.h"
#include "models/Tunables.h"
#include "services/MilestoneReporter.h"
#include "ui/GameModels.h"
#include "ui/GameScene.h"

namespace slidefall {

class AchievementTips;
class AnalyticsSender;
class AdRequests;
class AppLifecycle;
class BgGroupEff;
class Clock;
class EffectController;
class GamePlayDialog;
class KeyValueStore;
class Logger;
class ManagerAd;
class ManagerAudio;
class ManagerDialog;
class MenuGroup;
class Notices;
class Node;
class Scene;
class SceneEffectController;
class ScoreGroup;
class TouchManager;
struct SceneLayout;
enum class CharacterCue;

// What a game world runs on: the store and clock of the rules core, the log, the fingers, the
// screen, and the app's comings and goings (none: never heard).
struct GameDevices {
    KeyValueStore& store;
    const Clock& clock;
    Logger& log;
    TouchManager& touchManager;
    std::int32_t screenWidthPixels = 1080;
    std::int32_t screenHeightPixels = 1920;
    AppLifecycle* lifecycle = nullptr;
    // Where the game's milestones are reported; none: they are kept in the store only.
    AnalyticsSender* analytics = nullptr;
    // Tunables set over the game's own after scene set-up, in order.
    std::vector<TunableSetting> tunables{};
};

// Everything besides the board that the game screen shows, sounds and asks through: the real
// presentation in the app, recording peers in the headless harness.
class GamePresenter {
public:
    virtual ~GamePresenter() = default;

    virtual ManagerAudio& Audio() = 0;
    virtual ManagerDialog& Dialogs() = 0;
    virtual AdRequests& Ads() = 0;
    // The reward facade scene set-up prepares; none where the props have no advertisements.
    virtual ManagerAd* RewardAds() { return nullptr; }
    virtual MenuGroup& Menu() = 0;
    virtual AchievementTips& Achievements() = 0;
    virtual BgGroupEff& Backdrop() = 0;
    virtual Notices& Notice() = 0;
    // The effects the screen asks for instead of the game's own effect controller; none: the world
    // builds the game's own.
    virtual EffectController* EffectsStandIn() { return nullptr; }
    // "CanvasDialogGroup", for the layouts that open dialogs under it; none: the presenter's
    // dialogs find their root themselves.
    virtual Node* DialogRoot() { return nullptr; }
    // The score display, once scene set-up has sized the screen.
    virtual ScoreGroup& BuildScore(EffectController& effects) = 0;
    // Told of the moments the character reacts to; none where no character stands.
    virtual std::function<void(CharacterCue)> CharacterCues() { return {}; }
    // The game scene stands: dialog templates may join its holder, dialogs may call the screen.
    virtual void ScreenBuilt(const GameScene& /*built*/) {}
};

// The one builder of a game: the rules core, the presenter (made by makePresenter once the core
// exists), the game's effects unless the presenter stands in for them, scene set-up in the
// scene version's layout, the score display, the game scene with its effects attached, the
// ready-row query, the cosmetic stream for the scene's particles and the app's pauses. Everything
// it put into the scene is destroyed with it, before the core it points at.
class GameWorld {
public:
    using MakePresenter = std::function<std::unique_ptr<GamePresenter>(Scene&, const GameModels&)>;

    GameWorld(Scene& scene, const GameDevices& devices, std::uint64_t seed,
              const SceneLayout& layout, const MakePresenter& makePresenter);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    GameCore& Core() { return core_; }
    GameModels Models();
    GamePresenter& Presenter() { return *presenter_; }
    const GameScene& Built() const { return built_; }
    GamePlayDialog& Screen() { return *built_.screen; }
    // The game's own effect controller; nullptr where the presenter stands in for it.
    SceneEffectController* SceneEffects() { return sceneEffects_; }

private:
    void BuildScreen(const GameDevices& devices, const SceneLayout& layout);

    Scene& scene_;
    AppLifecycle* lifecycle_;
    std::size_t lifecycleListener_ = 0;
    std::vector<Node*> before_;
    GameCore core_;
    std::unique_ptr<GamePresenter> presenter_;
    std::optional<MilestoneReporter> milestones_;
    SceneEffectController* sceneEffects_ = nullptr;
    GameScene built_;
};

}  // namespace slidefall
