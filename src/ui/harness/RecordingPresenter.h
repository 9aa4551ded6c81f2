/*
 * Hands the game world recording peers wherever it asks its presenter for a real one. The peers
 * live in a struct of their own, and the presenter only refers to them, so the peers and the scene
 * must outlive it. Its one addition to the scene is the node that serves as the dialogs' root.
 * Once the screen is built, the presenter connects it to the reward advertisements.
 */
#pragma once

#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/ManagerAd.h"
#include "ui/GamePlayDialog.h"
#include "ui/GameScene.h"
#include "ui/GameWorld.h"
#include "ui/harness/RecordingPeers.h"
#include "ui/harness/RequestLog.h"

namespace slidefall {

class EffectController;

// Every request of the game screen noted in one log, in order of game time.
struct RecordingPeers {
    explicit RecordingPeers(RequestLog& log)
        : audio(log),
          dialogs(log),
          score(log),
          menu(log),
          achievements(log),
          backdrop(log),
          ads(log),
          notices(log),
          rewardAds(audio) {}

    // Members are built in the order declared here, so audio has to stay above rewardAds, whose
    // constructor receives it.
    RecordingAudio audio;
    RecordingDialogs dialogs;
    RecordingScoreGroup score;
    RecordingMenu menu;
    RecordingAchievements achievements;
    RecordingBackdrop backdrop;
    RecordingAds ads;
    RecordingNotices notices;
    // The game's own ManagerAd rather than a recorder.
    ManagerAd rewardAds;
};

// The recording peers as the game world's presenter; the recording effects stand in for the
// game's own unless the harness shows real effects.
class RecordingPresenter final : public GamePresenter {
public:
    RecordingPresenter(Scene& scene, RecordingPeers& peers, EffectController* effects)
        : peers_(peers), effects_(effects), dialogRoot_(scene.CreateNode("CanvasDialogGroup")) {}

    ManagerAudio& Audio() override { return peers_.audio; }
    ManagerDialog& Dialogs() override { return peers_.dialogs; }
    AdRequests& Ads() override { return peers_.ads; }
    ManagerAd* RewardAds() override { return &peers_.rewardAds; }
    MenuGroup& Menu() override { return peers_.menu; }
    AchievementTips& Achievements() override { return peers_.achievements; }
    BgGroupEff& Backdrop() override { return peers_.backdrop; }
    Notices& Notice() override { return peers_.notices; }
    // Returns the pointer given at construction, which this class neither checks nor owns.
    EffectController* EffectsStandIn() override { return effects_; }
    Node* DialogRoot() override { return &dialogRoot_; }
    // The effect controller passed in is ignored: the score peer already exists and only logs.
    ScoreGroup& BuildScore(EffectController&) override { return peers_.score; }
    void ScreenBuilt(const GameScene& built) override {
        built.screen->AttachRewardAds(peers_.rewardAds, peers_.ads);
    }

private:
    RecordingPeers& peers_;
    EffectController* effects_;
    Node& dialogRoot_;
};

}  // namespace slidefall
