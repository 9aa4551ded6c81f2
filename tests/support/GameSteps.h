#pragma once

// Frame stepping and the second-chance offer for tests that drive a whole game on a frame loop.

#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "manager/SceneManagerDialog.h"
#include "models/Player.h"
#include "ui/GameAssembly.h"
#include "ui/GamePresentation.h"
#include "ui/SecondChanceDialog.h"
#include "ui/effects/MaterPool.h"

namespace slidefall::test {

inline void StepFrames(FrameLoop& loop, int frames) {
    for (int i = 0; i < frames; ++i) loop.Step(1.0 / 60.0);
}

// Steps frame by frame until condition holds; false when it still does not after seconds.
template <class Condition>
bool StepFramesUntil(FrameLoop& loop, Condition condition, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        StepFrames(loop, 1);
        if (condition()) return true;
    }
    return false;
}

inline SceneManagerDialog& DialogsOf(GameAssembly& game) {
    return static_cast<SceneManagerDialog&>(game.Presentation().Dialogs());
}

// The second-chance offer opened over a game at rest, as an overflow opens it.
inline void OpenSecondChanceOffer(FrameLoop& loop, Scene& scene, GameAssembly& game) {
    ASSERT_TRUE(StepFramesUntil(
        loop, [&] { return game.GetPlayer().UserCanMove; }, 20.0));
    auto* materPool = scene.Find("GamePlayDialog")->GetComponent<MaterPool>();
    SceneManagerDialog& dialogs = DialogsOf(game);
    dialogs.AddDialog(SecondChanceDialog::kName, materPool->Template(SecondChanceDialog::kName));
    ASSERT_TRUE(dialogs.CreateDialog(SecondChanceDialog::kName));
    StepFrames(loop, 1);
}

}  // namespace slidefall::test
