/*
 * Checks when component hooks run, and when a destroyed object stops counting and is freed.
 * Recorder components write lines such as "A:update" to the shared HookLines list; a test builds
 * objects, steps frames and compares the list with what it expects. A table covers the order
 * within frames, including objects added or destroyed during an update. The other tests cover
 * handles, delays, exceptions, pause and focus, reset and shutdown. The list is cleared before
 * each test, and often again after building, so that only later calls are compared.
 */
#include <gmock/gmock.h>
#include <algorithm>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "runtime/Exceptions.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::Ref;
using Testing::HookLines;
using Testing::Recorder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class LifecycleTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        HookLines().clear();
    }
    // The label is set after AddComponent, so on an active object the create and enable lines
    // still carry the object's name; later lines carry the label.
    static Recorder* Add(GameObject* go, std::string label) {
        auto* r = go->AddComponent<Recorder>();
        r->label = std::move(label);
        return r;
    }
};

// The cases in the table reach the fixture through a plain reference, so what they call is made
// public here.
class HookOrderTest : public LifecycleTest {
public:
    void Step(int n) { StepFrames(n); }
    using LifecycleTest::Add;
};

struct HookCase {
    const char* name;
    std::function<void(HookOrderTest&)> run;
    // The whole list in order, so an extra hook call fails a case just as a missing one does.
    std::vector<std::string> expected;
};

TEST_F(HookOrderTest, HooksRunInEngineOrder) {
    std::vector<HookCase> cases = {
        {"added to an active object, two frames",
         [](HookOrderTest& t) {
             auto* go = GameObject::Create("A");
             go->AddComponent<Recorder>();
             // The first frame starts the component before its update; the second has no start.
             t.Step(2);
         },
         {"A:create", "A:enable", "A:start", "A:update", "A:late", "A:update", "A:late"}},
        {"created inactive, then activated",
         [](HookOrderTest& t) {
             auto* go = GameObject::Create("A");
             go->SetActive(false);
             go->AddComponent<Recorder>();
             t.Step(1);
             // A marker between the two halves: one frame has passed before it, and still only
             // create may stand in front.
             HookLines().push_back("--");
             go->SetActive(true);
             t.Step(1);
         },
         {"A:create", "--", "A:enable", "A:start", "A:update", "A:late"}},
        {"disabled and enabled again: no second start, no update while disabled",
         [](HookOrderTest& t) {
             auto* go = GameObject::Create("A");
             auto* r = go->AddComponent<Recorder>();
             t.Step(1);
             r->SetEnabled(false);
             t.Step(1);
             r->SetEnabled(true);
             t.Step(1);
         },
         {"A:create", "A:enable", "A:start", "A:update", "A:late", "A:disable", "A:enable", "A:update", "A:late"}},
        {"disabled before its first frame starts only once enabled",
         [](HookOrderTest& t) {
             auto* go = GameObject::Create("A");
             auto* r = go->AddComponent<Recorder>();
             // Start belongs to the first frame in which the component is enabled. The step after
             // this one adds no line, and start comes after the second enable.
             r->SetEnabled(false);
             t.Step(1);
             r->SetEnabled(true);
             t.Step(1);
         },
         {"A:create", "A:enable", "A:disable", "A:enable", "A:start", "A:update", "A:late"}},
        {"destroying a parent takes its children: all disable, then all destroy",
         [](HookOrderTest& t) {
             auto* parent = GameObject::Create("P");
             auto* child = GameObject::Create("C", parent->transform());
             parent->AddComponent<Recorder>();
             child->AddComponent<Recorder>();
             t.Step(1);
             HookLines().clear();
             // Parent comes before child within each stage, and no destroy hook runs until both
             // have been disabled.
             Object::Destroy(parent);
             t.Step(1);
         },
         {"P:disable", "C:disable", "P:destroy", "C:destroy"}},
        {"destroyed during another's update: no update of its own that frame",
         [](HookOrderTest& t) {
             auto* a = GameObject::Create("A");
             auto* b = GameObject::Create("B");
             auto* ra = a->AddComponent<Recorder>();
             b->AddComponent<Recorder>();
             t.Step(1);
             HookLines().clear();
             Ref<GameObject> target(b);
             // A was created first and updates first, so B is gone before its turn. Its disable
             // and destroy lines stand before A:late and thus do not wait for the frame's end.
             ra->onUpdate = [target](Recorder&) { Object::Destroy(target); };
             t.Step(1);
         },
         {"A:update", "B:disable", "B:destroy", "A:late"}},
        {"added during an update: created at once, first update next frame",
         [](HookOrderTest& t) {
             auto* a = GameObject::Create("A");
             auto* ra = a->AddComponent<Recorder>();
             t.Step(1);
             HookLines().clear();
             ra->onUpdate = [](Recorder& self) {
                 self.onUpdate = nullptr;
                 auto* added = self.gameObject()->AddComponent<Recorder>();
                 // Create and enable have already been written under the object's name A, so only
                 // the later lines say X. X gets no late update in this frame either; its start
                 // comes at the head of the next.
                 added->label = "X";
             };
             t.Step(2);
         },
         {"A:update", "A:create", "A:enable", "A:late", "X:start", "A:update", "X:update", "A:late", "X:late"}},
        {"a component destroyed on its own leaves its object running",
         [](HookOrderTest& t) {
             auto* a = GameObject::Create("A");
             auto* first = t.Add(a, "1");
             t.Add(a, "2");
             t.Step(1);
             HookLines().clear();
             Object::Destroy(first);
             t.Step(1);
         },
         {"1:disable", "1:destroy", "2:update", "2:late"}},
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so objects left by the case before would go on writing
        // lines into this one.
        Engine::Player::Reset();
        HookLines().clear();
        c.run(*this);
        EXPECT_THAT(HookLines(), ElementsAreArray(c.expected));
    }
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    StepFrames(1);
    HookLines().clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own switch was not touched; activeInHierarchy also depends on its ancestors.
    EXPECT_TRUE(child->activeSelf());
    StepFrames(1);
    // The child is already inactive through its parent, so this adds no second C:disable, but it
    // does keep C:enable away below.
    child->SetActive(false);
    parent->SetActive(true);  // the child stays inactive on its own
    EXPECT_THAT(HookLines(), ElementsAre("P:disable", "C:disable", "P:enable"));
}

