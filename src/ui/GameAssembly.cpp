#include "ui/GameAssembly.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/SceneLayout.h"
#include "services/PrivacyPolicy.h"
#include "ui/GamePresentation.h"
#include "ui/GameScene.h"
#include "ui/GameScreenPeers.h"
#include "ui/GameWorld.h"
#include "ui/ScoreGroupView.h"
#include "ui/effects/MaterPool.h"

namespace slidefall {

namespace {

// The game's layout has no fold-out menu: its settings button opens a dialog, so a move has no
// menu to close.
class LayoutThreeMenu final : public MenuGroup {
public:
    void AutoCloseMenuGroup() override {}
};

// Achievements are off in the game's layout, and tips are ignored while they are off.
class AchievementsOff final : public AchievementTips {
public:
    void AddAchievementTip(const std::string&, std::int32_t) override {}
};

// The night backdrop. There is one backdrop picture, so every level shows it.
class NightBackdrop final : public BgGroupEff {
public:
    explicit NightBackdrop(Image& bg) : bg_(bg) {}
    void UpdateEffByLevel(std::int32_t /*level*/) override { bg_.SetSprite(kSprite); }

    static constexpr const char* kSprite = "Images3/Bg/backdrop";

private:
    Image& bg_;
};

Image& BackdropImage(Scene& scene) {
    Node& bg = scene.CreateNode("bgGroup");
    // Larger than the canvas, so wider and taller windows stay covered.
    bg.SetSize(1440.0f, 2560.0f);
    Image& image = bg.AddComponent<Image>(NightBackdrop::kSprite);
    image.SetRaycastTarget(false);
    return image;
}

// The game's own presentation: music and sound, the dialogs, the score display, the
// advertisements, the backdrop, the menu and the achievement tips.
class AppPresenter final : public GamePresenter {
public:
    AppPresenter(Scene& scene, const GameModels& models, const GameAssembly::Platform& platform)
        : presentation(scene, platform.audio, models, &platform.touchManager, platform.zuvo),
          backdrop(BackdropImage(scene)),
          openPrivacyPolicy_([services = platform.services,
                              policy = PrivacyPolicy(platform.privacyAddress),
                              &log = platform.log] {
              if (services != nullptr) policy.Open(*services, log);
          }) {}

    ManagerAudio& Audio() override { return presentation.Audio(); }
    ManagerDialog& Dialogs() override { return presentation.Dialogs(); }
    AdRequests& Ads() override { return presentation.Ads(); }
    ManagerAd* RewardAds() override { return &presentation.RewardAds(); }
    MenuGroup& Menu() override { return menu; }
    AchievementTips& Achievements() override { return achievements; }
    BgGroupEff& Backdrop() override { return backdrop; }
    Notices& Notice() override { return presentation.Notice(); }
    ScoreGroup& BuildScore(EffectController& effects) override {
        return presentation.BuildScore(effects);
    }
    // The notice line goes over the board and its effects; the dialog templates join the
    // screen's template holder, where the screen looks for them by name.
    void ScreenBuilt(const GameScene& built) override {
        presentation.BuildNotice();
        Node* templates = built.gamePlayNode->GetScene().Root().FindChild("Templates");
        auto* materPool = built.gamePlayNode->GetComponent<MaterPool>();
        if (templates == nullptr || materPool == nullptr) {
            throw std::logic_error("the game scene has no template holder");
        }
        presentation.BuildDialogs(*templates, *materPool);
        presentation.BindScreen(*built.screen);
        presentation.Context().openPrivacyPolicy = std::move(openPrivacyPolicy_);
    }

    GamePresentation presentation;
    NightBackdrop backdrop;
    LayoutThreeMenu menu;
    AchievementsOff achievements;

private:
    std::function<void()> openPrivacyPolicy_;
};

}  // namespace

struct GameAssembly::World {
    World(Scene& scene, const Platform& platform, std::uint64_t seed,
          const std::string& sceneVersion)
        : game(scene,
               {platform.store, platform.clock, platform.log, platform.touchManager,
                platform.screenWidthPixels, platform.screenHeightPixels, platform.lifecycle,
                platform.analytics},
               seed, SceneLayoutOf(sceneVersion),
               [&platform](Scene& scene, const GameModels& models) {
                   return std::make_unique<AppPresenter>(scene, models, platform);
               }),
          presenter(static_cast<AppPresenter&>(game.Presenter())) {}

    GameWorld game;
    AppPresenter& presenter;
};

GameAssembly::GameAssembly(Scene& scene, const Platform& platform, std::uint64_t seed,
                           const std::string& sceneVersion)
    : world_(std::make_unique<World>(scene, platform, seed, sceneVersion)) {}
GameAssembly::~GameAssembly() = default;

GamePlayDialog& GameAssembly::Screen() {
    return world_->game.Screen();
}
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
