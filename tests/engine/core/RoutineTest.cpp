/*
 * Checks routines, the coroutines a component starts and the scheduler resumes once a frame
 * between updates and late updates. The tests cover when each kind of wait resumes, what ends a
 * routine early, how nested routines, tasks and other completions hand back values or exceptions,
 * and which types may be awaited at all. Routines report through HookLines or through counters
 * passed by reference, so a counter has to outlive the routine that holds it. Tests that run a
 * table of cases reset the player for each one, which ends routines left over from the case
 * before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <coroutine>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "runtime/Delay.h"
#include "runtime/Exceptions.h"
#include "runtime/Task.h"
#include "runtime/TaskCompletionSource.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using Testing::HookLines;
using Testing::Recorder;
using ::testing::ElementsAre;

class RoutineTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        HookLines().clear();
        // Created after the list is cleared, so whatever adding the component writes is still in
        // HookLines when the test body begins; tests that compare the whole list clear it again.
        go = GameObject::Create("A");
        owner = go->AddComponent<Recorder>();
    }
    GameObject* go = nullptr;
    Recorder* owner = nullptr;
};

// Counts its live frames, so a test can see a stopped routine's frame go away.
struct Alive {
    // The parameter hides the member of the same name, but both refer to the caller's counter. As
    // a local in a routine it is destroyed with the coroutine frame, whether the routine finishes
    // or is stopped while waiting.
    explicit Alive(int& count) : count(count) { ++count; }
    ~Alive() { --count; }
    int& count;
};

// Writes one line per frame with the frame number: Mark("mark", 3) started before frame 1 writes
// mark:1, mark:2 and mark:3. Only the pointer to the label is kept across waits, so pass a string
// literal.
Routine Mark(const char* label, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        HookLines().push_back(std::string(label) + ":" + std::to_string(Time::frameCount()));
    }
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenAfterUpdatesBeforeLateUpdates) {
    auto body = []() -> Routine {
        HookLines().push_back("routine:begin");
        co_await NextFrame();
        HookLines().push_back("routine:next");
        co_await EndOfFrame();
        HookLines().push_back("routine:end-of-frame");
    };
    // Gets the component's start hook out of the way, so the frame measured below begins with
    // A:update.
    StepFrames(1);
    HookLines().clear();
    owner->StartRoutine(body());
    EXPECT_THAT(HookLines(), ElementsAre("routine:begin"));
    StepFrames(1);
    // An end-of-frame wait begun in the routine phase ends in the same frame, so a single step
    // runs the whole routine.
    EXPECT_THAT(HookLines(), ElementsAre("routine:begin", "A:update", "routine:next", "A:late", "routine:end-of-frame"));
}

TEST_F(RoutineTest, WaitsFollowTheirClockAtTimeScaleZero) {
    struct Case {
        const char* name;
        float timeScale;
        bool realtime;
        int framesToResume;  // -1: never within the frames stepped
    };
    // Frames are 0.25 s long and each wait is 1 s. Scaled time moves 0.25 s a frame at scale 1,
    // which takes 4 frames, and 0.5 s at scale 2, which takes 2; real-time waits take 4 at either
    // scale.
    const Case cases[] = {
        {"scaled wait at scale 1", 1.0f, false, 4},
        {"scaled wait at scale 2", 2.0f, false, 2},
        {"scaled wait at scale 0 never ends", 0.0f, false, -1},
        {"real-time wait at scale 0", 0.0f, true, 4},
        {"real-time wait at scale 2", 2.0f, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends a routine that an earlier case left waiting, such as the one at scale 0, which
        // would otherwise still refer to that case's done flag.
        Player::Reset();
        auto* holder = GameObject::Create("H")->AddComponent<Recorder>();
        Time::SetTimeScale(c.timeScale);
        bool done = false;
        // Values are passed as parameters and not captured: a coroutine frame keeps its
        // parameters, while a lambda's captures stay in the closure object and are lost with it. A
        // reference parameter still needs its target to live as long as the routine.
        auto body = [](bool realtime, bool& done) -> Routine {
            if (realtime)
                co_await WaitSecondsRealtime(1.0f);
            else
                co_await WaitSeconds(1.0f);
            done = true;
        };
        holder->StartRoutine(body(c.realtime, done));
        int resumedAt = -1;
        // Stops at the first frame that finds the routine done. Ten frames are 2.5 s, well past
        // the 1 s wait, so a wait that ends late is seen as a wrong number and not taken for one
        // that never ends.
        for (int frame = 1; frame <= 10 && resumedAt < 0; ++frame) {
            StepFrames(1, 0.25f);
            if (done) resumedAt = frame;
        }
        EXPECT_EQ(resumedAt, c.framesToResume);
    }
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceWhenTrueAndOtherwiseChecksOncePerFrame) {
    int checks = 0;
    bool flag = true;
    bool passed = false;
    auto body = [](bool& flag, int& checks, bool& passed) -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return flag;
        });
        passed = true;
    };
    owner->StartRoutine(body(flag, checks, passed));
    // No frame has been stepped yet: a condition that already holds does not suspend the routine,
    // and it is evaluated just once.
    EXPECT_TRUE(passed);
    EXPECT_EQ(checks, 1);

    flag = false;
    passed = false;
    checks = 0;
    owner->StartRoutine(body(flag, checks, passed));
    StepFrames(3);
    EXPECT_FALSE(passed);
    EXPECT_EQ(checks, 4);  // the first check and one per frame
    flag = true;
    StepFrames(1);
    EXPECT_TRUE(passed);

    bool whileDone = false;
    int left = 2;
    auto waitWhile = [](int& left, bool& done) -> Routine {
        // The condition changes left each time it is checked. The check at the start sees 2, the
        // one in frame 1 sees 1, and the one in frame 2 sees 0 and lets the routine go on.
        co_await WaitWhile([&] { return left-- > 0; });
        done = true;
    };
    owner->StartRoutine(waitWhile(left, whileDone));
    StepFrames(1);
    EXPECT_FALSE(whileDone);
    StepFrames(1);
    EXPECT_TRUE(whileDone);
}

TEST_F(RoutineTest, StopsWithItsComponentAndOnDeactivationButNotOnDisable) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, Recorder*)> act;
        bool keepsRunning;
    };
    // Disabling a component does not stop its routines, but deactivating its object does, also
    // through a parent. The two handle cases need the handle, which act does not receive, so part
    // of their work is done by name in the loop below.
    const Case cases[] = {
        {"component disabled", [](GameObject*, Recorder* r) { r->SetEnabled(false); }, true},
        {"object deactivated", [](GameObject* g, Recorder*) { g->SetActive(false); }, false},
        {"parent deactivated",
         [](GameObject* g, Recorder*) {
             auto* parent = GameObject::Create("P");
             g->transform()->SetParent(parent->transform());
             parent->SetActive(false);
         },
         false},
        {"component destroyed", [](GameObject*, Recorder* r) { Object::Destroy(r); }, false},
        {"object destroyed", [](GameObject* g, Recorder*) { Object::Destroy(g); }, false},
        {"stopped by handle", [](GameObject*, Recorder*) {}, false},
        {"stopped by handle from another component",
         [](GameObject* g, Recorder*) { g->AddComponent<Recorder>()->StopAllRoutines(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player::Reset();
        auto* g = GameObject::Create("A");
        auto* r = g->AddComponent<Recorder>();
        int frames = 0;
        int ticks = 0;
        auto body = [](int& frames, int& ticks) -> Routine {
            Alive alive(frames);
            // The loop has no exit, so the routine can end only by being stopped, and frames can
            // fall to 0 only when its coroutine frame is destroyed.
            for (;;) {
                co_await NextFrame();
                ++ticks;
            }
        };
        RoutineHandle handle = r->StartRoutine(body(frames, ticks));
        StepFrames(1);
        EXPECT_EQ(ticks, 1);
        c.act(g, r);
        if (std::string(c.name) == "stopped by handle") r->StopRoutine(handle);
        // Neither StopAllRoutines nor StopRoutine called on another component ends this routine,
        // even with the right handle: a component stops only the routines it started.
        if (std::string(c.name) == "stopped by handle from another component")
            g->AddComponent<Recorder>()->StopRoutine(handle);
        StepFrames(2);
        EXPECT_EQ(handle.IsRunning(), c.keepsRunning);
        // One tick comes from the frame before the act; a routine that keeps running adds two
        // more, so 3, and a stopped one stays at 1.
        EXPECT_EQ(ticks, c.keepsRunning ? 3 : 1);
        EXPECT_EQ(frames, c.keepsRunning ? 1 : 0);
        Player::Reset();  // ends a routine still running before its counters go away
        EXPECT_EQ(frames, 0);
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAnErrorAndGivesAnEmptyHandle) {
    go->SetActive(false);
    RoutineHandle handle = owner->StartRoutine(Mark("x", 1));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log().ContainsError("inactive"));
}

TEST_F(RoutineTest, AwaitsNestedRoutinesOtherRoutinesAndOperations) {
    auto inner = []() -> Routine {
        co_await NextFrame();
        HookLines().push_back("inner:" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        HookLines().push_back("inner:" + std::to_string(Time::frameCount()));
    };
    // The inner lambda is taken by value, so its closure lives in the outer routine's frame for as
    // long as the nested routine runs.
    auto outer = [](auto inner) -> Routine {
        co_await inner();
        HookLines().push_back("outer:" + std::to_string(Time::frameCount()));
    };
    owner->StartRoutine(outer(inner));
    RoutineHandle marked = owner->StartRoutine(Mark("mark", 3));
    auto waiter = [](RoutineHandle other) -> Routine {
        co_await other;
        HookLines().push_back("waiter:" + std::to_string(Time::frameCount()));
    };
    owner->StartRoutine(waiter(marked));
    auto operation = std::make_shared<AsyncOperation>();
    auto awaitOperation = [](std::shared_ptr<AsyncOperation> op) -> Routine {
        co_await op;
        HookLines().push_back("operation:" + std::to_string(Time::frameCount()));
    };
    owner->StartRoutine(awaitOperation(operation));
    StepFrames(1);
    // Completed between frames 1 and 2, so its waiter goes on in frame 2.
    operation->Complete();
    StepFrames(4);
    std::vector<std::string> routineLines;
    for (const std::string& line : HookLines())
        if (line.rfind("A:", 0) != 0) routineLines.push_back(line);
    // Within a frame the lines follow the order in which the routines were started. A waiter goes
    // on in the frame in which what it awaits ends: inner ends in frame 2 and outer follows at
    // once, before mark:2, and mark ends in frame 3 together with its waiter.
    EXPECT_THAT(routineLines, ElementsAre("inner:1", "mark:1", "inner:2", "outer:2", "mark:2", "operation:2", "mark:3",
                                          "waiter:3"));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    int after = 0;
    auto failing = [](int& after) -> Routine {
        co_await NextFrame();
        throw System::InvalidOperationException("routine failed");
        ++after;
    };
    RoutineHandle handle = owner->StartRoutine(failing(after));
    // The throw happens in the first frame; stepping through the second shows that the exception
    // does not leave the player loop and that the routine is not resumed.
    StepFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(log().Contains(LogType::Exception, "routine failed"));
}

TEST_F(RoutineTest, AnExceptionInANestedRoutineReachesTheAwaitingOne) {
    bool caught = false;
    auto inner = []() -> Routine {
        co_await NextFrame();
        throw System::InvalidOperationException("inner failed");
    };
    auto outer = [](auto inner, bool& caught) -> Routine {
        try {
            // The exception that ended the nested routine is thrown again out of this co_await, so
            // an ordinary try block handles it.
            co_await inner();
        } catch (const System::InvalidOperationException&) {
            caught = true;
        }
    };
    owner->StartRoutine(outer(inner, caught));
    StepFrames(2);
    EXPECT_TRUE(caught);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndDestroyItsOwner) {
    auto selfStop = [](Recorder* self) -> Routine {
        co_await NextFrame();
        // Stopping does not cut off code that is running: the routine goes on to its next co_await
        // and is never resumed from there. So "after stop" is written once and "never" is not.
        self->StopAllRoutines();
        HookLines().push_back("after stop");
        co_await NextFrame();
        HookLines().push_back("never");
    };
    owner->StartRoutine(selfStop(owner));
    auto* other = GameObject::Create("B")->AddComponent<Recorder>();
    auto selfDestroy = [](GameObject* self) -> Routine {
        co_await NextFrame();
        Object::Destroy(self);
        co_await NextFrame();
        HookLines().push_back("never");
    };
    other->StartRoutine(selfDestroy(other->gameObject()));
    StepFrames(3);
    EXPECT_EQ(std::count(HookLines().begin(), HookLines().end(), "after stop"), 1);
    EXPECT_EQ(std::count(HookLines().begin(), HookLines().end(), "never"), 0);
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnerAtOnceEndsAtItsNextWait) {
    struct Case {
        const char* name;
        bool beforeFirstWait;  // destroys while StartRoutine runs it
        std::function<void(Recorder*)> destroy;
    };
    // DestroyImmediate takes the owner away while its routine is still on the call stack. The
    // cases reach the component directly, through its object and through the parent; the last one
    // does so inside StartRoutine, before the caller has a handle.
    const Case cases[] = {
        {"its component", false, [](Recorder* r) { Object::DestroyImmediate(r); }},
        {"its object", false, [](Recorder* r) { Object::DestroyImmediate(r->gameObject()); }},
        {"its parent object", false,
         [](Recorder* r) { Object::DestroyImmediate(r->transform()->parent()->gameObject()); }},
        {"its object, on its first run", true, [](Recorder* r) { Object::DestroyImmediate(r->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player::Reset();
        HookLines().clear();
        auto* parent = GameObject::Create("P");
        auto* g = GameObject::Create("A");
        g->transform()->SetParent(parent->transform());
        auto* r = g->AddComponent<Recorder>();
        int frames = 0;
        // The case is held by reference, which works because the cases array outlives every
        // routine started in the loop.
        auto body = [](Recorder* self, const Case& c, int& frames) -> Routine {
            Alive alive(frames);
            if (!c.beforeFirstWait) co_await NextFrame();
            c.destroy(self);
            HookLines().push_back("after destroy");
            // The coroutine frame has to stay alive up to this point, since the code above still
            // runs in it after the destroy; at this wait it is released and frames returns to 0.
            co_await NextFrame();
            HookLines().push_back("never");
        };
        RoutineHandle handle = r->StartRoutine(body(r, c, frames));
        StepFrames(3);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(frames, 0);
        // The scheduler must not keep an entry for a routine whose owner is gone, or it would
        // resume a frame that no longer exists.
        EXPECT_EQ(RoutineScheduler::Instance().Count(), 0u);
        EXPECT_EQ(std::count(HookLines().begin(), HookLines().end(), "after destroy"), 1);
        EXPECT_EQ(std::count(HookLines().begin(), HookLines().end(), "never"), 0);
    }
}

// What a routine may await: the engine's own waits and anything with a completion; a foreign
// awaitable (which would resume the routine outside the scheduler) does not compile.
template <class A>
concept RoutineAwaits = requires(Routine::promise_type& promise, A awaitable) {
    // When a promise type has await_transform, the compiler passes every co_await operand through
    // it, so whether this call compiles decides whether a routine can await the type.
    promise.await_transform(std::move(awaitable));
};
static_assert(RoutineAwaits<NextFrame> && RoutineAwaits<WaitSeconds> && RoutineAwaits<WaitUntil> &&
              RoutineAwaits<EndOfFrame> && RoutineAwaits<std::shared_ptr<AsyncOperation>> &&
              RoutineAwaits<Routine> && RoutineAwaits<RoutineHandle>);
static_assert(RoutineAwaits<System::Task<int>> && RoutineAwaits<System::Task<>> &&
              RoutineAwaits<System::ResumeOnMainThread>);
// Both can be awaited in a coroutine whose promise does not restrict it. A catch-all
// await_transform overload added to the promise would break this line.
static_assert(!RoutineAwaits<std::suspend_always> && !RoutineAwaits<std::suspend_never>);

// A routine awaiting `task` writes how it went on.
Routine AwaitTask(System::Task<int> task, int& frames) {
    Alive alive(frames);
    try {
        // Gives the task's value, or throws here if the task failed or was canceled, so each
        // outcome leaves a line of its own.
        int value = co_await task;
        HookLines().push_back("value:" + std::to_string(value));
    } catch (const System::TaskCanceledException&) {
        HookLines().push_back("canceled");
    } catch (const System::InvalidOperationException& error) {
        HookLines().push_back(std::string("error:") + error.what());
    }
}

TEST_F(RoutineTest, AnAwaitedTaskResumesTheRoutineInTheRoutinePhaseWithItsOutcome) {
    using Settle = std::function<void(System::TaskCompletionSource<int>&)>;
    struct Case {
        const char* name;
        Settle settle;
        const char* line;
    };
    // Each case settles the same kind of pending task in another way. The second does it on a
    // worker thread and joins it, so the task is complete before the test goes on.
    const Case cases[] = {
        {"value", [](auto& tcs) { tcs.SetResult(7); }, "value:7"},
        {"value from another thread", [](auto& tcs) { std::thread([&] { tcs.SetResult(8); }).join(); }, "value:8"},
        {"fault",
         [](auto& tcs) { tcs.SetException(std::make_exception_ptr(System::InvalidOperationException("bad"))); },
         "error:bad"},
        {"cancel", [](auto& tcs) { tcs.SetCanceled(); }, "canceled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player::Reset();
        HookLines().clear();
        auto* r = GameObject::Create("A")->AddComponent<Recorder>();
        System::TaskCompletionSource<int> tcs;
        int frames = 0;
        RoutineHandle handle = r->StartRoutine(AwaitTask(tcs.Task(), frames));
        // The first frame takes the start hook and leaves the routine waiting on a task that is
        // still pending.
        StepFrames(1);
        HookLines().clear();
        c.settle(tcs);
        EXPECT_THAT(HookLines(), ElementsAre());  // not resumed by the completion itself
        StepFrames(1);
        // The routine's line falls between update and late update for each outcome, also when the
        // task was settled on another thread: completion only makes the routine ready, and the
        // scheduler resumes it in its own phase.
        EXPECT_THAT(HookLines(), ElementsAre("A:update", c.line, "A:late"));
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(frames, 0);
        EXPECT_EQ(RoutineScheduler::Instance().Count(), 0u);
    }
}

TEST_F(RoutineTest, ARoutineAwaitingATaskNeverResumesAfterItsOwnerIsGone) {
    struct Case {
        const char* name;
        std::function<void(Recorder*)> end;
    };
    const Case cases[] = {
        {"component destroyed", [](Recorder* r) { Object::Destroy(r); }},
        {"object destroyed at once", [](Recorder* r) { Object::DestroyImmediate(r->gameObject()); }},
        {"object deactivated", [](Recorder* r) { r->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player::Reset();
        HookLines().clear();
        auto* r = GameObject::Create("A")->AddComponent<Recorder>();
        System::TaskCompletionSource<int> tcs;
        int frames = 0;
        r->StartRoutine(AwaitTask(tcs.Task(), frames));
        StepFrames(1);
        c.end(r);
        // Gives a deferred Destroy a frame to take effect. The routine's frame must be gone after
        // it, although the task has not completed yet.
        StepFrames(1);
        EXPECT_EQ(frames, 0);
        // Completes a task whose waiter no longer exists; nothing may be resumed, so "value:1"
        // never appears.
        tcs.SetResult(1);
        StepFrames(1);
        EXPECT_EQ(std::count(HookLines().begin(), HookLines().end(), "value:1"), 0);
    }
}

// A completion the routine scheduler polls, as a web request offers one.
struct FakeRequest {
    // Shared, because the request is copied into the routines by value; setting the flag through
    // the test's own pointer is then seen by every copy.
    std::shared_ptr<bool> done;
    // The scheduler asks this in its routine phase, so a change of the flag is noticed in the next
    // frame stepped and not at the moment it is made.
    bool IsCompleted() const { return *done; }
    std::string Result() const { return "body"; }
};

TEST_F(RoutineTest, DelaysHopsNestedRoutinesAndOtherCompletionsAreSchedulerWaits) {
    auto delayed = []() -> Routine {
        // 500 ms is two frames of 0.25 s, so the line carries frame number 2.
        co_await System::Delay(500);
        HookLines().push_back("delay:" + std::to_string(Time::frameCount()));
    };
    auto request = std::make_shared<bool>(false);
    auto inner = [](FakeRequest request) -> Routine {
        std::string body = co_await request;
        HookLines().push_back("request:" + body + ":" + std::to_string(Time::frameCount()));
    };
    auto outer = [](auto inner, FakeRequest request) -> Routine {
        co_await inner(request);
        HookLines().push_back("outer:" + std::to_string(Time::frameCount()));
    };
    auto atOnce = []() -> Routine {
        // The test already runs on the main thread and the task below is already complete, so
        // neither wait suspends and the line is written inside StartRoutine.
        co_await System::ResumeOnMainThread();
        int value = co_await System::Task<int>::FromResult(3);
        HookLines().push_back("at once:" + std::to_string(value));
    };
    HookLines().clear();
    // The returned handles are dropped here; a routine runs on without one.
    owner->StartRoutine(delayed());
    owner->StartRoutine(outer(inner, FakeRequest{request}));
    owner->StartRoutine(atOnce());
    EXPECT_THAT(HookLines(), ElementsAre("at once:3"));
    HookLines().clear();
    StepFrames(1, 0.25f);
    *request = true;
    StepFrames(1, 0.25f);
    // Frame 1 shows only the hooks, as the delay is half over and the request is not done. In
    // frame 2 both waits end, in the order the routines were started, and outer goes on in the
    // same frame as the nested routine it awaited.
    EXPECT_THAT(HookLines(), ElementsAre("A:start", "A:update", "A:late", "A:update", "delay:2", "request:body:2",
                                         "outer:2", "A:late"));
    // All three routines have finished, so no wait of any kind may leave an entry behind.
    EXPECT_EQ(RoutineScheduler::Instance().Count(), 0u);
}

}  // namespace
