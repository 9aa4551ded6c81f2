/*
 * Sets up dialogs without a game screen, so that a test can open one by name, step frames and look
 * at both the node tree and the request log. The constructor builds the templates into an inactive
 * node and gives the registry a root to show dialogs under. What a dialog asks of its surroundings
 * goes through the context, whose callbacks write to the log that the audio and ads recorders
 * share.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/SceneManagerDialog.h"
#include "models/Clock.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/SceneLayout.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"
#include "ui/DialogContext.h"
#include "ui/DialogTemplates.h"
#include "ui/effects/MaterPool.h"
#include "ui/harness/RecordingPeers.h"

namespace slidefall {

// The dialogs on their own: templates from the builder, the real registry, recording audio and
// ads, and the game screen's operations noted in the shared log.
class DialogFixture : public ::testing::Test {
protected:
    // The layout is chosen before the templates are built from the context that refers to it. The
    // template root is switched off first, so the templates themselves are never shown.
    explicit DialogFixture(std::string sceneVersion = "3") {
        constant.Layout = SceneLayoutOf(sceneVersion);
        player.InitData();
        templates.SetActive(false);
        BuildDialogTemplates(scene, templates, materPool, context);
        dialogs.InitData(&dialogRoot);
    }

    // Registers the template under the name before creating the dialog from it, and returns
    // whatever the registry then reports as shown under that name.
    Node* Open(const std::string& name) {
        dialogs.AddDialog(name, materPool.Template(name));
        dialogs.CreateDialog(name);
        return dialogs.ShownDialog(name);
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(1.0 / 60.0);
    }
    // Runs frames until the condition holds; the seconds of game time that took, or -1.
    template <class Condition>
    double SecondsUntil(Condition condition, double limit = 10.0) {
        // The condition is tested after each step, so one that already holds still costs a frame
        // and gives about 1/60, not 0.
        const double start = scene.Clock().Time();
        while (scene.Clock().Time() - start < limit) {
            Steps(1);
            if (condition()) return scene.Clock().Time() - start;
        }
        return -1.0;
    }
    // A wrong path gives a readable text instead of a crash; a node that is found must carry a
    // Label.
    static std::string Text(Node& root, const char* path) {
        Node* node = root.Find(path);
        return node != nullptr ? node->GetComponent<Label>()->Text()
                               : "<missing " + std::string(path) + ">";
    }

    // Order matters here: members are built from top to bottom, and later ones take references to
    // earlier ones, as player does to localData, constant and clock.
    Scene scene;
    FrameLoop loop{scene};
    MemoryKeyValueStore store;
    ManagerLocalData localData{store};
    Constant constant;
    FixedClock clock;
    Player player{localData, constant, clock};
    RequestLog log{[this] { return scene.Clock().Time(); }};
    RecordingAudio audio{log};
    RecordingAds ads{log};
    SceneManagerDialog dialogs{scene};
    Node& dialogRoot = scene.CreateNode("CanvasDialogGroup");
    Node& templates = scene.CreateNode("Templates");
    MaterPool& materPool = templates.AddComponent<MaterPool>();
    DialogContext context{
        constant,
        player,
        localData,
        audio,
        dialogs,
        ads,
        nullptr,
        [this] {
            // Unlike the other callbacks, this one also changes state: it hands the current score
            // over as the best score.
            log.Add("ClearBlocksData");
            player.SetBestScore(player.GetCurScore());
        },
        [this](bool isRestart) { log.Add("RestartGame", {isRestart}); },
        [this] { log.Add("ShowGameOverEff"); },
        [this](const AdResultTable& result) {
            // A result without a "success" entry is logged as false; the count check comes first
            // because at() throws on a missing key.
            log.Add("SecondChanceResult", {result.count("success") != 0 && result.at("success")});
        },
        [this] { log.Add("ShowSettingsDialog"); },
        {},
    };
};

}  // namespace slidefall
