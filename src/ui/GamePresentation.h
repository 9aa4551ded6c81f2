#pragma once

#include <memory>

#include "ui/DialogContext.h"
#include "ui/GameModels.h"
#include "ui/NoticeLine.h"

namespace slidefall {

class AdRequests;
class AudioBackend;
class BackendManagerAudio;
class EffectController;
class GamePlayDialog;
class ManagerAd;
class ManagerAudio;
class ManagerDialog;
class MaterPool;
class Node;
class Scene;
class SceneManagerDialog;
class ScoreGroup;
class ScoreGroupView;
class TouchManager;
class ZuvoAdRequests;
class ZuvoGlobal;

// The game screen's presentation peers in one place: music and sound on the audio backend, the
// dialog registry with its templates, the score display and the advertisement requests. The app
// makes it before the game scene (scene set-up then initialises its audio and dialog root), builds
// its parts into the scene and binds it to the screen:
//
//   GamePresentation presentation(scene, host.Audio(), models, &touch.Manager(), zuvo);
//   ... build the board, the effects ...
//   presentation.BuildScore(effects);
//   ... the board ...
//   presentation.BuildNotice();
//   presentation.BuildDialogs(*templatesHolder, *materPool);
//   ... attach the screen with presentation.Audio(), Dialogs(), Score(), Ads(), Notice() as its
//   peers ... presentation.BindScreen(screen);
class GamePresentation {
public:
    GamePresentation(Scene& scene, AudioBackend& backend, const GameModels& models,
                     TouchManager* touchManager, ZuvoGlobal& zuvo);
    ~GamePresentation();
    GamePresentation(const GamePresentation&) = delete;
    GamePresentation& operator=(const GamePresentation&) = delete;

    ManagerAudio& Audio();
    ManagerDialog& Dialogs();
    // The registry on the scene graph, which knows which dialog is drawn on top.
    SceneManagerDialog& DialogRegistry() { return *dialogs_; }
    AdRequests& Ads();
    // The props' reward facade.
    ManagerAd& RewardAds() { return *rewardAds_; }
    // Valid once BuildScore has run.
    ScoreGroup& Score();
    DialogContext& Context() { return context_; }
    NoticeLine& Notice() { return notice_; }

    // The score display at the top of the canvas, above the board.
    ScoreGroupView& BuildScore(EffectController& effects);
    // The notice line over the board's top row; build it after the board and its effects so
    // that it draws over them.
    void BuildNotice();
    // The dialog templates into the template holder; the dialog root is made here, so dialogs
    // draw over everything built before.
    void BuildDialogs(Node& templatesHolder, MaterPool& materPool);
    // From now on the dialogs call this game screen.
    void BindScreen(GamePlayDialog& screen);

private:
    Scene& scene_;
    GameModels models_;
    std::unique_ptr<BackendManagerAudio> audio_;
    std::unique_ptr<SceneManagerDialog> dialogs_;
    std::unique_ptr<ZuvoAdRequests> ads_;
    std::unique_ptr<ManagerAd> rewardAds_;
    ScoreGroupView* score_ = nullptr;
    DialogContext context_;
    NoticeLine notice_;
};

}  // namespace slidefall