TEST_F(LifecycleTest, RefTestsFalseAtOnceAndTheObjectIsFreedAtTheEndOfTheFrame) {
    // Static because a local struct cannot use the automatic variables of the function around it.
    // It is set back to 0 below, as the value would last through a repeated run.
    static int alive = 0;
    struct Counted : Engine::Component {
        Counted() { ++alive; }
        // The destructor counts down for copies too, so a copy must count up or the total would
        // drop below the truth.
        Counted(const Counted& other) : Component(other) { ++alive; }
        ~Counted() override { --alive; }
    };
    alive = 0;
    auto* go = GameObject::Create("A");
    Ref<Counted> counted = go->AddComponent<Counted>();
    Ref<GameObject> object = go;
    // A handle to the base type made from a handle to the derived one; it must turn false together
    // with it.
    Ref<Engine::Component> asBase = counted;
    ASSERT_TRUE(counted);
    EXPECT_TRUE(asBase == counted);

    Object::Destroy(go);
    EXPECT_FALSE(object);
    EXPECT_FALSE(counted);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(counted == nullptr);
    EXPECT_TRUE(object == counted);  // destroyed handles are all none
    EXPECT_EQ(alive, 1);             // still in memory until the frame ends
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    // Use through a dead handle throws at once, even though the object is still in memory.
    EXPECT_THROW((void)counted->gameObject(), System::NullReferenceException);

    StepFrames(1);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(counted);
}

