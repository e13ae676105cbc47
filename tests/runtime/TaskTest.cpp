/*
 * Checks tasks and coroutines from start to end: results, errors, cancellation, continuations,
 * pool work and the thread a coroutine resumes on. A coroutine runs at once up to its first
 * unfinished await. If the awaited task completes on the main thread it resumes inline; if it
 * completes elsewhere, the resumption is queued and waits for a drain or for a blocking Result
 * call on the main thread. The tests hold work back with completion sources and flags so that the
 * await is in place before the completion comes.
 */
#include "runtime/Task.h"

#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TaskTestSupport.h"
#include "runtime/Exceptions.h"
#include "runtime/TaskCompletionSource.h"
#include "runtime/ThreadPool.h"

namespace {

using namespace System;
using TaskTesting::SpinUntil;

class TaskTest : public TaskTesting::MainThreadFixture {};

Task<int> Plus(Task<int> task, int add) {
    int value = co_await task;
    co_return value + add;
}

Task<void> Record(Task<int> task, std::vector<std::string>& log) {
    // The two entries mark either side of the await, so the log shows whether the coroutine is
    // still suspended.
    log.push_back("before");
    int value = co_await task;
    log.push_back("after " + std::to_string(value));
}

Task<int> Throws() {
    throw InvalidOperationException("bad state");
    // Never reached, but it makes the function a coroutine. Without it the exception would leave
    // the call itself instead of ending up in the task.
    co_return 0;
}

Task<void> CancelsItself() {
    co_await Task<>::CompletedTask();
    // This exception type ends the task as canceled, where others make it faulted.
    throw OperationCanceledException();
}

TEST_F(TaskTest, CoroutinesRunEagerlyAndAwaitCompletedTasksInline) {
    Task<int> done = Plus(Task<int>::FromResult(2), 3);
    ASSERT_TRUE(done.IsCompletedSuccessfully());  // no suspension at all
    EXPECT_EQ(done.Result(), 5);

    TaskCompletionSource<int> tcs;
    std::vector<std::string> log;
    Task<void> waiting = Record(tcs.Task(), log);
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));  // ran up to its await
    EXPECT_FALSE(waiting.IsCompleted());
    tcs.SetResult(7);  // completion on the main thread resumes inline
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after 7"}));
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());
    EXPECT_EQ(MainThread::Pending(), 0u);
}

TEST_F(TaskTest, ErrorsPropagateThroughAwaitsAndResult) {
    // The call does not throw; the error is stored in the returned task, and Result rethrows it
    // with its own type.
    Task<int> failed = Throws();
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), InvalidOperationException);
    EXPECT_EQ(ExceptionMessage(failed.Exception()), "bad state");
    ASSERT_EQ(failed.Errors().size(), 1u);

    // The await inside Plus rethrows the error, which then becomes the error of the new task.
    Task<int> chained = Plus(failed, 1);
    EXPECT_TRUE(chained.IsFaulted());
    EXPECT_THROW(chained.Result(), InvalidOperationException);

    Task<void> canceled = CancelsItself();
    EXPECT_TRUE(canceled.IsCanceled());
    // A canceled task has no stored exception, although Result still throws.
    EXPECT_EQ(canceled.Exception(), nullptr);
    EXPECT_THROW(canceled.Result(), OperationCanceledException);

    EXPECT_TRUE(Task<>::FromCanceled().IsCanceled());
    EXPECT_THROW(Task<>::FromCanceled().Result(), TaskCanceledException);
    EXPECT_TRUE(Task<>::FromException(std::make_exception_ptr(std::runtime_error("x"))).IsFaulted());
    EXPECT_TRUE(Task<>::CompletedTask().IsCompletedSuccessfully());
    EXPECT_EQ(Task<>::FromResult(std::string("s")).Result(), "s");
    // A default-constructed task stands for no work at all, so even asking for its state throws.
    EXPECT_THROW(Task<int>().IsCompleted(), InvalidOperationException);
}

