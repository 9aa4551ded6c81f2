/*
 * Puts the game together behind one object: a private world owns the game, and the game owns the
 * presenter that draws it and plays its sound. The presenter is filled in stages, and their order
 * matters. Its constructor makes the sky's node and the achievement tips, BuildScore makes the
 * backdrop, the score display and the menu, and ScreenBuilt moves the score and menu into the top
 * bar, adds the dialogs and starts the keys. Pointers that are null after one stage are set by a
 * later one. The public accessors just forward into the world.
 */
#include "ui/GameAssembly.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/AppKeys.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/Achievement.h"
#include "models/JsonParse.h"
#include "models/SceneLayout.h"
#include "services/PrivacyPolicy.h"
#include "ui/Backdrop.h"
#include "ui/GamePresentation.h"
#include "ui/GameScene.h"
#include "ui/GameScreenPeers.h"
#include "ui/GameShell.h"
#include "ui/GameWorld.h"
#include "ui/Man.h"
#include "ui/MenuGroupView.h"
#include "ui/SceneAchievementTips.h"
#include "ui/ScoreGroupView.h"
#include "ui/ShellKeys.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/SceneEffectController.h"

namespace slidefall {

namespace {

// Turns a cue into one of the character's reactions. There is no default branch, so a cue without
// a case here does nothing.
void CueCharacter(Man& man, CharacterCue cue) {
    switch (cue) {
        case CharacterCue::Combo:
            man.ShowXingFen();
            break;
        case CharacterCue::DeadWarning:
            man.ShowKun();
            break;
        case CharacterCue::NewBest:
            man.ShowNewBest();
            break;
        case CharacterCue::GameOver:
            man.ShowJuSang();
            break;
    }
}

// The game's own presentation: music and sound, the dialogs, the score display, the
// advertisements, the sky behind the board, the top bar with its menu and the platform's keys.
class AppPresenter final : public GamePresenter {
public:
    // Members are initialised in the order they are declared, not the order of this list. The two
    // lambdas bind the logger itself and copy the services pointer and the policy, so neither
    // refers back to the caller's platform record, which may be gone when they run.
    AppPresenter(Scene& scene, const GameModels& models, const GameAssembly::Platform& platform)
        : presentation(scene, platform.audio, models, &platform.touchManager, platform.zuvo),
          models_(models),
          platform_(platform),
          // Made first of what draws, so the sky stays behind everything.
          bgGroup_(scene.CreateNode("bgGroup")),
          openPrivacyPolicy_([services = platform.services,
                              policy = PrivacyPolicy(platform.privacyAddress),
                              &log = platform.log] {
              if (services != nullptr) policy.Open(*services, log);
          }),
          dataTables_(platform.dataTables,
                      [&log = platform.log](std::string_view message) { log.Warning(message); }),
          achievement_(dataTables_) {
        // The context keeps a bare pointer to a member of this presenter, so it is valid only
        // while the presenter lives.
        presentation.Context().achievement = &achievement_;
        Node& tips = scene.CreateNode("AchievementTips");
        tips_ = &tips.AddComponent<SceneAchievementTips>(models.constant, presentation.Audio(),
                                                         &BuildAchievementTipBoard(scene, tips));
    }
    ~AppPresenter() override {
        // The listener captures this, so it must go before the presenter does. Without keys_
        // nothing was registered, and the 0 in keysListener_ is then just its initial value, not a
        // listener to remove.
        if (platform_.keys != nullptr && keys_) platform_.keys->RemoveListener(keysListener_);
    }

