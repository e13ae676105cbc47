/*
 * Tests the obsolete stack-based pool in three layers: an ObjectPool component that pushes and
 * pops copies of its template, the PoolManager singleton that finds or makes a pool for a
 * template, and the ObjectPoolHelper calls on top. A pooled copy carries a PoolableObjectInfo that
 * points back to its pool and tells whether it is inside. Listeners on the template write their
 * callbacks to one journal, which shows who was called and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/pool/obsolete/IPoolCallback.h"
#include "framework/core/pool/obsolete/ObjectPool.h"
#include "framework/core/pool/obsolete/ObjectPoolHelper.h"
#include "framework/core/pool/obsolete/PoolManager.h"
#include "framework/core/pool/obsolete/PoolableObjectInfo.h"
#include "framework/core/singletons/EngineSingleton.h"
#include "runtime/Exceptions.h"
#include "tests/support/EngineFixture.h"

using Modules::General::EngineSingleton;
using Modules::General::Obsolete::IPoolCallback;
using Modules::General::Obsolete::ObjectPool;
using Modules::General::Obsolete::ObjectPoolHelper;
using Modules::General::Obsolete::PoolableObjectInfo;
using Modules::General::Obsolete::PoolManager;

namespace ObjectPoolTests {

// Writes "<name>.<callback>" into a shared journal.
class Listener : public Engine::Component, public IPoolCallback {
public:
    void OnCreateFromPool() override { Note("create"); }
    void OnReturnToPool() override { Note("return"); }
    void OnPop() override { Note("pop"); }
    void OnPush() override { Note("push"); }

    // Copies of the template carry the same pointer and label, so their notes land in the
    // fixture's list under the template's names.
    std::vector<std::string>* journal = nullptr;
    std::string label;

private:
    void Note(const char* what) {
        // A listener with no journal stays silent.
        if (journal) journal->push_back(label + "." + what);
    }
};

}  // namespace ObjectPoolTests

using ObjectPoolTests::Listener;

class ObjectPoolTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The manager is a singleton and would keep the pools of an earlier test, so it is reset
        // before the template is made and again after the engine is torn down.
        EngineSingleton<PoolManager>::ResetState();
        templateObject = Engine::GameObject::Create("Cherry");
        AddListener(templateObject, "root");
        Engine::GameObject* stem = Engine::GameObject::Create("Stem", templateObject->transform());
        AddListener(stem, "child");
        Engine::GameObject* leaf = Engine::GameObject::Create("Leaf", templateObject->transform());
        AddListener(leaf, "inactive");
        // With the leaf switched off, its listener shows that the callbacks pass over inactive
        // children: "inactive" must not turn up in the journals compared below.
        leaf->SetActive(false);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        EngineSingleton<PoolManager>::ResetState();
    }

    void AddListener(Engine::GameObject* go, const char* label) {
        auto* listener = go->AddComponent<Listener>();
        listener->journal = &journal;
        listener->label = label;
    }
    // The fields are set before a frame runs, so they are in place when the pool starts. A test
    // can still set preInstantiateCount in that gap.
    ObjectPool* MakePool(bool autoExtend) {
        auto* pool = Engine::GameObject::Create("Pool")->AddComponent<ObjectPool>();
        pool->templateObject = templateObject;
        pool->autoExtend = autoExtend;
        return pool;
    }

    Engine::GameObject* templateObject = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ObjectPoolTest, HandsOutTheCopyReturnedLastWithCallbacksInOrder) {
    ObjectPool* pool = MakePool(true);
    Engine::GameObject* a = pool->Pop();
    Engine::GameObject* b = pool->Pop();
    ASSERT_TRUE(a && b);
    // The copy bears the template's bare name, without a "(Clone)" ending.
    EXPECT_EQ(a->name(), "Cherry");
    EXPECT_EQ(a->GetComponent<PoolableObjectInfo>()->poolReference.Get(), pool);

    journal.clear();
    pool->Push(a);
    // The return callback reaches the root and its active child, and only then does the root alone
    // get push.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.return", "child.return", "root.push"}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(a->GetComponent<PoolableObjectInfo>()->inPool);
    // Besides being switched off, a pushed copy is moved to z = -1000.
    EXPECT_EQ(a->transform()->position(), Engine::Vector3(0.0f, 0.0f, -1000.0f));
    pool->Push(b);
    EXPECT_EQ(pool->currentCount, 2);

    journal.clear();
    std::vector<std::string> order;
    Engine::GameObject* again = pool->Pop(System::Action<Engine::GameObject*>([&](Engine::GameObject* go) {
        order.push_back("pre:" + std::string(go->activeSelf() ? "active" : "inactive"));
    }));
    // b was pushed after a, so it comes out first. The pre-action sees it already active, and the
    // create callbacks run on a reused copy too, before pop.
    EXPECT_EQ(again, b);
    EXPECT_EQ(order, (std::vector<std::string>{"pre:active"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"root.create", "child.create", "root.pop"}));
    EXPECT_FALSE(b->GetComponent<PoolableObjectInfo>()->inPool);
    EXPECT_EQ(pool->Pop(), a);
    // Two copies went in and two came out, so the count is back to 0.
    EXPECT_EQ(pool->currentCount, 0);
}

TEST_F(ObjectPoolTest, EmptyPoolExtendsOnlyWhenAllowed) {
    ObjectPool* fixed = MakePool(false);
    // With nothing idle and no leave to grow, Pop answers null and does not throw.
    EXPECT_EQ(fixed->Pop(), nullptr);
    ObjectPool* growing = MakePool(true);
    Engine::GameObject* first = growing->Pop();
    Engine::GameObject* second = growing->Pop();
    EXPECT_TRUE(first && second && first != second);
}

TEST_F(ObjectPoolTest, StartParksPreMadeCopiesUnderThePool) {
    ObjectPool* pool = MakePool(false);
    // Set before the first frame, because the copies are made when the pool starts.
    pool->preInstantiateCount = 2;
    StepFrames(1);
    // No parent was set, so the pool uses its own transform.
    EXPECT_EQ(pool->Parent.Get(), pool->transform());
    ASSERT_EQ(pool->GetStackLength(), 2);
    Engine::GameObject* parked = pool->stack.back().Get();
    EXPECT_EQ(parked->transform()->parent(), pool->transform());
    EXPECT_FALSE(parked->activeSelf());
}

TEST_F(ObjectPoolTest, CopiesDestroyedWhileIdleAreSkipped) {
    ObjectPool* pool = MakePool(false);
    // A live copy goes in first and the doomed one on top of it, so Pop has to step over the dead
    // copy to reach the live one.
    pool->Push(pool->CreateNewObject());
    Engine::GameObject* doomed = pool->CreateNewObject();
    pool->Push(doomed);
    Engine::Object::Destroy(doomed);
    Engine::GameObject* taken = pool->Pop();
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->IsAlive());
    // The dead copy was dropped and the pool may not grow, so nothing is left to give.
    EXPECT_EQ(pool->Pop(), nullptr);
}

TEST_F(ObjectPoolTest, PoolWithoutTemplateThrowsNamingItsObject) {
    auto* pool = Engine::GameObject::Create("Empty shelf")->AddComponent<ObjectPool>();
    // Growing is allowed so that Pop has to make a copy and runs into the missing template. A pool
    // that may not grow answers null when empty, as tested above.
    pool->autoExtend = true;
    try {
        pool->Pop();
        FAIL() << "expected an error";
    } catch (const System::InvalidOperationException& error) {
        EXPECT_TRUE(std::string(error.Message()).ends_with("Empty shelf"));
    }
}

TEST_F(ObjectPoolTest, ManagerMakesOnePoolPerTemplateAndEntersThoseItHolds) {
    Engine::GameObject* managerObject = Engine::GameObject::Create("Managers");
    auto* held = Engine::GameObject::Create("Held", managerObject->transform())->AddComponent<ObjectPool>();
    held->templateObject = templateObject;
    auto* duplicate = Engine::GameObject::Create("Again", managerObject->transform())->AddComponent<ObjectPool>();
    duplicate->templateObject = templateObject;
    Engine::GameObject::Create("Bare", managerObject->transform())->AddComponent<ObjectPool>();
    // The manager is added last, so the pools below it already exist when it gathers them.
    auto* manager = managerObject->AddComponent<PoolManager>();

    EXPECT_EQ(PoolManager::Instance(), manager);
    // All three pools are listed, the duplicate and the one without a template included, but a
    // template maps to one pool only, and here the first one found keeps the entry.
    EXPECT_EQ(manager->pools.size(), 3u);
    EXPECT_EQ(manager->FindPool(templateObject), held);

    Engine::GameObject* other = Engine::GameObject::Create("Plum");
    // No pool serves this template yet, so the manager makes one below itself, named "Plum" +
    // "Pool" and allowed to grow. Asking again gives the same pool.
    ObjectPool* made = manager->PoolForObject(other);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "PlumPool");
    EXPECT_EQ(made->transform()->parent(), manager->transform());
    EXPECT_TRUE(made->autoExtend);
    EXPECT_EQ(manager->PoolForObject(other), made);

    // The duplicate never owned the template's entry, so removing it keeps the first pool's.
    manager->RemoveObjectPool(duplicate);
    EXPECT_EQ(manager->FindPool(templateObject), held);
    manager->RemoveObjectPool(held);
    EXPECT_EQ(manager->FindPool(templateObject), nullptr);
}

TEST_F(ObjectPoolTest, HelperClonesThroughPoolsAndReturnsOnce) {
    // This test has made no manager, so the first clone has to bring up both the manager and the
    // template's pool.
    Engine::GameObject* copy = ObjectPoolHelper::Clone(templateObject, true);
    ASSERT_NE(copy, nullptr);
    auto* info = copy->GetComponent<PoolableObjectInfo>();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(PoolManager::InstanceIfExist(), nullptr);
    ObjectPool* pool = PoolManager::InstanceIfExist()->FindPool(templateObject);
    ASSERT_EQ(info->GetPool(), pool);

    ObjectPoolHelper::ReturnToPool(copy);
    // The second return finds the copy already inside and adds nothing. Were it stacked twice, two
    // later takers would share one object.
    ObjectPoolHelper::ReturnToPool(copy);
    EXPECT_EQ(pool->GetStackLength(), 1);
    // A copy of the pooled copy comes from the same pool.
    EXPECT_EQ(ObjectPoolHelper::Clone(copy, false), copy);

    // Without a pool (or while not playing) the copy is plain, and preAction is not run.
    bool preActionRan = false;
    Engine::GameObject* loose = Engine::GameObject::Create("Loose");
    // The flag tells whether a missing pool may be made: true created one above, while false
    // leaves this object without one.
    Engine::GameObject* plain = ObjectPoolHelper::Clone(
        loose, false, System::Action<Engine::GameObject*>([&](Engine::GameObject*) { preActionRan = true; }));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name(), "Loose");
    EXPECT_EQ(plain->GetComponent<PoolableObjectInfo>(), nullptr);
    EXPECT_FALSE(preActionRan);
    // A copy with no PoolableObjectInfo has no pool to go back to, so returning it destroys it.
    ObjectPoolHelper::ReturnToPool(plain);
    EXPECT_FALSE(plain->IsAlive());
}
