/*
 * Checks the dialog manager, which registers template nodes by name and shows a dialog by cloning
 * its template under the root passed to InitData. A name has to be registered before it can be
 * created, and registration is tracked apart from what is shown, so a closed dialog stays known.
 * After a dialog is destroyed, the tests step the frame loop before they count the root's
 * children.
 */
#include "manager/SceneManagerDialog.h"

#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/Scene.h"

namespace slidefall {
namespace {

class SceneManagerDialogTest : public ::testing::Test {
protected:
    SceneManagerDialogTest() {
        // An inactive parent and a scale of 0.5 make the later checks tell something: the clone
        // has to be active and at scale 1 although its template is neither.
        templates.SetActive(false);
        gameOver.SetScale(0.5f);
        dialogs.InitData(&root);
    }

    Scene scene;
    FrameLoop loop{scene};
    Node& root = scene.CreateNode("CanvasDialogGroup");
    Node& templates = scene.CreateNode("Templates");
    Node& gameOver = scene.CreateNode("GameOverDialog", &templates);
    Node& other = scene.CreateNode("Other", &templates);
    SceneManagerDialog dialogs{scene};
};

TEST_F(SceneManagerDialogTest, CreatingTwiceLeavesOnlyTheNewerInstanceUnderTheRoot) {
    dialogs.AddDialog("GameOverDialog", &gameOver);
    ASSERT_TRUE(dialogs.CreateDialog("GameOverDialog"));
    Node* first = dialogs.ShownDialog("GameOverDialog");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "GameOverDialog(Clone)");
    EXPECT_EQ(first->Parent(), &root);
    EXPECT_EQ(first->Scale().x, 1.0f);
    EXPECT_TRUE(first->ActiveInHierarchy());

    ASSERT_TRUE(dialogs.CreateDialog("GameOverDialog"));
    Node* second = dialogs.ShownDialog("GameOverDialog");
    EXPECT_NE(second, first);
    // The old instance is marked destroyed at once; its pointer is read here, before the step, and
    // not afterwards.
    EXPECT_TRUE(first->IsDestroyed());
    loop.Step(1.0 / 60.0);
    EXPECT_EQ(root.ChildCount(), 1u);
    EXPECT_EQ(root.Child(0), second);
}

TEST_F(SceneManagerDialogTest, RegistrationIsNeverReplacedAndNullIsIgnored) {
    dialogs.AddDialog("SettingsDialog", nullptr);
    EXPECT_FALSE(dialogs.IsExistDialogRes("SettingsDialog"));
    dialogs.AddDialog("GameOverDialog", &gameOver);
    dialogs.AddDialog("GameOverDialog", &other);
    ASSERT_TRUE(dialogs.CreateDialog("GameOverDialog"));
    // Had the second registration won, the clone would be named "Other(Clone)".
    EXPECT_EQ(dialogs.ShownDialog("GameOverDialog")->Name(), "GameOverDialog(Clone)");
}

TEST_F(SceneManagerDialogTest, UnknownNamesCreateNothingAndDestroyingWhatIsNotShownIsHarmless) {
    EXPECT_FALSE(dialogs.CreateDialog("B43221Dialog"));
    EXPECT_EQ(root.ChildCount(), 0u);
    dialogs.DestroyDialog("B43221Dialog");
    dialogs.AddDialog("GameOverDialog", &gameOver);
    // Registered and shown are separate questions: the first is already true here, the second only
    // between CreateDialog and DestroyDialog.
    EXPECT_TRUE(dialogs.IsExistDialogRes("GameOverDialog"));
    EXPECT_FALSE(dialogs.IsExistDialog("GameOverDialog"));
    dialogs.CreateDialog("GameOverDialog");
    EXPECT_TRUE(dialogs.IsExistDialog("GameOverDialog"));
    dialogs.DestroyDialog("GameOverDialog");
    EXPECT_FALSE(dialogs.IsExistDialog("GameOverDialog"));
    dialogs.DestroyDialog("GameOverDialog");
    loop.Step(1.0 / 60.0);
    EXPECT_EQ(root.ChildCount(), 0u);
}

}  // namespace
}  // namespace slidefall