    ManagerAudio& Audio() override { return presentation.Audio(); }
    ManagerDialog& Dialogs() override { return presentation.Dialogs(); }
    AdRequests& Ads() override { return presentation.Ads(); }
    ManagerAd* RewardAds() override { return &presentation.RewardAds(); }
    // Both menu_ and backdrop_ are null until BuildScore has run, so Menu() and Backdrop() may be
    // called only after it. The tips exist from the constructor on.
    MenuGroup& Menu() override { return *menu_; }
    AchievementTips& Achievements() override { return *tips_; }
    BgGroupEff& Backdrop() override { return *backdrop_; }
    Notices& Notice() override { return presentation.Notice(); }
    std::function<void(CharacterCue)> CharacterCues() override {
        // Reads man_ when a cue arrives, not when the function is handed out. It can therefore be
        // passed on before the top bar exists; cues that come before ScreenBuilt has set man_ are
        // dropped.
        return [this](CharacterCue cue) {
            if (man_ != nullptr) CueCharacter(*man_, cue);
        };
    }
    // Scene set-up has measured the screen: the sky fills it, and the score display and the menu
    // are made for the top bar.
    ScoreGroup& BuildScore(EffectController& effects) override {
        Scene& scene = bgGroup_.GetScene();
        backdrop_ = &BuildBackdrop(scene, bgGroup_, models_.constant, platform_.touchManager,
                                   models_.tools.CosmeticRan(), platform_.pictures);
        ScoreGroupView& score = presentation.BuildScore(effects);
        // Kept for ScreenBuilt, which hands this node to the top bar.
        scoreNode_ = &score.GetNode();
        menu_ = &MenuGroupView::Build(scene, nullptr, presentation.Context(),
                                      scoreNode_->FindChild("groupScore"), platform_.debugMenu);
        return score;
    }
    // The notice line goes over the board and its effects; the dialog templates join the
    // screen's template holder, where the screen looks for them by name. The score and the menu
    // move into the top bar, and the keys start answering.
    void ScreenBuilt(const GameScene& built) override {
        // Needs BuildScore to have run, because scoreNode_ and menu_ are dereferenced further
        // down.
        presentation.BuildNotice();
        // The banners slide over the board and its notices, under the dialogs.
        tips_->GetNode().SetAsLastSibling();
        Scene& scene = built.gamePlayNode->GetScene();
        Node* templates = scene.Root().FindChild("Templates");
        auto* materPool = built.gamePlayNode->GetComponent<MaterPool>();
        Node* topUI = built.gamePlayNode->FindChild("topUI");
        // Checked before the dialogs and the top bar are built, since all three are dereferenced
        // below. A scene without one of them stops the build here.
        if (templates == nullptr || materPool == nullptr || topUI == nullptr) {
            throw std::logic_error("the game scene has no template holder or top bar");
        }
        presentation.BuildDialogs(*templates, *materPool);
        presentation.BindScreen(*built.screen);
        // Moving leaves the member empty, so this hand-over works once; a second call would give
        // the context an empty function.
        presentation.Context().openPrivacyPolicy = std::move(openPrivacyPolicy_);
        man_ = BuildTopBar(scene, *topUI, *scoreNode_, *menu_, models_.constant,
                           platform_.touchManager, platform_.safeTopPixels,
                           models_.tools.CosmeticRan())
                   .man;
        if (platform_.keys != nullptr) {
            // The keys come last because they act on the dialog registry and the menu, which are
            // complete by now. keys_ is created before the listener is added, as the listener
            // dereferences it.
            keys_ = std::make_unique<ShellKeys>(presentation.Context(),
                                                presentation.DialogRegistry(), *menu_);
            keysListener_ = platform_.keys->AddListener([this](AppKey key) { keys_->OnKey(key); });
        }
    }

    // Declared first, so it is built before and destroyed after the other members. keys_ is made
    // from its context and registry, and the constructor body uses its audio.
    GamePresentation presentation;

private:
    GameModels models_;
    // A copy: the caller's platform record may be a temporary that is gone after the build.
    const GameAssembly::Platform platform_;
    Node& bgGroup_;
    BgGroupEffView* backdrop_ = nullptr;
    Node* scoreNode_ = nullptr;
    MenuGroupView* menu_ = nullptr;
    Man* man_ = nullptr;
    std::unique_ptr<ShellKeys> keys_;
    // Means something only while keys_ is set.
    std::size_t keysListener_ = 0;
    std::function<void()> openPrivacyPolicy_;
    // Must stay above achievement_, which is constructed from it.
    JsonParse dataTables_;
    Achievement achievement_;
    SceneAchievementTips* tips_ = nullptr;
};

}  // namespace

struct GameAssembly::World {
    // The factory lambda holds platform by reference, which is enough because the presenter it
    // makes takes its own copy. That presenter exists by the time the reference below is bound,
    // still inside this constructor. The cast is valid because the factory makes nothing but an
    // AppPresenter; another presenter type there would break it.
    World(Scene& scene, const Platform& platform, std::uint64_t seed,
          const std::string& sceneVersion)
        : game(scene,
               {platform.store, platform.clock, platform.log, platform.touchManager,
                platform.screenWidthPixels, platform.screenHeightPixels, platform.lifecycle,
                platform.analytics, platform.tunables},
               seed, SceneLayoutOf(sceneVersion),
               [&platform](Scene& scene, const GameModels& models) {
                   return std::make_unique<AppPresenter>(scene, models, platform);
               }),
          presenter(static_cast<AppPresenter&>(game.Presenter())) {}

    // Must stay above presenter, which is initialised from it and refers to an object it owns.
    GameWorld game;
    AppPresenter& presenter;
};

GameAssembly::GameAssembly(Scene& scene, const Platform& platform, std::uint64_t seed,
                           const std::string& sceneVersion)
    : world_(std::make_unique<World>(scene, platform, seed, sceneVersion)) {}
// Defined here, where World is a complete type; the unique_ptr in the header could not delete it
// there.
GameAssembly::~GameAssembly() = default;

GamePlayDialog& GameAssembly::Screen() {
    return world_->game.Screen();
}
// The presentation is a member of the presenter, so the reference ends with this assembly.
GamePresentation& GameAssembly::Presentation() {
    return world_->presenter.presentation;
}
Constant& GameAssembly::GetConstant() {
    return world_->game.Core().constant;
}
Player& GameAssembly::GetPlayer() {
    return world_->game.Core().player;
}
Blocks& GameAssembly::GetBlocks() {
    return world_->game.Core().blocks;
}
ManagerLocalData& GameAssembly::LocalData() {
    return world_->game.Core().localData;
}

}  // namespace slidefall
