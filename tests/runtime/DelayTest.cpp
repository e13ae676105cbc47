/*
 * Tests timed waits by moving a clock by hand, so a wait of seconds or days takes no real time. A
 * delay that has come due still waits for MainThread::Drain, so the tests advance first, drain
 * next and then look at the task. Cancelling is the other way out: on the main thread it ends the
 * wait at once, from another thread only at the next Drain.
 */
#include "runtime/Delay.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TaskTestSupport.h"
#include "runtime/CancellationTokenSource.h"
#include "runtime/Clock.h"
#include "runtime/Exceptions.h"
#include "runtime/ManualClock.h"

namespace {

using namespace System;

class DelayTest : public TaskTesting::MainThreadFixture {};

// Turns both outcomes into text, so a test can read a canceled wait through Result() without an
// exception.
Task<std::string> AwaitDelay(TimeSpan delay, CancellationToken token) {
    try {
        co_await Delay(delay, token);
        co_return "done";
    } catch (const TaskCanceledException&) {
        co_return "canceled";
    }
}

TEST_F(DelayTest, ManualClockDrivesDelayThroughTheDefaultTimeSource) {
    MainThread::SetTimeSource(nullptr);  // Clock::Monotonic
    auto clock = std::make_shared<ManualClock>();
    Clock::Install(clock);
    Task<std::string> waiting = AwaitDelay(TimeSpan::FromSeconds(2), {});
    MainThread::Drain();
    EXPECT_FALSE(waiting.IsCompleted());
    // One millisecond short of the 2000 needed, so this Drain must leave the wait pending.
    clock->Advance(TimeSpan::FromMilliseconds(1999));
    MainThread::Drain();
    EXPECT_FALSE(waiting.IsCompleted());
    clock->AdvanceMonotonic(TimeSpan::FromMilliseconds(1));
    EXPECT_FALSE(waiting.IsCompleted());  // due, but only a Drain completes it
    MainThread::Drain();
    EXPECT_EQ(waiting.Result(), "done");
}

TEST_F(DelayTest, DelaysCompleteInDueOrder) {
    std::vector<int> order;
    // The coroutine reaches `order` through this closure, so `record` must outlive the tasks it
    // starts.
    auto record = [&](int ms) -> Task<void> {
        co_await Delay(ms);
        order.push_back(ms);
    };
    auto a = record(30), b = record(10), c = record(20);
    // At 25 ms the delays of 10 and 20 are both due in one Drain and must finish by due time,
    // although 30 was started first. The next step reaches 25 + 5 = 30.
    Advance(TimeSpan::FromMilliseconds(25));
    MainThread::Drain();
    EXPECT_EQ(order, (std::vector<int>{10, 20}));
    Advance(TimeSpan::FromMilliseconds(5));
    MainThread::Drain();
    EXPECT_EQ(order, (std::vector<int>{10, 20, 30}));
}

TEST_F(DelayTest, ZeroNegativeAndInfinite) {
    EXPECT_TRUE(Delay(TimeSpan::Zero()).IsCompletedSuccessfully());
    EXPECT_THROW(Delay(TimeSpan::FromMilliseconds(-2)), ArgumentOutOfRangeException);
    CancellationTokenSource cts;
    // Minus one millisecond means no time limit, while -2 above is out of range. Only the token
    // can end this wait.
    Task<void> forever = Delay(-1, cts.Token());
    Advance(TimeSpan::FromDays(1000));
    MainThread::Drain();
    EXPECT_FALSE(forever.IsCompleted());
    cts.Cancel();
    EXPECT_TRUE(forever.IsCanceled());
}

TEST_F(DelayTest, CancellationBeforeAndDuringADelay) {
    CancellationTokenSource before;
    before.Cancel();
    Task<void> early = Delay(TimeSpan::FromSeconds(1), before.Token());
    EXPECT_TRUE(early.IsCanceled());
    EXPECT_THROW(early.Result(), TaskCanceledException);
    // A token canceled beforehand must not leave a timer behind.
    EXPECT_EQ(MainThread::PendingTimers(), 0u);

    CancellationTokenSource during;
    Task<std::string> waiting = AwaitDelay(TimeSpan::FromSeconds(5), during.Token());
    Advance(TimeSpan::FromSeconds(1));
    MainThread::Drain();
    EXPECT_FALSE(waiting.IsCompleted());
    during.Cancel();  // on the main thread: the awaiting coroutine resumes inline
    EXPECT_EQ(waiting.Result(), "canceled");
    EXPECT_EQ(MainThread::PendingTimers(), 0u);  // the timer went with it
}

TEST_F(DelayTest, CancelFromAnotherThreadResumesOnTheMainThread) {
    CancellationTokenSource cts;
    std::thread::id resumedOn;
    auto body = [&]() -> Task<void> {
        try {
            co_await Delay(TimeSpan::FromSeconds(5), cts.Token());
        } catch (const TaskCanceledException&) {
            resumedOn = std::this_thread::get_id();
        }
    };
    Task<void> waiting = body();
    // Joining first means Cancel has fully returned, so the check below shows that the resume was
    // queued and not run on that thread.
    std::thread([&] { cts.Cancel(); }).join();
    EXPECT_FALSE(waiting.IsCompleted());
    MainThread::Drain();
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());
    EXPECT_EQ(resumedOn, MainThread::Id());
}

TEST_F(DelayTest, CompletedDelayLeavesNoCallbackOnTheToken) {
    CancellationTokenSource cts;
    Task<void> d = Delay(TimeSpan::FromSeconds(1), cts.Token());
    Advance(TimeSpan::FromSeconds(1));
    MainThread::Drain();
    EXPECT_TRUE(d.IsCompletedSuccessfully());
    cts.Cancel();  // the finished delay is no longer registered
    EXPECT_TRUE(d.IsCompletedSuccessfully());
}

}  // namespace
