/*
 * Tests the pool that lends out copies of a template and takes them back for reuse. The tests work
 * on the "cakes" pool of the PoolManager singleton, or on a UnitGroup built directly, and check
 * identity, counts and anchors. A taken scene object sits under the work anchor until Restore
 * moves it to the idle anchor, from where a later take with the same template hands it out again.
 * Components and plain structs can be pooled too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "framework/core/pool/IPoolRestorable.h"
#include "framework/core/pool/Pool.h"
#include "framework/core/pool/PoolManager.h"
#include "tests/support/EngineFixture.h"

using Modules::General::Pool::IPoolRestorable;
using Modules::General::Pool::Pool;
using Modules::General::Pool::PoolManager;

namespace PoolTests {

// Counts its Restore calls, so a test can tell whether a component was reset and how often.
class Sprinkle : public Engine::Component, public IPoolRestorable {
public:
    void Restore() override { ++restored; }
    int restored = 0;
};

// No template here carries it, so asking for it makes a take fail.
class Glaze : public Engine::Component {};

struct Recipe {
    int servings = 4;
};

}  // namespace PoolTests

using PoolTests::Recipe;
using PoolTests::Sprinkle;

class PoolTest : public Testing::EngineFixture {
protected:
    // The template has a Sprinkle on its root and another on its child, so a test can tell a
    // restore of the unit's own components from one that goes down the hierarchy.
    void SetUp() override {
        EngineFixture::SetUp();
        templateObject = Engine::GameObject::Create("Crumb");
        templateObject->AddComponent<Sprinkle>();
        Engine::GameObject::Create("Topping", templateObject->transform())->AddComponent<Sprinkle>();
    }

    // Asks the manager anew on each call. MakePool gives back the existing pool when there is one,
    // which is why counts carry over between calls, and makes a new one after the pool was cleared
    // away.
    Pool& pool() { return PoolManager::Instance().MakePool("cakes"); }
    static bool UnderAnchor(Engine::GameObject* go, Engine::Transform* anchor) {
        return go->transform()->parent() == anchor;
    }
    static Sprinkle* ChildSprinkle(Engine::GameObject* go) {
        return go->transform()->GetChild(0)->gameObject()->GetComponent<Sprinkle>();
    }

    Engine::GameObject* templateObject = nullptr;
};

TEST_F(PoolTest, IdleUnitsComeBackOldestFirstAndRestoreOnlyTheirOwnComponents) {
    PoolManager& manager = PoolManager::Instance();
    Engine::GameObject* a = pool().TakeSceneObject(templateObject);
    Engine::GameObject* b = pool().TakeSceneObject(templateObject);
    Engine::GameObject* c = pool().TakeSceneObject(templateObject);
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool().CreatedCount(), 3);
    EXPECT_TRUE(UnderAnchor(a, manager.WorkAnchor()));
    EXPECT_TRUE(a->activeInHierarchy());

    // b goes back before a, so the takes further down must give b first: idle units are reused as
    // a queue.
    EXPECT_TRUE(pool().Restore(b));
    EXPECT_TRUE(pool().Restore(a));
    EXPECT_TRUE(UnderAnchor(b, manager.IdleAnchor()));
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_EQ(b->GetComponent<Sprinkle>()->restored, 1);
    // The child's counter stays at 0 because restoring reaches the components on the unit's root
    // object only.
    EXPECT_EQ(ChildSprinkle(b)->restored, 0);

    // Restoring an idle unit again changes nothing.
    EXPECT_TRUE(pool().Restore(b));
    EXPECT_EQ(b->GetComponent<Sprinkle>()->restored, 1);
    EXPECT_EQ(pool().FindGroup(templateObject)->IdleCount(), 2);

    EXPECT_EQ(pool().TakeSceneObject(templateObject), b);
    EXPECT_EQ(pool().TakeSceneObject(templateObject), a);
    EXPECT_TRUE(b->activeInHierarchy());
    // Both takes were served by idle units, so the created count is still 3.
    EXPECT_EQ(pool().CreatedCount(), 3);
}

// Pointers that the pool did not hand out, null included, answer false and do not throw.
TEST_F(PoolTest, UnknownObjectsAreNotTakenBack) {
    Engine::GameObject* stranger = Engine::GameObject::Create("Stranger");
    Recipe recipe;
    EXPECT_FALSE(pool().Restore(stranger));
    EXPECT_FALSE(pool().Restore(&recipe));
    EXPECT_FALSE(pool().Restore(static_cast<Engine::GameObject*>(nullptr)));
}

TEST_F(PoolTest, ClearingKeepsWorkingUnitsUnlessAsked) {
    struct Case {
        const char* name;
        bool clearWorkList;
        // Expected result of Clear, which is false while a working unit is left behind.
        bool answer;
        int createdAfter;
        bool poolKept;
    };
    const Case cases[] = {
        {"idle only", false, false, 1, true},
        {"everything", true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* working = pool().TakeSceneObject(templateObject);
        Engine::GameObject* idle1 = pool().TakeSceneObject(templateObject);
        Engine::GameObject* idle2 = pool().TakeSceneObject(templateObject);
        pool().Restore(idle1);
        pool().Restore(idle2);
        // Three units were taken and two given back. Clearing only the idle ones leaves 1 created
        // and keeps the group; clearing everything leaves 0 and removes the group.
        EXPECT_EQ(pool().Clear(c.clearWorkList), c.answer);
        EXPECT_EQ(pool().CreatedCount(), c.createdAfter);
        // Cleared units read as dead at once, with no frame stepped in between.
        EXPECT_FALSE(idle1->IsAlive());
        EXPECT_EQ(working->IsAlive(), !c.clearWorkList);
        EXPECT_EQ(pool().FindGroup(templateObject) != nullptr, c.poolKept);

        // The manager follows the same rule: the pool stays while one unit is working and goes
        // when the work list is cleared as well.
        PoolManager::Instance().ClearPool("cakes", c.clearWorkList);
        EXPECT_EQ(PoolManager::Instance().GetPool("cakes") != nullptr, c.poolKept);
        // Removes what the first case left, so that the next one starts without a pool.
        PoolManager::Instance().ClearPool("cakes", true);
        EXPECT_EQ(PoolManager::Instance().GetPool("cakes"), nullptr);
    }
}

TEST_F(PoolTest, ClearingAGroupWithOneWorkingUnitLeavesOneCreated) {
    pool().TakeSceneObject(templateObject);
    Engine::GameObject* idle1 = pool().TakeSceneObject(templateObject);
    Engine::GameObject* idle2 = pool().TakeSceneObject(templateObject);
    pool().Restore(idle1);
    pool().Restore(idle2);
    // The working unit keeps the group alive, and 3 created less 2 idle leaves 1.
    PoolManager::Instance().ClearPoolGroup("cakes", templateObject, false);
    EXPECT_EQ(pool().CreatedCount(), 1);
    ASSERT_NE(pool().FindGroup(templateObject), nullptr);
    EXPECT_EQ(pool().FindGroup(templateObject)->WorkCount(), 1);
}

TEST_F(PoolTest, ComponentTakesAnswerTheCopysComponent) {
    auto* sprinkle = templateObject->GetComponent<Sprinkle>();
    // The template's component is the key, and the answer is the matching component on the copied
    // object.
    Sprinkle* taken = pool().TakeObject(sprinkle);
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken, sprinkle);
    EXPECT_EQ(taken->gameObject()->name(), "Crumb(Clone)");
    EXPECT_TRUE(pool().Restore(taken));
    // The copy was given back through its component and not its object, and the next take still
    // finds it.
    EXPECT_EQ(pool().TakeObject(sprinkle), taken);
}

TEST_F(PoolTest, TemplateWithoutTheAskedComponentMakesNothing) {
    using Modules::General::Pool::KindOf;
    // A group built directly lets the test ask for a type that the template lacks, whereas
    // TakeObject is given a key of the asked type.
    Modules::General::Pool::UnitGroup group(pool());
    group.SetTemplate(templateObject);
    const std::size_t objectsBefore = Engine::Object::FindObjectsOfType<Engine::GameObject>(true).size();
    EXPECT_EQ(group.TakeUnit(KindOf<PoolTests::Glaze>()), nullptr);
    EXPECT_EQ(group.WorkCount(), 0);
    EXPECT_EQ(pool().CreatedCount(), 0);
    // A frame is stepped before counting, so that a copy marked for destruction during the take is
    // gone.
    StepFrames(1);
    // The copy that lacked it is not left behind.
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Engine::GameObject>(true).size(), objectsBefore);
    EXPECT_EQ(pool().TakeSceneObject(nullptr), nullptr);
}

TEST_F(PoolTest, TakeOfAnotherTypeThanTheIdleUnitsIsRefusedWithoutChange) {
    auto* sprinkle = templateObject->GetComponent<Sprinkle>();
    // Asked as any component, a copy answers its first one: the Transform.
    Engine::Component* first = pool().TakeObject(static_cast<Engine::Component*>(sprinkle));
    ASSERT_NE(dynamic_cast<Engine::Transform*>(first), nullptr);
    pool().Restore(first);

    // The idle unit was made as a Transform, which is no Sprinkle, so the take is refused with a
    // logged error. The unit stays where it was, 1 idle and 0 working, and a take as plain
    // Component still gets it.
    EXPECT_EQ(pool().TakeObject(sprinkle), nullptr);
    EXPECT_TRUE(log().ContainsError("refused"));
    Modules::General::Pool::UnitGroup* group = pool().FindGroup(sprinkle);
    EXPECT_EQ(group->IdleCount(), 1);
    EXPECT_EQ(group->WorkCount(), 0);
    EXPECT_EQ(pool().TakeObject(static_cast<Engine::Component*>(sprinkle)), first);
}

TEST_F(PoolTest, PlainObjectsAreMadeByTheirDefaultConstructor) {
    Recipe key;
    Recipe* made = pool().TakeObject(&key);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, &key);
    EXPECT_EQ(made->servings, 4);
    made->servings = 9;
    EXPECT_TRUE(pool().Restore(made));
    EXPECT_EQ(pool().TakeObject(&key), made);
    // Restoring does not reset a plain object: the 9 set before it went back is still there on the
    // next take.
    EXPECT_EQ(made->servings, 9);
    EXPECT_EQ(pool().CreatedCount(), 1);
}

TEST_F(PoolTest, TemplateIsSetOnce) {
    Modules::General::Pool::UnitGroup group(pool());
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    group.SetTemplate(templateObject->GetComponent<Sprinkle>());
    // A component given as the template stands for its game object.
    EXPECT_EQ(group.Template(), templateObject);
    group.SetTemplate(other);
    EXPECT_TRUE(log().ContainsError("You can't reset the template!"));
    EXPECT_EQ(group.Template(), templateObject);
}

TEST_F(PoolTest, RestoringComponentsFollowsTheGroupSetting) {
    Engine::GameObject* a = pool().TakeSceneObject(templateObject);
    // The group already exists from the take above, and the new default still has to reach it, as
    // the unchanged counter shows.
    pool().SetRestoreComponentsByDefault(false, true);
    pool().Restore(a);
    EXPECT_EQ(a->GetComponent<Sprinkle>()->restored, 0);

    pool().SetRestoreComponentsForObject(templateObject, true);
    // Takes the idle unit out again first. Restoring it while idle would change nothing, and the
    // counter would stay at 0.
    pool().TakeSceneObject(templateObject);
    pool().Restore(a);
    EXPECT_EQ(a->GetComponent<Sprinkle>()->restored, 1);
}

TEST_F(PoolTest, UnitsOutliveSceneLoadsAndDeadOnesAreDropped) {
    // The template has to survive the scene change too, because it is the key for the takes that
    // follow.
    Engine::Object::DontDestroyOnLoad(templateObject);
    Engine::SceneManager::RegisterScene("Kitchen", [](Engine::Scene) {});
    // Refs can be tested for life after the scene load, where a raw pointer might dangle.
    Engine::Ref<Engine::GameObject> lent = pool().TakeSceneObject(templateObject);
    Engine::Ref<Engine::GameObject> returned = pool().TakeSceneObject(templateObject);
    pool().Restore(returned.Get());

    Engine::SceneManager::LoadScene("Kitchen");
    StepFrames(1);
    ASSERT_TRUE(lent);
    ASSERT_TRUE(returned);
    EXPECT_EQ(pool().TakeSceneObject(templateObject), returned.Get());
    // The roles are now swapped: returned is working and lent is the idle one, so the destroy
    // below hits an idle unit.
    EXPECT_TRUE(pool().Restore(lent.Get()));

    // An idle object destroyed by someone else is dropped, and a new copy is made.
    Engine::Object::Destroy(lent);
    Engine::GameObject* fresh = pool().TakeSceneObject(templateObject);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    // The dead unit leaves the count and the fresh one joins it: 2 - 1 + 1 = 2.
    EXPECT_EQ(pool().CreatedCount(), 2);
}

TEST_F(PoolTest, EngineResetForgetsPoolsAndRebuildsTheAnchors) {
    pool().TakeSceneObject(templateObject);
    Engine::Transform* before = PoolManager::Instance().WorkAnchor();
    ASSERT_NE(before, nullptr);
    Engine::Player::Reset();
    // GetPool only looks, whereas pool() would make a new pool and hide that the old one is gone.
    EXPECT_EQ(PoolManager::Instance().GetPool("cakes"), nullptr);
    Engine::Transform* after = PoolManager::Instance().WorkAnchor();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->IsAlive());
    // The idle anchor itself is switched off, which keeps units parked under it inactive in the
    // hierarchy.
    EXPECT_FALSE(PoolManager::Instance().IdleAnchor()->gameObject()->activeSelf());
}
