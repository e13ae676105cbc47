/*
 * Posts work and timers to the main thread queue, then drains it by hand and checks what ran, in
 * which order and on which thread. The queue, the timers, the time source and the error handler
 * are reached through static functions and outlive a single test, so the fixture resets them
 * around each one. SetUp records the thread running the test as the main one, which is what later
 * lets it drain.
 */
#include "runtime/MainThread.h"

#include <gtest/gtest.h>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Exceptions.h"

namespace {

using namespace System;

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Record();
        MainThread::Clear();
        // The lambda captures the fixture and reads now at each call, so a test moves time by
        // assigning now. TearDown has to unset it before the fixture is destroyed.
        MainThread::SetTimeSource([this] { return now; });
    }
    void TearDown() override {
        MainThread::Clear();
        MainThread::SetTimeSource(nullptr);
        MainThread::SetErrorHandler(nullptr);
    }
    TimeSpan now;
};

TEST_F(MainThreadTest, RecordsTheCallingThread) {
    EXPECT_TRUE(MainThread::IsCurrent());
    EXPECT_EQ(MainThread::Id(), std::this_thread::get_id());
    // Starts as true so that a thread which never wrote the flag would fail the test.
    bool otherIsMain = true;
    std::thread([&] { otherIsMain = MainThread::IsCurrent(); }).join();
    EXPECT_FALSE(otherIsMain);
}

TEST_F(MainThreadTest, DrainRunsInOrderAndLeavesNewPostsForTheNextDrain) {
    std::vector<std::string> log;
    MainThread::Post([&] {
        log.push_back("a");
        // Posted while the first drain is running, so it waits: that drain logs a and b and leaves
        // one item pending.
        MainThread::Post([&] { log.push_back("c"); });
    });
    MainThread::Post([&] { log.push_back("b"); });
    EXPECT_EQ(MainThread::Pending(), 2u);
    MainThread::Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(MainThread::Pending(), 1u);
    MainThread::Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(MainThread::Pending(), 0u);
}

TEST_F(MainThreadTest, AThrowingItemGoesToTheHandlerAndTheRestRun) {
    std::vector<std::string> errors;
    MainThread::SetErrorHandler([&](std::exception_ptr e) { errors.push_back(ExceptionToString(e)); });
    int ran = 0;
    MainThread::Post([] { throw InvalidOperationException("first"); });
    MainThread::Post([&] { ++ran; });
    MainThread::Post([] { throw std::runtime_error("second"); });
    MainThread::Post([&] { ++ran; });
    MainThread::Drain();
    EXPECT_EQ(ran, 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "System.InvalidOperationException: first");
    // A standard exception has no managed type name, so just its message is looked for, not the
    // whole text.
    EXPECT_NE(errors[1].find("second"), std::string::npos);
}

TEST_F(MainThreadTest, DrainOffTheMainThreadThrows) {
    bool threw = false;
    std::thread([&] {
        try {
            // Caught inside the thread, because an exception that leaves a thread function ends
            // the process.
            MainThread::Drain();
        } catch (const InvalidOperationException&) {
            threw = true;
        }
    }).join();
    EXPECT_TRUE(threw);
}

TEST_F(MainThreadTest, PostsFromManyThreadsRunOnceEachInPerThreadOrder) {
    constexpr int threads = 4, perThread = 500;
    // These vectors need no lock: the workers just post, and the items that write here run in
    // Drain on this thread.
    std::vector<std::vector<int>> seen(threads);
    std::vector<std::thread::id> runners;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                MainThread::Post([&, t, i] {
                    seen[t].push_back(i);
                    runners.push_back(std::this_thread::get_id());
                });
        });
    }
    std::atomic<bool> done{false};
    // Joining on a helper thread leaves the main thread free to drain while the workers are still
    // posting.
    std::thread joiner([&] {
        for (auto& w : workers) w.join();
        done = true;
    });
    while (!done) MainThread::Drain();
    joiner.join();
    // Items posted after the loop's last drain but before done was seen are picked up here.
    MainThread::Drain();
    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(perThread));
        for (int i = 0; i < perThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
    for (auto id : runners) ASSERT_EQ(id, std::this_thread::get_id());
}

TEST_F(MainThreadTest, TimersRunWhenTheTimeSourceReachesThem) {
    std::vector<int> fired;
    // Posted before the earlier timers, so the expected order has to come from the due times.
    MainThread::PostAt(TimeSpan::FromSeconds(2), [&] { fired.push_back(2); });
    MainThread::PostAt(TimeSpan::FromSeconds(1), [&] { fired.push_back(1); });
    MainThread::PostAt(TimeSpan::FromSeconds(1),
                       [&] { fired.push_back(11); });  // same time: in posting order
    auto cancelled = MainThread::PostAt(TimeSpan::FromSeconds(1), [&] { fired.push_back(-1); });
    EXPECT_TRUE(MainThread::CancelTimer(cancelled));
    EXPECT_FALSE(MainThread::CancelTimer(cancelled));

    MainThread::Drain();
    EXPECT_TRUE(fired.empty());
    // A timer is due once the time equals its own: both live timers at 1 run, and the one at 2
    // stays.
    now = TimeSpan::FromSeconds(1);
    MainThread::Drain();
    EXPECT_EQ(fired, (std::vector<int>{1, 11}));
    EXPECT_EQ(MainThread::PendingTimers(), 1u);
    now = TimeSpan::FromSeconds(5);
    MainThread::Drain();
    EXPECT_EQ(fired, (std::vector<int>{1, 11, 2}));
    EXPECT_EQ(MainThread::PendingTimers(), 0u);
}

TEST_F(MainThreadTest, RunOnMainThreadIsInlineOnlyOnTheMainThread) {
    int ran = 0;
    RunOnMainThread([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    // Off the main thread the call just queues the work, so ran stays at 1 until the drain.
    std::thread([&] { RunOnMainThread([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 1);
    MainThread::Drain();
    EXPECT_EQ(ran, 2);
}

}  // namespace
