/*
 * Checks thread numbering: the recorded main thread is 1, and four workers get distinct numbers
 * from 2 up that stay the same when asked again.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "runtime/MainThread.h"
#include "runtime/ThreadId.h"

namespace {

TEST(ThreadIdTest, MainThreadIsOneAndEveryOtherThreadKeepsANumberOfItsOwn) {
    System::MainThread::Record();
    EXPECT_EQ(System::CurrentManagedThreadId(), 1);
    // Sized before any thread starts, so the workers write to separate slots without a lock or a
    // reallocation.
    std::vector<int> firstAsk(4), secondAsk(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] {
            firstAsk[i] = System::CurrentManagedThreadId();
            secondAsk[i] = System::CurrentManagedThreadId();
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(firstAsk, secondAsk);
    const std::set<int> distinct(firstAsk.begin(), firstAsk.end());
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_GE(*distinct.begin(), 2);
    EXPECT_EQ(System::CurrentManagedThreadId(), 1);
}

}  // namespace
