/*
 * Checks the scene graph from outside, by driving a Scene through a FrameLoop and comparing what
 * happened with what should have. Recorder components append their lifecycle calls to one journal,
 * which the fixture owns, so a single vector comparison proves both which calls ran and in what
 * order. Creating, activating or adding a component can already write to the journal; the other
 * calls come from stepping the loop, one sixtieth of a second per step. Tests clear the journal
 * after set-up when they care just about what follows. Placement, opacity, lookup, cloning and
 * clock tests read node or clock state directly instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace slidefall {
namespace {

// Writes every lifecycle call into a shared journal as "<tag>:<call>".
class Recorder : public ComponentOf<Recorder> {
public:
    // Keeps a pointer to the journal, so the vector must outlive the component. A component cloned
    // by Instantiate carries the same pointer and tag, and its calls land in the same journal
    // under the same name.
    Recorder(std::vector<std::string>& journal, std::string tag)
        : journal_(&journal), tag_(std::move(tag)) {}
    // Optional hook, run after "Update" has been noted. A hook that throws therefore still leaves
    // its "Update" entry in the journal.
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) { journal_->push_back(tag_ + ":" + call); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

class SceneTest : public ::testing::Test {
protected:
    void Step() { loop.Step(1.0 / 60.0); }
    std::vector<std::string> journal;  // outlives the scene, whose teardown still reports
    MemoryLogger log;
    Scene scene;
    // Declared after scene because it is built from it; members are destroyed in reverse, so the
    // loop goes before the scene it refers to.
    FrameLoop loop{scene};
};

TEST_F(SceneTest, LifecycleRunsInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    Node& node = scene.CreateNode("a");
    node.AddComponent<Recorder>(journal, "a");
    // Awake and OnEnable have run by the time AddComponent returns, before any frame. Start waits
    // for the first step and is not repeated in the second.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Step();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                                 "a:Update"}));

    journal.clear();
    node.Destroy();
    EXPECT_TRUE(node.IsDestroyed());
    EXPECT_EQ(scene.Root().ChildCount(), 1u);  // still there until the frame ends
    // Lookup already passes over the destroyed node, though it still counts as a child until the
    // step below removes it.
    EXPECT_EQ(scene.Root().FindChild("a"), nullptr);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST_F(SceneTest, InactiveNodesHoldTheirComponentsUntilActivated) {
    Node& parent = scene.CreateNode("parent");
    // Switched off before the child and its component exist, so even Awake is held back, not just
    // the per-frame calls.
    parent.SetActive(false);
    Node& child = scene.CreateNode("child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update"}));
    journal.clear();
    parent.SetActive(false);
    Step();
    parent.SetActive(true);
    // The second activation brings OnEnable alone: Awake is not repeated. The step taken while
    // inactive added no Update, and Start cannot show here because no step follows.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(SceneTest, ACallbackMayDestroyNodesWhileTheFrameIteratesThem) {
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b");
    a.AddComponent<Recorder>(journal, "a").onUpdate = [&](Recorder&) {
        // The node destroys itself inside its own Update, then a sibling the frame has not reached
        // yet. Both must stay valid memory until the frame has finished going through them.
        a.Destroy();
        b.Destroy();
    };
    b.AddComponent<Recorder>(journal, "b");
    journal.clear();
    Step();
    // b has no Start or Update, since it was destroyed before its turn. Both OnDisable calls come
    // before either OnDestroy, in the order the nodes were destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "a:Update", "a:OnDisable",
                                                 "b:OnDisable", "a:OnDestroy", "b:OnDestroy"}));
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST_F(SceneTest, DestroyingAParentAndThenItsChildFreesBothOnce) {
    Node& parent = scene.CreateNode("parent");
    Node& child = scene.CreateNode("child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    // The child is now due for removal twice, by itself and as part of its parent's tree. One
    // OnDisable and one OnDestroy in the journal show it is torn down once.
    child.Destroy();
    parent.Destroy();
    Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnDestroy"}));
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST_F(SceneTest, FindsByNameAndByPathSkippingDestroyedNodes) {
    Node& group = scene.CreateNode("group");
    Node& title = scene.CreateNode("title_score", &group);
    Node& black = scene.CreateNode("scoreBlack", &title);
    Node& hidden = scene.CreateNode("hidden", &group);
    hidden.SetActive(false);

    EXPECT_EQ(group.Find("title_score/scoreBlack"), &black);
    EXPECT_EQ(scene.Find("group/title_score/scoreBlack"), &black);
    // A bare name is found at any depth here: scoreBlack lies two levels below group. A name with
    // slashes is followed step by step from the node or scene root instead.
    EXPECT_EQ(scene.Find("scoreBlack"), &black);
    EXPECT_EQ(group.Find("title_score/missing"), nullptr);
    EXPECT_EQ(group.Find("hidden"), &hidden);  // a child path finds inactive nodes
    EXPECT_EQ(scene.Find("hidden"), nullptr);  // the scene-wide search only active ones

    black.Destroy();
    EXPECT_EQ(group.Find("title_score/scoreBlack"), nullptr);
}

TEST_F(SceneTest, InstantiateCopiesTheTreeAndNamesTheCopyAfterTheTemplate) {
    Node& templates = scene.CreateNode("templates");
    // The inactive parent keeps everything below it asleep, which is why the Recorder added
    // further down writes nothing.
    templates.SetActive(false);
    Node& effect = scene.CreateNode("IceEff", &templates);
    effect.SetPosition(10, 20);
    effect.SetScale(2.0f);
    effect.SetOpacity(0.5f);
    effect.AddComponent<Image>("Images3/Eff/BlockIce/ice_1").SetTint(Color::FromBytes(255, 0, 0));
    Node& text = scene.CreateNode("text", &effect);
    text.AddComponent<Label>("7");
    text.AddComponent<Recorder>(journal, "t");
    EXPECT_TRUE(journal.empty());  // templates stay asleep

    Node& parent = scene.CreateNode("effGroup");
    // The new parent is active, so the copy wakes during this call, without a step.
    Node& copy = scene.Instantiate(effect, &parent);
    EXPECT_EQ(copy.Name(), "IceEff(Clone)");
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(copy.Position(), (Vec2{10, 20}));
    EXPECT_EQ(copy.Scale(), (Vec2{2, 2}));
    EXPECT_FLOAT_EQ(copy.Opacity(), 0.5f);
    ASSERT_NE(copy.GetComponent<Image>(), nullptr);
    // The copy's graphic must be its own Image. A pointer copied over from the template would fail
    // here.
    EXPECT_EQ(copy.GetGraphic(), copy.GetComponent<Image>());
    EXPECT_EQ(copy.GetComponent<Image>()->Sprite(), "Images3/Eff/BlockIce/ice_1");
    Node* copiedText = copy.Find("text");
    ASSERT_NE(copiedText, nullptr);
    EXPECT_EQ(copiedText->GetComponent<Label>()->Text(), "7");
    EXPECT_EQ(journal, (std::vector<std::string>{"t:Awake", "t:OnEnable"}));
    EXPECT_EQ(effect.Find("text")->GetComponent<Label>(),
              text.GetComponent<Label>());  // template untouched
}

TEST_F(SceneTest, SiblingOrderMovesNodesAndReparentingKeepsOrWorldPlacement) {
    Node& parent = scene.CreateNode("p");
    Node& a = scene.CreateNode("a", &parent);
    Node& b = scene.CreateNode("b", &parent);
    Node& c = scene.CreateNode("c", &parent);
    // The order goes from a, b, c to c, a, b. Moving a to the end gives c, b, a, and index 99 is
    // cut down to the last place, giving c, a, b.
    c.SetAsFirstSibling();
    EXPECT_EQ(parent.Child(0), &c);
    EXPECT_EQ(parent.Child(1), &a);
    a.SetAsLastSibling();
    EXPECT_EQ(parent.Child(2), &a);
    EXPECT_EQ(b.SiblingIndex(), 1);
    b.SetSiblingIndex(99);
    EXPECT_EQ(parent.Child(2), &b);

    Node& other = scene.CreateNode("other");
    other.SetPosition(100, 0);
    other.SetRotation(90.0f);
    a.SetPosition(10, 0);
    // With true the world position is kept: a stays at (10, 0) although its new parent sits at
    // (100, 0) and is turned by 90 degrees.
    a.SetParent(&other, true);
    EXPECT_NEAR(a.WorldPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(a.WorldPosition().y, 0.0f, 1e-3f);
    b.SetPosition(10, 0);
    // With false the local position is kept instead. The parent's quarter turn takes (10, 0) to
    // (0, 10), and adding its position gives (100, 10).
    b.SetParent(&other, false);
    EXPECT_NEAR(b.WorldPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(b.WorldPosition().y, 10.0f, 1e-3f);
    // b is a child of other by now, so this would close a loop in the tree.
    EXPECT_THROW(other.SetParent(&b), std::invalid_argument);
}

TEST_F(SceneTest, OpacityMultipliesDownTheTreeAndIsClamped) {
    Node& group = scene.CreateNode("group");
    Node& child = scene.CreateNode("child", &group);
    group.SetOpacity(0.5f);
    // Out of range on purpose: 3 is stored as 1. With 0.5 on both nodes the product below is 0.25.
    child.SetOpacity(3.0f);
    EXPECT_FLOAT_EQ(child.Opacity(), 1.0f);
    child.SetOpacity(0.5f);
    EXPECT_FLOAT_EQ(child.WorldOpacity(), 0.25f);
}

TEST_F(SceneTest, AFailingComponentIsLoggedAndTheFrameGoesOn) {
    scene.SetLogger(log);
    // Created before "good", so it updates first and its exception would stop the other node if
    // the frame let it through.
    scene.CreateNode("bad").AddComponent<Recorder>(journal, "bad").onUpdate = [](Recorder&) {
        throw std::runtime_error("boom");
    };
    scene.CreateNode("good").AddComponent<Recorder>(journal, "good");
    journal.clear();
    Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"bad:Start", "bad:Update", "good:Start", "good:Update"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
}

TEST_F(SceneTest, ClockSeparatesGameTimeFromUnscaledTime) {
    Step();
    // At scale 0 the frame still counts and unscaled time still advances; game time stands still.
    scene.Clock().SetTimeScale(0.0);
    Step();
    scene.Clock().SetTimeScale(2.0);
    Step();
    EXPECT_EQ(scene.Clock().FrameCount(), 3u);
    EXPECT_NEAR(scene.Clock().UnscaledTime(), 3.0 / 60.0, 1e-12);
    EXPECT_NEAR(scene.Clock().Time(), 3.0 / 60.0, 1e-12);  // 1 + 0 + 2 frames' worth
    // The delta is that of the last step alone, which ran at double speed.
    EXPECT_NEAR(scene.Clock().DeltaTime(), 2.0 / 60.0, 1e-12);
}

}  // namespace
}  // namespace slidefall
