/*
 * Builds and owns the services around the board (sound, dialogs, advertisements) and wires them to
 * the play screen. The constructor makes the services and a context that refers to them, still
 * without its screen callbacks. The score, notice and dialogs are then built by separate calls,
 * and BindScreen fills in the callbacks that let dialogs act on the screen. The dialog templates
 * and the screen thus reach each other only through the shared context.
 */
#include "ui/GamePresentation.h"

#include <stdexcept>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/BackendManagerAudio.h"
#include "manager/ManagerAd.h"
#include "manager/SceneManagerDialog.h"
#include "models/Constant.h"
#include "ui/DialogTemplates.h"
#include "ui/GamePlayDialog.h"
#include "ui/ScoreGroupView.h"
#include "ui/ZuvoAdRequests.h"
#include "ui/effects/EffectController.h"

namespace slidefall {

// The context takes references to the objects behind audio_, dialogs_ and ads_, so these must
// exist before it and stay in place as long as it is used.
GamePresentation::GamePresentation(Scene& scene, AudioBackend& backend, const GameModels& models,
                                   TouchManager* touchManager, ZuvoGlobal& zuvo)
    : scene_(scene),
      models_(models),
      audio_(
          std::make_unique<BackendManagerAudio>(backend, models.localData, models.constant.AFData)),
      dialogs_(std::make_unique<SceneManagerDialog>(scene)),
      ads_(std::make_unique<ZuvoAdRequests>(zuvo)),
      rewardAds_(std::make_unique<ManagerAd>(*audio_)),
      context_{models.constant,
               models.player,
               models.localData,
               *audio_,
               *dialogs_,
               *ads_,
               touchManager,
               {},
               {},
               {},
               {},
               {},
               {}},
      notice_(scene) {
    context_.zuvo = &zuvo;
    audio_->WatchOn(scene.CreateNode("AudioCarrier"));
}

GamePresentation::~GamePresentation() = default;

ManagerAudio& GamePresentation::Audio() {
    return *audio_;
}
ManagerDialog& GamePresentation::Dialogs() {
    return *dialogs_;
}
AdRequests& GamePresentation::Ads() {
    return *ads_;
}

ScoreGroup& GamePresentation::Score() {
    // The score view appears only with BuildScore; asking earlier throws instead of dereferencing
    // null.
    if (score_ == nullptr) throw std::logic_error("the score display is not built yet");
    return *score_;
}

// The new-best callback holds effects by reference, so effects must outlive the score view. score_
// merely points at the view that Build returns.
ScoreGroupView& GamePresentation::BuildScore(EffectController& effects) {
    const ScoreGroupDeps deps{models_.constant,
                              models_.player,
                              models_.blocks,
                              models_.localData,
                              [&effects] { effects.ShowNewBestEff(); },
                              *audio_};
    score_ = &ScoreGroupView::Build(scene_, nullptr, deps);
    // Above the board's top edge, below the top of the canvas.
    score_->GetNode().SetY(static_cast<float>(5 * models_.constant.BlockHeight) + 140.0f);
    return *score_;
}

void GamePresentation::BuildNotice() {
    // Over the board's top row, which a new or restored game seldom reaches.
    notice_.Build(static_cast<float>(5 * models_.constant.BlockHeight) - 70.0f);
}

void GamePresentation::BuildDialogs(Node& templatesHolder, MaterPool& materPool) {
    BuildDialogTemplates(scene_, templatesHolder, materPool, context_);
    dialogs_->InitData(&scene_.CreateNode("CanvasDialogGroup"));
}

// The callbacks keep a plain pointer to the screen, so it must live for as long as they can be
// called. Binding again replaces them all.
void GamePresentation::BindScreen(GamePlayDialog& screen) {
    GamePlayDialog* target = &screen;
    context_.clearBlocksData = [target] { target->ClearBlocksData(); };
    context_.restartGame = [target](bool isRestart) { target->RestartGame(isRestart); };
    context_.showGameOverEff = [target] { target->ShowGameOverEff(); };
    context_.secondChanceResult = [target](const AdResultTable& result) {
        target->SecondChanceResult(result);
    };
    context_.showSettingsDialog = [target] { target->ShowSettingsDialog(); };
    context_.b43221AdClk = [target](std::int32_t startSlideNumber) {
        target->OnB43221AdClk(startSlideNumber);
    };
    // ads_ serves twice: as the context's advertisement requests and as the source of reward
    // videos for rewardAds_.
    screen.AttachRewardAds(*rewardAds_, *ads_);
}

}  // namespace slidefall
