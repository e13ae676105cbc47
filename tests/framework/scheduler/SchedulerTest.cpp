/*
 * Drives Scheduler and ThreadDispatcher by stepping frames by hand. A task is posted with an
 * owner, an action and a time; it joins at the next pass, gathers frame time and runs when the
 * time is reached. Cancelling likewise takes effect between passes, which the run counts rely on.
 * Other tests follow owners that die, a scheduler destroyed by its own task, tasks that throw, and
 * posts from worker threads. The last ones check that the dispatcher knows the main thread and
 * attaches other threads to the Java VM for the length of a callback.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/java/JavaVM.h"
#include "framework/core/scheduler/Scheduler.h"
#include "framework/core/scheduler/ThreadDispatcher.h"
#include "runtime/MainThread.h"
#include "tests/support/EngineFixture.h"

namespace {

using Modules::General::Scheduler;
using Modules::General::SchedulerTask;
using Modules::General::ThreadDispatcher;

class Owner : public Engine::Component {};

// Always made in the same storage, so a successor takes the address of the one destroyed before it.
class ReusedOwner : public Engine::Component {
public:
    // The storage holds one object at a time: the first has to be destroyed before a second is
    // made, or both would share the same bytes. The size check stops a class that has grown past
    // 1024 bytes.
    static void* operator new(std::size_t size) {
        if (size > sizeof(storage)) throw std::bad_alloc();
        return storage;
    }
    static void operator delete(void*) noexcept {}
    void Tick() { ++ticks; }
    int ticks = 0;

private:
    alignas(std::max_align_t) static inline std::byte storage[1024];
};

// A task that destroys the scheduler's own object.
class SchedulerKiller : public Engine::Component {};

class SchedulerTest : public Testing::EngineFixture {
protected:
    Scheduler& scheduler() { return Scheduler::Instance(); }
    // An action that counts its runs.
    System::Action<> Counter(int& count) {
        // The action holds a reference, so count has to outlive the task. Two calls give two
        // different actions even for one counter; a test that cancels, pauses or retimes by owner
        // and action keeps the action in a variable and passes the same one.
        return System::Action<>([&count] { ++count; });
    }
    int a = 0, b = 0, c = 0;  // owners by address
};

TEST_F(SchedulerTest, InstanceIsAKeptObjectMadeOnce) {
    EXPECT_EQ(Scheduler::InstanceIfExist(), nullptr);
    Scheduler& first = Scheduler::Instance();
    EXPECT_EQ(&Scheduler::Instance(), &first);
    EXPECT_EQ(Scheduler::InstanceIfExist(), &first);
    EXPECT_EQ(first.gameObject()->name(), "Scheduler");
}

TEST_F(SchedulerTest, FirstMadeSchedulerIsTheOneHandedOut) {
    // A scheduler added by hand before Instance is asked for becomes the shared one.
    Engine::GameObject* object = Engine::GameObject::Create("Queue");
    Scheduler* made = object->AddComponent<Scheduler>();
    EXPECT_EQ(&Scheduler::Instance(), made);
}

struct TimingCase {
    float timeScale;
    float delay;
    bool unscaled;
    int firesInFrame;  // 1-based frame of dt 0.2 in which the task fires; 0 for none in 10 frames
};

class SchedulerTimingTest : public SchedulerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SchedulerTimingTest, OneShotFiresOnceInTheExpectedFrame) {
    const TimingCase& t = GetParam();
    Engine::Time::SetTimeScale(t.timeScale);
    std::vector<int> firedIn;
    int frame = 0;
    // frame is captured by reference, so the action notes the frame running when it fires, not the
    // one in which it was posted.
    scheduler().CallMethodWithDelay(&a, System::Action<>([&] { firedIn.push_back(frame); }), t.delay, t.unscaled);
    for (frame = 1; frame <= 10; ++frame) StepFrames(1, 0.2f);
    if (t.firesInFrame == 0) {
        EXPECT_TRUE(firedIn.empty());
        EXPECT_EQ(scheduler().TaskCount(), 1u);
    } else {
        EXPECT_EQ(firedIn, std::vector<int>{t.firesInFrame});
        EXPECT_EQ(scheduler().TaskCount(), 0u);
    }
}

// With frames of 0.2, a delay of 0.5 is passed at 0.6, in frame 3. Scale 2 gathers 0.4 and then
// 0.8, so frame 2; scale 0.5 gathers 0.1, 0.2, 0.3 and passes 0.25 in frame 3. A delay of 0.6 is
// met in frame 3 as well, so reaching the time is enough.
INSTANTIATE_TEST_SUITE_P(Times, SchedulerTimingTest,
                         ::testing::Values(TimingCase{1, 0.5f, false, 3}, TimingCase{1, 0.6f, true, 3}, TimingCase{2, 0.5f, false, 2},
                                           TimingCase{0, 0.0f, false, 1},   // delay 0 runs at the next pass even while time stands
                                           TimingCase{0, 0.5f, false, 0},   // a positive scaled delay waits
                                           TimingCase{0, 0.5f, true, 3},    // unscaled time goes on
                                           TimingCase{0.5f, 0.25f, false, 3}));

TEST_F(SchedulerTest, PostedDuringAPassRunsInTheNextOne) {
    std::vector<std::string> order;
    int frame = 1;
    // The inner task has delay 0 yet waits for frame 2: a pass does not take in tasks posted while
    // it runs, so a task that posts another cannot keep one frame going forever.
    scheduler().CallMethodWithDelay(&a, System::Action<>([&] {
                                        order.push_back("outer@" + std::to_string(frame));
                                        scheduler().CallMethodWithDelay(&b, System::Action<>([&] { order.push_back("inner@" + std::to_string(frame)); }),
                                                                        0, false);
                                    }),
                                    0, false);
    StepFrames(1);
    frame = 2;
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"outer@1", "inner@2"}));
}

TEST_F(SchedulerTest, PostedBeforeThePassGetsTheWholeFrame) {
    int count = 0;
    // The delay equals the frame length, so one frame is enough only if the task is credited with
    // all of it.
    scheduler().CallMethodWithDelay(&a, Counter(count), 0.25f, false);
    StepFrames(1, 0.25f);
    EXPECT_EQ(count, 1);
}

TEST_F(SchedulerTest, CancelDuringAPassTakesEffectAtTheNextPass) {
    int first = 0, second = 0;
    auto secondAction = Counter(second);
    scheduler().ScheduleMethod(&a, System::Action<>([&] {
        ++first;
        // The first task cancels the second in frame 1, ahead of its turn. The second still runs
        // in that pass and is gone from frame 2 on; the repeated cancels in frames 2 to 4 change
        // nothing. first ends at 1 + 3 = 4.
        scheduler().UnscheduleMethod(&b, secondAction);
    }));
    scheduler().ScheduleMethod(&b, secondAction);
    StepFrames(1);
    EXPECT_EQ(second, 1);  // cancelled before its turn, still runs in this pass
    StepFrames(3);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(scheduler().TaskCount(), 1u);
}

TEST_F(SchedulerTest, RepeatingTaskCatchesUpOncePerPass) {
    int count = 0;
    auto task = scheduler().CallMethodWithDelay(&c, Counter(count), 100, false);  // a handle to read from
    scheduler().ScheduleMethod(&a, Counter(count), 1.0f, false);
    // 2.5 gathered against an interval of 1.0 gives one run and leaves 1.5. The next short frame
    // makes it 1.51, which runs again and leaves 0.51; the third reaches 0.52 and does not run.
    // The 100-second task serves to read the gathered time: 2.5 + 0.01 + 0.01 = 2.52.
    StepFrames(1, 2.5f);
    EXPECT_EQ(count, 1);
    StepFrames(1, 0.01f);
    EXPECT_EQ(count, 2);
    StepFrames(1, 0.01f);
    EXPECT_EQ(count, 2);
    EXPECT_FLOAT_EQ(task->GetRemainingTime(), 100 - 2.52f);
}

TEST_F(SchedulerTest, SchedulingAPairAgainRetimesIt) {
    int count = 0;
    auto action = Counter(count);
    scheduler().ScheduleMethod(&a, action, 1.0f, false);
    StepFrames(1, 0.8f);
    scheduler().ScheduleMethod(&a, action, 2.0f, false);  // Elapsed back to 0, no second task
    // Without the reset, 0.8 + 1.5 = 2.3 would pass the new interval of 2.0 here. With it 1.5 is
    // gathered, and the next half second meets 2.0.
    StepFrames(1, 1.5f);
    EXPECT_EQ(count, 0);
    StepFrames(1, 0.5f);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(scheduler().TaskCount(), 1u);
    EXPECT_EQ(scheduler().PendingCount(), 0u);

    int once = 0;
    auto onceAction = Counter(once);
    scheduler().CallMethodWithDelay(&b, onceAction, 5.0f, false);
    scheduler().ScheduleMethod(&b, onceAction, 0.5f, false);  // retimes the one-shot, which stays one-shot
    // Four frames of 0.5 would give four runs if the one-shot had turned into a repeating task.
    StepFrames(4, 0.5f);
    EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, CancelAndRescheduleInOneFrameKeepsTheTask) {
    int count = 0;
    auto action = Counter(count);
    scheduler().ScheduleMethod(&a, action);
    StepFrames(1);
    // The new schedule call takes back the cancel before a pass has acted on it, so one run before
    // and two after give 3, with a single task on the list.
    scheduler().UnscheduleMethod(&a, action);
    scheduler().ScheduleMethod(&a, action);
    StepFrames(2);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(scheduler().TaskCount(), 1u);

    scheduler().UnscheduleAllMethodForTarget(&a);
    StepFrames(1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(scheduler().TaskCount(), 0u);
}

TEST_F(SchedulerTest, CancelledBeforeJoiningNeverRuns) {
    int count = 0;
    auto task = scheduler().CallMethodWithDelay(&a, Counter(count), 0, false);
    // Both tasks are cancelled while still pending, one by handle and one by owner; with delay 0
    // they would otherwise run in the first frame.
    scheduler().UnscheduleTask(task);
    scheduler().CallMethodWithDelay(&b, Counter(count), 0, false);
    scheduler().UnscheduleAllMethodForTarget(&b);
    StepFrames(3);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(scheduler().TaskCount(), 0u);
}

TEST_F(SchedulerTest, PauseKeepsTheGatheredTime) {
    int count = 0;
    auto action = Counter(count);
    scheduler().ScheduleMethod(&a, action, 1.0f, false);
    StepFrames(1, 0.6f);
    // Time stops for a paused task but is not lost: 0.6 before, nothing in five paused frames,
    // then 0.6 + 0.3 = 0.9 and a run at 1.0. A pause set by action can be lifted by owner.
    scheduler().PauseMethod(&a, action);
    StepFrames(5, 1.0f);
    EXPECT_EQ(count, 0);
    scheduler().UnpauseAllMethodForTarget(&a);
    StepFrames(1, 0.3f);
    EXPECT_EQ(count, 0);
    StepFrames(1, 0.1f);
    EXPECT_EQ(count, 1);

    scheduler().PauseAllMethodForTarget(&a);
    StepFrames(3, 1.0f);
    EXPECT_EQ(count, 1);
}

TEST_F(SchedulerTest, RemainingTimeStaysWithinTheInterval) {
    auto task = scheduler().CallMethodWithDelay(&a, System::Action<>([] {}), 1.0f, false);
    EXPECT_FLOAT_EQ(task->GetRemainingTime(), 1.0f);
    // Elapsed is set by hand past both ends: 1 - 3 = -2 is held at 0, and 1 + 2 = 3 is held at the
    // interval of 1.
    task->Elapsed = 3.0f;
    EXPECT_FLOAT_EQ(task->GetRemainingTime(), 0.0f);
    task->Elapsed = -2.0f;
    EXPECT_FLOAT_EQ(task->GetRemainingTime(), 1.0f);
}

TEST_F(SchedulerTest, DestroyedOwnersTasksAreDroppedUnrun) {
    Owner* owner = Engine::GameObject::Create("owner")->AddComponent<Owner>();
    int engineRuns = 0, sharedRuns = 0;
    scheduler().CallMethodWithDelay(owner, Counter(engineRuns), 0.5f, false);
    scheduler().ScheduleMethod(owner, Counter(engineRuns), 0.0f, false);
    auto shared = std::make_shared<int>(1);
    scheduler().CallMethodWithDelay(shared, Counter(sharedRuns), 0.5f, false);
    StepFrames(1, 0.1f);
    EXPECT_EQ(engineRuns, 1);  // the repeating one ran once
    EXPECT_EQ(scheduler().TaskCount(), 3u);

    // Ten more frames of 0.1 would carry both 0.5 delays past their time and repeat the third
    // task, so unchanged counts mean the tasks were dropped. The scheduler does not keep shared
    // alive either, or its task would run after the reset.
    Engine::Object::Destroy(owner->gameObject());
    shared.reset();
    StepFrames(10, 0.1f);
    EXPECT_EQ(engineRuns, 1);
    EXPECT_EQ(sharedRuns, 0);
    EXPECT_EQ(scheduler().TaskCount(), 0u);
}

// A screen destroys itself and its successor lands at the same address: the successor's task is
// its own, not the dead one's retimed (and then dropped with it).
TEST_F(SchedulerTest, SuccessorAtADeadOwnersAddressKeepsItsOwnTask) {
    ReusedOwner* first = Engine::GameObject::Create("first")->AddComponent<ReusedOwner>();
    scheduler().ScheduleMethod(first, System::Action<>::Bind<&ReusedOwner::Tick>(first), 0.0f, false);
    StepFrames(1);
    ASSERT_EQ(first->ticks, 1);
    // Destroyed at once and with no frame before the successor is scheduled, so no pass has had
    // the chance to clear out the dead owner's task, which has the same address and the same bound
    // method.
    Engine::Object::DestroyImmediate(first->gameObject());

    ReusedOwner* second = Engine::GameObject::Create("second")->AddComponent<ReusedOwner>();
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first)) << "the fixture reuses the address";
    const auto tick = System::Action<>::Bind<&ReusedOwner::Tick>(second);
    scheduler().ScheduleMethod(second, tick, 0.0f, false);
    scheduler().PauseMethod(second, tick);  // reaches the successor's task only
    scheduler().UnpauseMethod(second, tick);
    StepFrames(3);
    EXPECT_EQ(second->ticks, 3);
    EXPECT_EQ(scheduler().TaskCount(), 1u);
    Engine::Object::DestroyImmediate(second->gameObject());
}

// A task destroys the scheduler's object during the pass, later or at once: the pass stops there
// and nothing runs on freed lists; a new scheduler takes over.
TEST_F(SchedulerTest, PassSurvivesATaskThatDestroysTheScheduler) {
    for (const bool immediate : {false, true}) {
        // Starts each round with a fresh engine. The test framework also calls SetUp before the
        // body and TearDown after it, so both have to bear being called twice in a row.
        SetUp();
        Scheduler& doomed = scheduler();
        int before = 0, after = 0;
        doomed.ScheduleMethod(&a, Counter(before));
        // The killer sits between two counters: the one of a runs before it, the one of c would
        // run after it. With the deferred Destroy as well as the immediate one, c is skipped, and
        // the second frame adds nothing to before.
        doomed.ScheduleMethod(&b, System::Action<>([&doomed, immediate] {
            if (immediate)
                Engine::Object::DestroyImmediate(doomed.gameObject());
            else
                Engine::Object::Destroy(doomed.gameObject());
        }));
        doomed.ScheduleMethod(&c, Counter(after));
        StepFrames(2);
        EXPECT_EQ(before, 1) << immediate;
        EXPECT_EQ(after, 0) << immediate;
        EXPECT_EQ(Scheduler::InstanceIfExist(), nullptr) << immediate;
        // With no instance left, this call makes a new scheduler.
        scheduler().CallMethodWithDelay(&a, Counter(after), 0.0f, false);
        StepFrames(1);
        EXPECT_EQ(after, 1) << immediate;
        TearDown();
    }
}

TEST_F(SchedulerTest, AThrowingTaskDoesNotStopTheOthers) {
    int before = 0, after = 0, throwsRepeating = 0, throwsOnce = 0;
    scheduler().ScheduleMethod(&a, Counter(before));
    scheduler().ScheduleMethod(&b, System::Action<>([&] {
        ++throwsRepeating;
        throw std::runtime_error("boom");
    }));
    // Same owner as the repeating task but another action, so it is a task of its own. Both
    // exceptions are caught and logged with their text, and the counter of c, scheduled after
    // them, still runs in both frames.
    scheduler().CallMethodWithDelay(&b, System::Action<>([&] {
        ++throwsOnce;
        throw std::runtime_error("once");
    }),
                                    0, false);
    scheduler().ScheduleMethod(&c, Counter(after));
    StepFrames(2);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(throwsRepeating, 2);  // a repeating task runs again at its next interval
    EXPECT_EQ(throwsOnce, 1);       // a one-shot had already left
    EXPECT_TRUE(log().ContainsError("boom"));
    EXPECT_TRUE(log().ContainsError("once"));
}

TEST_F(SchedulerTest, NullOwnerOrActionIsKeptButNeverRun) {
    int count = 0;
    scheduler().ScheduleMethod(nullptr, Counter(count));
    // A one-shot without an action stays past its time, since it never runs and so never leaves;
    // cancelling by owner, the null owner included, is what removes these tasks.
    scheduler().CallMethodWithDelay(&a, System::Action<>(), 0, false);
    StepFrames(3);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(scheduler().TaskCount(), 2u);
    scheduler().UnscheduleAllMethodForTarget(nullptr);
    scheduler().UnscheduleAllMethodForTarget(&a);
    StepFrames(1);
    EXPECT_EQ(scheduler().TaskCount(), 0u);
}

TEST_F(SchedulerTest, OneShotOfASecondSchedulerLeavesItsOwnList) {
    Scheduler& main = scheduler();
    Scheduler* second = Engine::GameObject::Create("Second")->AddComponent<Scheduler>();
    ASSERT_NE(second, &main);
    int count = 0;
    second->CallMethodWithDelay(&a, Counter(count), 0, false);
    StepFrames(4);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(second->TaskCount(), 0u);
    // a task of one scheduler cannot be cancelled through another
    auto task = main.CallMethodWithDelay(&b, Counter(count), 0.5f, false);
    // The call through second is ignored, so main's task fires after 0.5 and brings the count to
    // 2.
    second->UnscheduleTask(task);
    StepFrames(1, 0.5f);
    EXPECT_EQ(count, 2);
}

// Threads post one-shot tasks while the main thread runs frames: every task runs exactly once,
// on the main thread, and each thread's tasks run in the order it posted them.
TEST_F(SchedulerTest, PostsFromOtherThreadsHopToTheMainThread) {
    constexpr int kThreads = 4, kPerThread = 200;
    // Fetched on the main thread before the workers start, so no worker has to create the
    // scheduler.
    Scheduler& s = scheduler();
    std::vector<std::vector<int>> seen(kThreads);  // touched on the main thread only
    std::atomic<int> offMain{0};
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // The owner is the address of the thread's own list; seen has its full size
                // already, so these addresses do not move. The flag alternates between scaled and
                // unscaled time, which must not change the order at delay 0.
                s.CallMethodWithDelay(&seen[static_cast<std::size_t>(t)], System::Action<>([&, t, i] {
                                          if (!System::MainThread::IsCurrent()) ++offMain;
                                          seen[static_cast<std::size_t>(t)].push_back(i);
                                      }),
                                      0, i % 2 == 0);
            }
            ++done;
        });
    }
    while (done.load() < kThreads) StepFrames(1);
    for (auto& th : threads) th.join();
    // Tasks posted after the last frame of the loop are still pending; these frames run them.
    StepFrames(2);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[static_cast<std::size_t>(t)].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(s.TaskCount(), 0u);
}

// The engine makes the dispatcher before the first scene of every run, so the thread that loads
// scenes is the recorded main thread.
TEST_F(SchedulerTest, ThreadDispatcherIsMadeBeforeTheFirstSceneOfEachRun) {
    for (int run = 0; run < 2; ++run) {
        Engine::Player::Reset();
        EXPECT_EQ(Engine::GameObject::Find("ThreadDispatcher"), nullptr) << run;
        bool seenWhileBuilding = false;
        // The scene's builder looks for the dispatcher itself, because a check after loading could
        // not tell which of the two was made first.
        Engine::SceneManager::RegisterScene("Main", [&](Engine::Scene) {
            seenWhileBuilding = Engine::GameObject::Find("ThreadDispatcher") != nullptr;
        });
        Engine::SceneManager::LoadScene("Main");
        StepFrames(1);
        EXPECT_TRUE(seenWhileBuilding) << run;
        EXPECT_TRUE(ThreadDispatcher::IsMainThread(std::this_thread::get_id())) << run;
        // Starts as true so that the thread has to write false.
        bool otherIsMain = true;
        std::thread([&] { otherIsMain = ThreadDispatcher::IsMainThread(std::this_thread::get_id()); }).join();
        EXPECT_FALSE(otherIsMain) << run;
    }
}

TEST_F(SchedulerTest, ThreadDispatcherAttachesOtherThreadsOnly) {
    using Engine::JavaVM;
    // Joins before returning, so the callback may use locals of the test by reference.
    auto onOtherThread = [](const std::function<void()>& f) { std::thread(f).join(); };

    // before the dispatcher exists every thread counts as the main thread: nothing is attached
    EXPECT_TRUE(ThreadDispatcher::IsMainThread(std::thread::id()));
    onOtherThread([] {
        bool attached = true;
        ThreadDispatcher::CheckThreadAttach([&] { attached = JavaVM::IsCurrentThreadAttached(); });
        EXPECT_FALSE(attached);
    });

    ThreadDispatcher::Initialize();
    ThreadDispatcher::Initialize();  // a living one is kept
    Engine::GameObject* object = Engine::GameObject::Find("ThreadDispatcher");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->hideFlags(), Engine::HideFlags::HideAndDontSave);
    EXPECT_TRUE(ThreadDispatcher::IsMainThread(std::this_thread::get_id()));

    int ran = 0;
    ThreadDispatcher::CheckThreadAttach([&] { ++ran; });
    EXPECT_EQ(JavaVM::AttachedThreadCount(), 0) << "the main thread is not attached again";
    onOtherThread([&] {
        EXPECT_FALSE(ThreadDispatcher::IsMainThread(std::this_thread::get_id()));
        // The call that attaches the thread is the one that detaches it: the nested call finds it
        // attached and leaves it so, and the outer one detaches on return.
        ThreadDispatcher::CheckThreadAttach([&] {
            ++ran;
            EXPECT_TRUE(JavaVM::IsCurrentThreadAttached());
            ThreadDispatcher::CheckThreadAttach([] {});  // nested: still attached after it
            EXPECT_TRUE(JavaVM::IsCurrentThreadAttached());
        });
        EXPECT_FALSE(JavaVM::IsCurrentThreadAttached());
        // The exception reaches the caller, so the detach has to happen while it passes through.
        EXPECT_THROW(ThreadDispatcher::CheckThreadAttach([] { throw std::runtime_error("x"); }), std::runtime_error);
        EXPECT_FALSE(JavaVM::IsCurrentThreadAttached()) << "detached also when the callback throws";
    });
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(JavaVM::AttachedThreadCount(), 0);
}

}  // namespace
