/*
 * Checks what happens to a suspended coroutine when nothing is left that could finish the task it
 * awaits: its frame is destroyed without resuming and its own task ends canceled. Hold is the
 * awaiting coroutine, and an Alive object inside it counts live frames and notes the thread that
 * destroyed the last one. The tests drop sources, timers or the frame itself, then look at the
 * count, the task states and whether anything resumed. A frame given up on another thread is freed
 * when the main thread drains.
 */
#include <gtest/gtest.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "TaskTestSupport.h"
#include "runtime/CancellationTokenSource.h"
#include "runtime/Delay.h"
#include "runtime/Task.h"
#include "runtime/TaskCompletionSource.h"
#include "runtime/WhenAll.h"

namespace {

using namespace System;

class TaskAbandonedTest : public TaskTesting::MainThreadFixture {};

// Counts the live frames of the coroutines below and the thread that last destroyed one.
struct Alive {
    Alive(int& count, std::thread::id& endedOn) : count(count), endedOn(endedOn) { ++count; }
    ~Alive() {
        --count;
        endedOn = std::this_thread::get_id();
    }
    // Both references point to locals of the test, which have to outlive the frames.
    int& count;
    std::thread::id& endedOn;
};

// The task is taken by value, so the frame itself keeps the awaited task alive. The Alive object
// is a local of the frame and goes when the frame does.
template <class T>
Task<void> Hold(Task<T> task, int& frames, std::thread::id& endedOn) {
    Alive alive(frames, endedOn);
    co_await task;
}

struct Abandoned {
    Task<void> waiting;                            // the coroutine that awaits
    // A weak pointer can tell whether the awaited state is gone without keeping it alive.
    std::weak_ptr<detail::TaskStateBase> awaited;  // what it awaits
};

TEST_F(TaskAbandonedTest, AnAwaitNothingCanEndFreesTheFrameAndWhatItAwaited) {
    struct Case {
        const char* name;
        // Starts a coroutine awaiting work, then drops every way that work could still end.
        std::function<Abandoned(int&, std::thread::id&)> run;
    };
    const Case cases[] = {
        {"completion source dropped",
         [](int& frames, std::thread::id& on) {
             // Held by pointer so that it can be dropped at a chosen moment, after Hold has
             // suspended on its task.
             auto tcs = std::make_unique<TaskCompletionSource<int>>();
             Task<int> awaited = tcs->Task();
             Abandoned out{Hold(awaited, frames, on), awaited.StatePtr()};
             tcs.reset();
             return out;
         }},
        {"delay without end",
         [](int& frames, std::thread::id& on) {
             // This delay has no end and no token, so nothing can finish it once the local handle
             // goes.
             Task<void> awaited = Delay(-1);
             return Abandoned{Hold(awaited, frames, on), awaited.StatePtr()};
         }},
        {"delay whose timer was dropped",
         [](int& frames, std::thread::id& on) {
             Task<void> awaited = Delay(5000);
             Abandoned out{Hold(awaited, frames, on), awaited.StatePtr()};
             // The timer was the one thing left that would have completed this delay, and Clear
             // drops it.
             MainThread::Clear();
             return out;
         }},
        {"delay on a dropped cancellation source",
         [](int& frames, std::thread::id& on) {
             auto cts = std::make_unique<CancellationTokenSource>();
             // Cancelling the source could still end this delay, so the await stays alive until
             // the source is dropped.
             Task<void> awaited = Delay(-1, cts->Token());
             Abandoned out{Hold(awaited, frames, on), awaited.StatePtr()};
             cts.reset();
             return out;
         }},
        {"gathered tasks, one source dropped",
         [](int& frames, std::thread::id& on) {
             auto tcs = std::make_unique<TaskCompletionSource<int>>();
             // One part is already complete, but the gathered task also needs the other, which can
             // no longer finish.
             Task<std::vector<int>> awaited = WhenAll(std::vector<Task<int>>{Task<int>::FromResult(1), tcs->Task()});
             Abandoned out{Hold(awaited, frames, on), awaited.StatePtr()};
             tcs.reset();
             return out;
         }},
        {"continuation of a dropped source",
         [](int& frames, std::thread::id& on) {
             auto tcs = std::make_unique<TaskCompletionSource<int>>();
             // The await is one step away from the source: dropping the source has to release the
             // continuation's task as well.
             Task<int> awaited = tcs->Task().ContinueWith([](const Task<int>& t) { return t.Result(); });
             Abandoned out{Hold(awaited, frames, on), awaited.StatePtr()};
             tcs.reset();
             return out;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int frames = 0;
        std::thread::id endedOn;
        // The handles local to run are gone once it returns, so the frame must already be freed
        // here, without a drain.
        Abandoned abandoned = c.run(frames, endedOn);
        EXPECT_EQ(frames, 0);
        EXPECT_TRUE(abandoned.awaited.expired());
        // Dropped without resuming, the frame ends its own task canceled.
        EXPECT_TRUE(abandoned.waiting.IsCanceled());
    }
}

TEST_F(TaskAbandonedTest, AWaiterOfAnAbandonedCoroutineSeesItCanceled) {
    int frames = 0;
    std::thread::id endedOn;
    auto tcs = std::make_unique<TaskCompletionSource<int>>();
    Task<void> inner = Hold(tcs->Task(), frames, endedOn);
    bool canceled = false;
    // The coroutine gets its data as parameters, which are kept in its frame. Captures would stay
    // in the lambda object instead.
    auto outer = [](Task<void> inner, bool& canceled) -> Task<void> {
        try {
            co_await inner;
        } catch (const TaskCanceledException&) {
            canceled = true;
        }
    };
    Task<void> waiting = outer(inner, canceled);
    // This sets off a chain within the call: Hold's frame is destroyed, inner becomes canceled,
    // and outer resumes with the exception. It catches that, so its own task ends successfully.
    tcs.reset();
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(canceled);
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());
}

TEST_F(TaskAbandonedTest, AFrameAbandonedOnAnotherThreadIsFreedOnTheMainThread) {
    int frames = 0;
    std::thread::id endedOn;
    auto tcs = std::make_unique<TaskCompletionSource<int>>();
    Task<void> waiting = Hold(tcs->Task(), frames, endedOn);
    // Dropping the source off the main thread does not destroy the frame there, so the count is
    // still 1 until the drain.
    std::thread([&] { tcs.reset(); }).join();
    EXPECT_EQ(frames, 1);
    MainThread::Drain();
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(endedOn, MainThread::Id());
    EXPECT_TRUE(waiting.IsCanceled());
}

// A coroutine whose frame its caller destroys, as a routine's frame is destroyed with its owner.
struct Detached {
    struct promise_type {
        Detached get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body runs at once, up to its first await.
        std::suspend_never initial_suspend() noexcept { return {}; }
        // Stopping at the end keeps the frame until someone destroys it through the handle;
        // otherwise it would free itself and leave the handle dangling.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    // The struct has no destructor, so its user must call destroy.
    std::coroutine_handle<promise_type> handle;
};

TEST_F(TaskAbandonedTest, AnAwaitWhoseFrameIsDestroyedNeverResumes) {
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<TaskCompletionSource<int>>&)> end;
    };
    const Case cases[] = {
        {"then completed", [](auto& tcs) { tcs->SetResult(1); }},
        {"then completed on another thread", [](auto& tcs) { std::thread([&] { tcs->SetResult(1); }).join(); }},
        {"then abandoned", [](auto& tcs) { tcs.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool resumed = false;
        auto tcs = std::make_unique<TaskCompletionSource<int>>();
        auto body = [](Task<int> task, bool& resumed) -> Detached {
            co_await task;
            resumed = true;
        };
        Detached detached = body(tcs->Task(), resumed);
        // The body is suspended in its await here. The source may still know of that await, and
        // what happens to it next must not touch the freed frame.
        detached.handle.destroy();
        c.end(tcs);
        // Gives a resumption queued by the other thread its chance to run, which would show up in
        // resumed.
        MainThread::Drain();
        EXPECT_FALSE(resumed);
    }
}

}  // namespace
