/*
 * Checks callbacks bound to a component's method through a handle, which must go quiet when the
 * component is destroyed. Listener adds itself to one shared event when enabled and removes itself
 * when disabled, so the tests drive it by creating, deactivating and destroying its object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "runtime/Delegate.h"
#include "runtime/Event.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using System::Action;
using System::Event;
using System::Func;

// The static event outlives a test, which is why TearDown clears it.
System::Event<int>& Scores() {
    static System::Event<int> event;
    return event;
}

// Listens to Scores while enabled, taking itself out again when disabled.
class Listener : public Component {
public:
    int total = 0;
    void OnScore(int value) { total += value; }
    std::string Label() const { return "listener"; }

protected:
    void OnEnable() override {
        Component::OnEnable();
        Scores().Add(Action<int>::Bind<&Listener::OnScore>(Ref<Listener>(this)));
    }
    void OnDisable() override {
        Component::OnDisable();
        // Binds through this rather than a handle: during destruction handles already read as
        // none, and binding an empty one throws. The two bindings compare equal, so Remove finds
        // the one added through a Ref.
        Scores().Remove(Action<int>::Bind<&Listener::OnScore>(this));
    }
};

class WeakCallbackTest : public Testing::EngineFixture {
protected:
    void TearDown() override {
        Scores().Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(WeakCallbackTest, ADestroyedTargetIgnoresCallsBeforeAndAfterItIsFreed) {
    auto* go = GameObject::Create("Target");
    Ref<Listener> listener = go->AddComponent<Listener>();
    auto add = Action<int>::Bind<&Listener::OnScore>(listener);
    auto label = Func<std::string>::Bind<&Listener::Label>(listener);
    add(2);
    EXPECT_EQ(listener->total, 2);
    EXPECT_EQ(label(), "listener");

    // The object counts as destroyed at once but is freed during the next frame, so the calls are
    // tried in both states.
    Object::Destroy(go);
    add(5);
    EXPECT_EQ(label(), "");
    StepFrames(1);  // freed now
    add(5);
    EXPECT_EQ(label(), "");
}

TEST_F(WeakCallbackTest, BindingsThroughHandlesPairAddWithRemove) {
    auto* go = GameObject::Create("Target");
    auto* listener = go->AddComponent<Listener>();
    // Drops the subscription the listener made when it was enabled; the pairing is tested on a
    // local event.
    Scores().Clear();
    Event<int> event;
    event.Add(Action<int>::Bind<&Listener::OnScore>(Ref<Listener>(listener)));
    EXPECT_TRUE(event.Contains(Action<int>::Bind<&Listener::OnScore>(MakeRef(listener))));
    EXPECT_TRUE(event.Remove(Action<int>::Bind<&Listener::OnScore>(Ref<Listener>(listener))));
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_THROW(Action<int>::Bind<&Listener::OnScore>(Ref<Listener>()), System::ArgumentNullException);
}

TEST_F(WeakCallbackTest, AnObjectTakesItsHandlerOutInItsDisableHook) {
    auto* go = GameObject::Create("Target");
    Ref<Listener> listener = go->AddComponent<Listener>();
    Scores().Raise(3);
    EXPECT_EQ(listener->total, 3);
    go->SetActive(false);
    EXPECT_EQ(Scores().Count(), 0u);
    go->SetActive(true);
    Object::Destroy(go);  // disabled with its handles already none
    EXPECT_EQ(Scores().Count(), 0u);
}

}  // namespace