TEST_F(TaskTest, ContinueWithWorksWithoutCoroutines) {
    TaskCompletionSource<int> tcs;
    Task<std::string> text =
        tcs.Task().ContinueWith([](const Task<int>& t) { return std::to_string(t.Result() * 2); });
    // Both continuations are attached before the source is set. The callback gets the finished
    // task, so 21 becomes "42", and what the second one throws lands in the task it returned.
    Task<void> fails =
        text.ContinueWith([](const Task<std::string>&) { throw std::runtime_error("in callback"); });
    EXPECT_FALSE(text.IsCompleted());
    tcs.SetResult(21);
    EXPECT_EQ(text.Result(), "42");
    EXPECT_TRUE(fails.IsFaulted());
    // On an already completed task the callback runs at once.
    int seen = 0;
    Task<int>::FromResult(5).ContinueWith([&](const Task<int>& t) { seen = t.Result(); });
    EXPECT_EQ(seen, 5);
}

TEST_F(TaskTest, CompletionOnAPoolThreadResumesOnTheMainThreadAtDrain) {
    // Holds the worker back until the coroutine below has suspended, so the completion has to come
    // from the pool thread.
    std::atomic<bool> release{false};
    Task<std::thread::id> work = ThreadPool::Run([&] {
        while (!release) std::this_thread::yield();
        return std::this_thread::get_id();
    });
    std::thread::id resumedOn;
    // The captures live in this lambda object, not in the coroutine's frame, so it is kept in a
    // named local until the task has ended.
    auto body = [&]() -> Task<std::thread::id> {
        auto worker = co_await work;
        resumedOn = std::this_thread::get_id();
        co_return worker;
    };
    Task<std::thread::id> awaiting = body();
    release = true;
    ASSERT_TRUE(SpinUntil([&] { return work.IsCompleted(); }));
    // Completion and the queued resumption are waited for separately, so the test does not depend
    // on which shows first.
    ASSERT_TRUE(SpinUntil([&] { return MainThread::Pending() == 1; }));
    EXPECT_FALSE(awaiting.IsCompleted());  // waits for the main thread's queue
    MainThread::Drain();
    ASSERT_TRUE(awaiting.IsCompletedSuccessfully());
    EXPECT_EQ(resumedOn, MainThread::Id());
    EXPECT_NE(awaiting.Result(), MainThread::Id());  // the work itself ran on a worker
}

TEST_F(TaskTest, ResumeOnMainThreadHopsFromAWorker) {
    Task<std::thread::id> hop = ThreadPool::Run([]() -> Task<std::thread::id> {
        EXPECT_TRUE(ThreadPool::IsWorkerThread());
        co_await ResumeOnMainThread();
        co_return std::this_thread::get_id();
    });
    // Result() on the main thread drains the queue while it waits, so the hop can finish.
    EXPECT_EQ(hop.Result(), MainThread::Id());
}

TEST_F(TaskTest, BlockingWaitInsideADrainStillRunsMainThreadWork) {
    std::thread::id answer;
    MainThread::Post([&] {
        // This blocks inside an item that Drain is already running. The wait has to run queued
        // items itself, or the hop would never happen and both sides would wait forever.
        answer = ThreadPool::Run([]() -> Task<std::thread::id> {
                     co_await ResumeOnMainThread();
                     co_return std::this_thread::get_id();
                 }).Result();
    });
    MainThread::Drain();
    EXPECT_EQ(answer, MainThread::Id());
}

TEST_F(TaskTest, RunKeepsACoroutineLambdaAliveUntilItsTaskEnds) {
    TaskCompletionSource<void> gate;
    // The string is kept in the closure, which the frame merely refers to. Run therefore has to
    // hold the closure past the await, until the task ends.
    Task<std::size_t> task =
        ThreadPool::Run([text = std::string("captured text"), gate]() -> Task<std::size_t> {
            co_await gate.Task();
            co_return text.size();  // the closure must still be alive here
        });
    ASSERT_TRUE(SpinUntil([&] { return ThreadPool::WorkerCount() > 0; }));
    // Gives the worker time to reach the gate. The result is the same if it gets there late, since
    // awaiting a completed task just goes on.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    gate.SetResult();
    EXPECT_EQ(task.Result(), std::string("captured text").size());

    Task<int> failing = ThreadPool::Run([]() -> int { throw std::runtime_error("worker failed"); });
    // Wait returns normally for a faulted task, unlike Result, so the state can be read
    // afterwards.
    failing.Wait();
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_EQ(ExceptionMessage(failing.Exception()), "worker failed");
}