TEST_F(LifecycleTest, HandlesMayBeCopiedAndTestedOnAnotherThreadWhileTheObjectDies) {
    auto* go = GameObject::Create("A");
    Ref<GameObject> handle = go;
    std::atomic<bool> sawDead{false};
    std::thread worker([handle, &sawDead] {
        // The limit ends the loop even if the destroy is not seen, so join cannot hang. That
        // sawDead was set is not checked, because the worker may finish before the object dies;
        // the test is about copying and testing handles at the same time as the destroy.
        for (int i = 0; i < 100000 && !sawDead; ++i) {
            Ref<GameObject> copy = handle;
            if (!copy) sawDead = true;
        }
    });
    Object::Destroy(go);
    StepFrames(1);
    worker.join();
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyImmediateFreesAtOnceAndDelayedDestroyWaitsScaledTime) {
    auto* a = GameObject::Create("A");
    Ref<GameObject> ra = a;
    Object::DestroyImmediate(a);
    EXPECT_FALSE(ra);

    auto* b = GameObject::Create("B");
    Ref<GameObject> rb = b;
    Object::Destroy(b, 0.5f);
    // Three steps make 0.3 s, short of the 0.5 s delay; three more make 0.6 s and pass it.
    StepFrames(3, 0.1f);
    EXPECT_TRUE(rb);
    StepFrames(3, 0.1f);
    EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, HandleFromADestroyedObjectIsEmptyAndTransformCannotBeDestroyedAlone) {
    auto* go = GameObject::Create("A");
    // Refused with a logged error: the object and its Transform stay alive.
    Object::Destroy(go->transform());
    EXPECT_TRUE(log().ContainsError("Transform"));
    EXPECT_TRUE(go->IsAlive());
    Object::Destroy(go);
    Ref<GameObject> late(go);  // the memory is still there until the frame ends
    EXPECT_FALSE(late);
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    auto* a = GameObject::Create("A");
    auto* ra = a->AddComponent<Recorder>();
    a->AddComponent<Recorder>()->label = "B";
    ra->onUpdate = [](Recorder&) { throw System::InvalidOperationException("boom"); };
    // The hook throws in both frames, hence two logged exceptions. B comes after it on the same
    // object and must still get its two updates.
    StepFrames(2);
    EXPECT_EQ(log().Count(Engine::LogType::Exception), 2u);
    EXPECT_TRUE(log().Contains(Engine::LogType::Exception, "boom"));
    EXPECT_EQ(std::count(HookLines().begin(), HookLines().end(), "B:update"), 2);
}

TEST_F(LifecycleTest, PauseAndFocusReachLiveComponentsOnActiveObjectsOnce) {
    auto* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    auto* disabled = Add(GameObject::Create("D"), "D");
    disabled->SetEnabled(false);
    auto* inactive = GameObject::Create("I");
    inactive->AddComponent<Recorder>();
    inactive->SetActive(false);
    HookLines().clear();

    Engine::Player::SetFocus(false);
    Engine::Player::SetPaused(true);
    Engine::Player::SetPaused(true);  // no change, no call
    Engine::Player::SetPaused(false);
    Engine::Player::SetFocus(true);
    // Each change reaches both components before the next change is reported, and the repeated
    // SetPaused(true) leaves no line.
    EXPECT_THAT(HookLines(), ElementsAre("A:blur", "D:blur", "A:pause", "D:pause", "A:resume", "D:resume", "A:focus",
                                         "D:focus"));
    EXPECT_FALSE(Engine::Player::isPaused());
}

TEST_F(LifecycleTest, ResetClearsObjectsWithoutHooks) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    Ref<GameObject> handle = go;
    StepFrames(3);
    HookLines().clear();
    Engine::Player::Reset();
    // Handles turn false as after a destroy, but no disable or destroy line is written; Shutdown,
    // tested below, does write them.
    EXPECT_FALSE(handle);
    EXPECT_THAT(HookLines(), IsEmpty());
    EXPECT_EQ(Engine::Time::frameCount(), 0);
}

TEST_F(LifecycleTest, ShutdownDestroysEveryObjectWithItsHooks) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    auto* kept = GameObject::Create("K");
    kept->AddComponent<Recorder>();
    // Keeping an object across scene loads does not spare it from shutdown.
    Object::DontDestroyOnLoad(kept);
    StepFrames(1);
    HookLines().clear();
    Engine::Player::Shutdown();
    // Each object is disabled and destroyed before the next one is touched, unlike a parent and
    // child destroyed together, where the disables come first.
    EXPECT_THAT(HookLines(), ElementsAre("A:disable", "A:destroy", "K:disable", "K:destroy"));
}

}  // namespace
