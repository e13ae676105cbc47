/*
 * Checks cancellation from the source through its tokens to callbacks, linked sources and delays.
 * Cancelling runs the registered callbacks on the calling thread and gathers what they throw.
 * Timed cancellation depends on the test clock, so those tests advance the time and then drain the
 * main thread. The last test uses real threads to check that unregistering waits for a callback
 * already in progress.
 */
#include "runtime/CancellationTokenSource.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TaskTestSupport.h"
#include "runtime/Delay.h"
#include "runtime/Exceptions.h"

namespace {

using namespace System;

class CancellationTest : public TaskTesting::MainThreadFixture {};

TEST_F(CancellationTest, CallbacksRunOnceNewestFirstAndLateOnesAtOnce) {
    CancellationTokenSource cts;
    CancellationToken token = cts.Token();
    std::vector<std::string> log;
    token.Register([&] { log.push_back("first"); });
    auto removed = token.Register([&] { log.push_back("removed"); });
    token.Register([&] { log.push_back("last"); });
    // True means the callback was taken out before it could run, so it is absent from the log
    // below.
    EXPECT_TRUE(removed.Unregister());
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());

    cts.Cancel();
    cts.Cancel();  // a second cancel does nothing
    EXPECT_EQ(log, (std::vector<std::string>{"last", "first"}));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(token.StopToken().stop_requested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
    // The source is already cancelled, so the callback runs inside Register itself.
    token.Register([&] { log.push_back("late"); });
    EXPECT_EQ(log.back(), "late");
}

TEST_F(CancellationTest, AThrowingCallbackDoesNotStopTheOthers) {
    CancellationTokenSource cts;
    int ran = 0;
    // Registered first and therefore run last, after both throwing callbacks, so its count proves
    // that the errors did not end the run.
    cts.Token().Register([&] { ++ran; });
    cts.Token().Register([] { throw std::runtime_error("one"); });
    cts.Token().Register([] { throw InvalidOperationException("two"); });
    try {
        cts.Cancel();
        FAIL() << "no error";
    } catch (const AggregateException& e) {
        // The errors are listed in the order the callbacks ran, newest first: "two" before "one".
        ASSERT_EQ(e.InnerExceptions().size(), 2u);
        EXPECT_EQ(ExceptionMessage(e.InnerExceptions()[0]), "two");
        EXPECT_EQ(ExceptionMessage(e.InnerExceptions()[1]), "one");
    }
    EXPECT_EQ(ran, 1);
}

TEST_F(CancellationTest, DefaultAndPreCanceledTokens) {
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_FALSE(none.StopToken().stop_possible());
    bool ran = false;
    // A token without a source can never be cancelled, so the callback is not run.
    none.Register([&] { ran = true; });
    EXPECT_FALSE(ran);

    CancellationToken canceled(true);
    EXPECT_TRUE(canceled.IsCancellationRequested());
    canceled.Register([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(CancellationTest, LinkedSourcesFollowAnyParentUntilDisposed) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    EXPECT_FALSE(linked.IsCancellationRequested());
    // One cancelled parent is enough, and cancelling does not spread from the linked source to the
    // other parent.
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());

    CancellationTokenSource c;
    auto unlinked = CancellationTokenSource::CreateLinkedTokenSource({c.Token()});
    // Disposing detaches the source from its parent, so cancelling c no longer reaches it. The
    // state can still be read afterwards, but Cancel and Token throw.
    unlinked.Dispose();
    c.Cancel();
    EXPECT_FALSE(unlinked.IsCancellationRequested());
    EXPECT_THROW(unlinked.Cancel(), ObjectDisposedException);
    EXPECT_THROW(unlinked.Token(), ObjectDisposedException);

    // A parent that is already cancelled makes the linked source start out cancelled.
    auto already = CancellationTokenSource::CreateLinkedTokenSource({CancellationToken(true)});
    EXPECT_TRUE(already.IsCancellationRequested());
}

TEST_F(CancellationTest, CancelAfterRunsOnTheDelayClock) {
    CancellationTokenSource cts;
    Task<void> delay = Delay(TimeSpan::FromSeconds(10), cts.Token());
    cts.CancelAfter(TimeSpan::FromSeconds(2));
    cts.CancelAfter(TimeSpan::FromSeconds(3));  // replaces the first
    // This reaches the replaced deadline of 2 s, where nothing may happen. One more second reaches
    // the valid one at 3 s.
    Advance(TimeSpan::FromSeconds(2));
    MainThread::Drain();
    EXPECT_FALSE(cts.IsCancellationRequested());
    Advance(TimeSpan::FromSeconds(1));
    MainThread::Drain();
    EXPECT_TRUE(cts.IsCancellationRequested());
    EXPECT_TRUE(delay.IsCanceled());
    // The 10 s delay was cancelled at 3 s, and its timer must be gone too, not left waiting for
    // the remaining 7 s.
    EXPECT_EQ(MainThread::PendingTimers(), 0u);

    CancellationTokenSource disposed;
    disposed.CancelAfter(1);
    // Disposing has to remove the pending timer as well.
    disposed.Dispose();
    EXPECT_EQ(MainThread::PendingTimers(), 0u);
    EXPECT_THROW(disposed.CancelAfter(1), ObjectDisposedException);
    EXPECT_THROW(CancellationTokenSource().CancelAfter(TimeSpan::FromMilliseconds(-5)),
                 ArgumentOutOfRangeException);
}

TEST_F(CancellationTest, UnregisterWaitsForACallbackRunningElsewhere) {
    CancellationTokenSource cts;
    std::atomic<bool> entered{false}, release{false}, finished{false};
    auto registration = cts.Token().Register([&] {
        entered = true;
        while (!release) std::this_thread::yield();
        finished = true;
    });
    std::thread canceler([&] { cts.Cancel(); });
    // Unregister must not be called before the callback has started, or it would simply remove it
    // and return true.
    ASSERT_TRUE(TaskTesting::SpinUntil([&] { return entered.load(); }));
    std::thread releaser([&] {
        // The callback is held a little longer so that Unregister below meets it while it is still
        // running.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    EXPECT_FALSE(registration.Unregister());  // too late to remove: waits for it instead
    // Checked before the join, so it holds because Unregister waited and not because the thread
    // had ended.
    EXPECT_TRUE(finished);
    canceler.join();
    releaser.join();
}

}  // namespace
