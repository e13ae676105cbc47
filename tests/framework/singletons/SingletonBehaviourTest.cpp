/*
 * Checks how a component singleton is found, created, registered and counted over its life.
 * Instance() may create an object under a shared root, while InstanceIfExist() only looks. The
 * registration lives in static state of EngineSingleton<T>, outside the scene, so it has to be
 * reset along with the engine fixture. Destroy affects lookups at once, and the tests step a frame
 * before checking that the objects themselves are gone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/core/logging/CustomGUI.h"
#include "framework/core/singletons/SingletonBehaviour.h"
#include "tests/support/EngineFixture.h"

using Modules::General::EngineSingleton;
using Modules::General::SingletonBehaviour;

namespace SingletonTests {

class Jukebox : public SingletonBehaviour<Jukebox> {};

}  // namespace SingletonTests

using SingletonTests::Jukebox;

class SingletonBehaviourTest : public Testing::EngineFixture {
protected:
    // The reset clears any instance, count or destroyed state left by an earlier test; a leftover
    // destroyed state would make Instance() return null here.
    void SetUp() override {
        EngineFixture::SetUp();
        EngineSingleton<Jukebox>::ResetState();
    }
    // Resets after the base teardown, so that whatever components do to the static state while the
    // engine goes down is wiped too.
    void TearDown() override {
        EngineFixture::TearDown();
        EngineSingleton<Jukebox>::ResetState();
    }
    static std::size_t Jukeboxes() { return Engine::Object::FindObjectsOfType<Jukebox>(true).size(); }
};

TEST_F(SingletonBehaviourTest, InstanceCreatesOneObjectUnderThePersistentRoot) {
    EXPECT_FALSE(Jukebox::HasFoundInstance());
    // Looking does not create: the object appears only with the Instance() call below.
    EXPECT_EQ(Jukebox::InstanceIfExist(), nullptr);
    Jukebox* made = Jukebox::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "Jukebox");
    Engine::Transform* parent = made->transform()->parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->gameObject()->name(), "AutoSingletons");
    EXPECT_EQ(Jukebox::Instance(), made);
    EXPECT_EQ(Jukeboxes(), 1u);
    EXPECT_TRUE(Jukebox::HasFoundInstance());
}

TEST_F(SingletonBehaviourTest, ExistingRootIsFoundByName) {
    // The name is the only link to the root, so a root placed beforehand is reused as parent.
    Engine::GameObject* root = Engine::GameObject::Create("AutoSingletons");
    Jukebox* made = Jukebox::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), root->transform());
}

TEST_F(SingletonBehaviourTest, DestroyedSingletonIsNotCreatedAgain) {
    Engine::GameObject* placed = Engine::GameObject::Create("Placed");
    Jukebox* first = placed->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), first);
    Engine::Object::Destroy(placed);
    EXPECT_EQ(Jukebox::InstanceIfExist(), nullptr);
    // Null with no new object: once the registered component is destroyed and none is left, the
    // lookup refuses to create a replacement. The zero count after a frame confirms it.
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    StepFrames(1);
    EXPECT_EQ(Jukeboxes(), 0u);
    // A component made later registers itself again.
    Jukebox* later = Engine::GameObject::Create("Later")->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), later);
}

TEST_F(SingletonBehaviourTest, SecondComponentStaysUnregistered) {
    Jukebox* first = Engine::GameObject::Create("A")->AddComponent<Jukebox>();
    Jukebox* second = Engine::GameObject::Create("B")->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), first);
    // Counts live components, registered or not, so the refused second one is included.
    EXPECT_EQ(EngineSingleton<Jukebox>::InstanceCount(), 2);

    // The second was never the registered one, so its end lowers the count from 2 to 1 and leaves
    // the lookup alone.
    Engine::Object::Destroy(second->gameObject());
    EXPECT_EQ(Jukebox::Instance(), first);
    EXPECT_EQ(EngineSingleton<Jukebox>::InstanceCount(), 1);

    // Destroy the first while another is live: the count stays above 0, so the lookup creates a
    // new component, whose own registration is refused while the lookup keeps it.
    Jukebox* third = Engine::GameObject::Create("C")->AddComponent<Jukebox>();
    Engine::Object::Destroy(first->gameObject());
    // The third raised the count to 2 and losing the first brings it back to 1. The created
    // component then makes it 2 again.
    EXPECT_EQ(EngineSingleton<Jukebox>::InstanceCount(), 1);
    Jukebox* created = Jukebox::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created, third);
    // The created object carries the class name, unlike "C", which shows that the live third
    // component was not adopted.
    EXPECT_EQ(created->gameObject()->name(), "Jukebox");
    EXPECT_EQ(EngineSingleton<Jukebox>::InstanceCount(), 2);
    EXPECT_EQ(Jukebox::Instance(), created);
}

TEST_F(SingletonBehaviourTest, DebugSwitchRemovesItselfAndStaysAway) {
    // The fixture resets only Jukebox, so this test clears the CustomGUI state itself, before and
    // after.
    EngineSingleton<CustomGUI>::ResetState();
    Engine::GameObject::Create("Debug")->AddComponent<CustomGUI>();
    EXPECT_FALSE(CustomGUI::HasFoundInstance());
    // The component has already withdrawn by the time AddComponent returns, and asking for it must
    // not bring it back.
    EXPECT_EQ(CustomGUI::Instance(), nullptr);
    StepFrames(1);
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<CustomGUI>(true).empty());
    EngineSingleton<CustomGUI>::ResetState();
}