TEST_F(TaskTest, TaskCompletionSourceSetFromOtherThreads) {
    TaskCompletionSource<int> tcs;
    std::vector<std::string> log;
    Task<void> awaiting = Record(tcs.Task(), log);
    std::atomic<int> winners{0};
    std::vector<std::thread> setters;
    for (int i = 0; i < 4; ++i)
        setters.emplace_back([&, i] {
            // Four threads race to set the result and just one may win; the others get false.
            if (tcs.TrySetResult(100 + i)) ++winners;
        });
    // A worker blocking in Wait() is released by the setter.
    std::thread waiter([&] { EXPECT_GE(tcs.Task().Result(), 100); });
    for (auto& t : setters) t.join();
    waiter.join();
    EXPECT_EQ(winners.load(), 1);
    // Once the task is complete, the Set form throws where the Try form returns false.
    EXPECT_THROW(tcs.SetResult(1), InvalidOperationException);
    EXPECT_FALSE(tcs.TrySetCanceled());
    EXPECT_EQ(log.size(), 1u);  // not resumed off the main thread
    MainThread::Drain();
    ASSERT_EQ(log.size(), 2u);
    // The winner is not known in advance, so the expected text, "after 100" to "after 103", is
    // built from the task.
    EXPECT_EQ(log[1], "after " + std::to_string(tcs.Task().Result()));
}

TEST_F(TaskTest, TaskCompletionSourceFailures) {
    TaskCompletionSource<void> failed;
    failed.SetException(std::make_exception_ptr(FormatException("bad")));
    EXPECT_THROW(failed.Task().Result(), FormatException);

    TaskCompletionSource<int> several;
    // With two errors, Result throws an aggregate and Errors keeps both, whereas a single error,
    // as above, is rethrown as itself.
    several.SetException(
        {std::make_exception_ptr(FormatException("a")), std::make_exception_ptr(IOException("b"))});
    EXPECT_THROW(several.Task().Result(), AggregateException);
    EXPECT_EQ(several.Task().Errors().size(), 2u);

    TaskCompletionSource<int> canceled;
    canceled.SetCanceled();
    EXPECT_TRUE(canceled.Task().IsCanceled());
    EXPECT_THROW(canceled.Task().Result(), TaskCanceledException);
}

TEST_F(TaskTest, DroppedResumptionDestroysTheFrameAndCancelsItsTask) {
    // The use count shows whether the frame exists: its copy of the pointer makes it 2, and
    // destroying the frame brings it back to 1.
    auto alive = std::make_shared<int>(0);
    TaskCompletionSource<int> tcs;
    auto body = [](Task<int> t, std::shared_ptr<int> keep) -> Task<int> {
        int v = co_await t;
        co_return v + *keep;
    };
    Task<int> task = body(tcs.Task(), alive);
    EXPECT_EQ(alive.use_count(), 2);
    std::thread([&] { tcs.SetResult(1); }).join();  // resumption posted to the main thread
    EXPECT_EQ(MainThread::Pending(), 1u);
    // The queued item owns the suspended frame by now, so dropping the item has to destroy the
    // frame and cancel its task.
    MainThread::Clear();              // ...and dropped
    EXPECT_EQ(alive.use_count(), 1);  // the frame's locals are gone
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(TaskTest, PoolWorkThatThrowsReachesTheMainThreadErrorHandler) {
    std::vector<std::string> errors;
    MainThread::SetErrorHandler([&](std::exception_ptr e) { errors.push_back(ExceptionMessage(e)); });
    // Queued work hands back no task that could carry its error, so the error is posted to the
    // main thread and reaches the handler during the drain.
    ThreadPool::QueueUserWorkItem([] { throw std::runtime_error("lost work"); });
    ASSERT_TRUE(SpinUntil([] { return MainThread::Pending() == 1; }));
    MainThread::Drain();
    EXPECT_EQ(errors, (std::vector<std::string>{"lost work"}));
}

}  // namespace
