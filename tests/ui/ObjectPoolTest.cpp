/*
 * Checks the pool that lends out copies of a template node, and the holder that finds templates by
 * name. CreateObject gives the pool its template and first stock; Get takes the copy that has been
 * idle longest or makes one, Put adds a copy to the end of the queue, and Reserve raises the
 * number made to a given total. Without a template, Get throws while Reserve does nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Scene.h"
#include "ui/effects/MaterPool.h"
#include "ui/effects/ObjectPool.h"

namespace slidefall {
namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        // The template sits under an inactive parent, so a copy is active in the scene only if the
        // pool moves it elsewhere.
        templates.SetActive(false);
        // An unusual position, to show that copies take over the template's own.
        effect.SetPosition(5, 6);
    }
    Scene scene;
    Node& templates = scene.CreateNode("templates");
    Node& effect = scene.CreateNode("IceEff", &templates);
    Node& group = scene.CreateNode("effGroup");
    ObjectPool pool{scene};
};

TEST_F(ObjectPoolTest, HandsOutIdleInstancesFirstInFirstOut) {
    EXPECT_FALSE(pool.HaveObjectBase());
    pool.CreateObject(effect, 3);
    EXPECT_TRUE(pool.HaveObjectBase());
    ASSERT_EQ(pool.IdleCount(), 3u);
    Node& first = pool.Get();
    Node& second = pool.Get();
    EXPECT_EQ(first.Name(), "IceEff(Clone)");
    EXPECT_EQ(first.Parent(), &scene.Root());
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_EQ(first.Position(), (Vec2{5, 6}));

    // Moved away as an effect would be, so that Put has to bring it back to the root.
    first.SetParent(&group);
    // The second copy goes back before the first, so the queue is now the untouched third, then
    // second, then first.
    pool.Put(second);
    pool.Put(first);
    EXPECT_EQ(first.Parent(), &scene.Root());
    EXPECT_FALSE(first.ActiveSelf());
    Node& third = pool.Get();  // made at creation and never handed out: oldest idle
    EXPECT_NE(&third, &first);
    EXPECT_NE(&third, &second);
    EXPECT_EQ(&pool.Get(), &second);
    EXPECT_EQ(&pool.Get(), &first);
}

TEST_F(ObjectPoolTest, AnEmptyPoolMakesNewInstancesThatJoinItAndItNeverShrinks) {
    pool.CreateObject(effect, 0);
    Node& made = pool.Get();
    EXPECT_TRUE(made.ActiveInHierarchy());
    EXPECT_EQ(pool.IdleCount(), 0u);
    pool.Put(made);
    pool.Put(made);  // no check against a double put
    EXPECT_EQ(pool.IdleCount(), 2u);
    EXPECT_EQ(&pool.Get(), &made);
}

TEST_F(ObjectPoolTest, ReserveMakesIdleInstancesUntilThePoolHasMadeThatMany) {
    pool.Reserve(4);  // no template yet: nothing to make
    EXPECT_EQ(pool.MadeCount(), 0u);
    pool.CreateObject(effect, 2);
    Node& out = pool.Get();
    // Two are made already, so three more are added: one idle plus three gives four.
    pool.Reserve(5);
    EXPECT_EQ(pool.MadeCount(), 5u);
    EXPECT_EQ(pool.IdleCount(), 4u) << "the one handed out counts as made";
    // A total below what has been made changes nothing.
    pool.Reserve(3);
    EXPECT_EQ(pool.MadeCount(), 5u);
    for (int i = 0; i < 4; ++i) {
        Node& idle = pool.Get();
        EXPECT_NE(&idle, &out);
        EXPECT_TRUE(idle.ActiveInHierarchy());
    }
    pool.Get();  // dry: a sixth is made
    EXPECT_EQ(pool.MadeCount(), 6u);
}

TEST_F(ObjectPoolTest, APoolWithoutTemplateRefusesToMakeOne) {
    EXPECT_THROW(pool.Get(), std::logic_error);
}

TEST(MaterPoolTest, FindsTemplatesByTheirFieldName) {
    Scene scene;
    Node& dialog = scene.CreateNode("GameOverDialog");
    Node& freeze = scene.CreateNode("ToIceEff_2");
    MaterPool& holder = scene.CreateNode("MaterPool").AddComponent<MaterPool>();
    holder.GameOverDialog = &dialog;
    holder.ToIceEff_2 = &freeze;
    EXPECT_EQ(holder.Template("GameOverDialog"), &dialog);
    EXPECT_EQ(holder.Template("SettingsDialog"), nullptr);
    EXPECT_EQ(holder.Template("Instace"), nullptr);
    // The argument is one above the number in the field's name: 3 finds ToIceEff_2.
    EXPECT_EQ(holder.ToIceEff(3), &freeze);
    EXPECT_EQ(holder.ToIceEff(5), nullptr);
}

}  // namespace
}  // namespace slidefall
