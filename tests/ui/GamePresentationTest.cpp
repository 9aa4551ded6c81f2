/*
 * Builds the presentation over real models, an in-memory store and a silent audio backend, then
 * plays one second-chance offer through it. Audio comes first, then the score and the dialogs, and
 * the callback is set before the dialog opens. The click on the dialog's button has to come back
 * through that callback and also close the dialog.
 */
#include "ui/GamePresentation.h"

#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/NullAudioBackend.h"
#include "engine/Scene.h"
#include "manager/ManagerAudio.h"
#include "manager/SceneManagerDialog.h"
#include "models/Blocks.h"
#include "models/Clock.h"
#include "models/Constant.h"
#include "models/Player.h"
#include "models/Tools.h"
#include "services/ZuvoGlobal.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"
#include "ui/DialogButton.h"
#include "ui/ScoreGroup.h"
#include "ui/SecondChanceDialog.h"
#include "ui/effects/MaterPool.h"
#include "ui/harness/RecordingEffectController.h"

namespace slidefall {
namespace {

TEST(GamePresentationTest, BuiltPartsWorkTogetherThroughTheRegistryAndTheBoundScreen) {
    Scene scene;
    FrameLoop loop{scene};
    NullAudioBackend backend;
    MemoryKeyValueStore store;
    ManagerLocalData localData{store};
    Constant constant;
    FixedClock clock;
    Tools tools{1, clock};
    Blocks blocks{constant, tools};
    Player player{localData, constant, clock};
    blocks.InitData();
    player.InitData();
    ZuvoGlobal zuvo;
    // Reads the clock at each request, so entries carry the scene time of that moment.
    RequestLog log{[&] { return scene.Clock().Time(); }};
    // The scheduler drops what it is given, so no delayed effect callback runs in this test.
    RecordingEffectController effects{log, [](double, std::function<void()>) {}};

    GamePresentation presentation(scene, backend, {constant, tools, blocks, player, localData},
                                  nullptr, zuvo);
    presentation.Audio().InitData();  // as scene set-up does
    // A relaunched store keeps only what was flushed, so this also proves the default was written
    // out.
    EXPECT_EQ(store.Relaunched().GetString("MUSIC_ON_OFF"), "on");
    presentation.BuildScore(effects);
    Node& holder = scene.CreateNode("Templates");
    holder.SetActive(false);
    MaterPool& materPool = holder.AddComponent<MaterPool>();
    presentation.BuildDialogs(holder, materPool);
    // A count rather than a flag, so a reward reported twice would show as 2.
    int granted = 0;
    presentation.Context().secondChanceResult = [&](const AdResultTable& result) {
        granted += result.at("success") ? 1 : 0;
    };

    player.SetCurScore(250);
    presentation.Score().UpdateScoreUi(false);
    loop.Step(1.0 / 60.0);

    ManagerDialog& dialogs = presentation.Dialogs();
    dialogs.AddDialog(SecondChanceDialog::kName, materPool.Template(SecondChanceDialog::kName));
    ASSERT_TRUE(dialogs.CreateDialog(SecondChanceDialog::kName));
    loop.Step(1.0 / 60.0);
    Node* shown = static_cast<SceneManagerDialog&>(dialogs).ShownDialog(SecondChanceDialog::kName);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Parent()->Name(), "CanvasDialogGroup");
    // The last of n children has index n - 1, for example 4 of 5.
    EXPECT_EQ(shown->Parent()->SiblingIndex() + 1, static_cast<int>(scene.Root().ChildCount()))
        << "dialogs draw over everything built before";
    // No frame is stepped after the click, so the grant and the closing must both happen inside
    // it.
    shown->Find("content/btnPlayOn")->GetComponent<DialogButton>()->Click();
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(dialogs.IsExistDialog(SecondChanceDialog::kName));
}

}  // namespace
}  // namespace slidefall
