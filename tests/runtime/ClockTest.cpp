/*
 * Checks the process-wide clock with a hand-driven clock, with the system clock and under
 * concurrent use. Wall time and monotonic time are separate readings: the first can be set back,
 * the second does not decrease. An installed clock stays in force for later code, so each test
 * resets it, either at its start or at its end.
 */
#include "runtime/Clock.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

#include "runtime/Exceptions.h"
#include "runtime/ManualClock.h"

namespace {

using namespace System;

TEST(ClockTest, ManualClockDrivesEveryReading) {
    auto clock = std::make_shared<ManualClock>(DateTime(2030, 6, 1, 8, 0, 0, DateTimeKind::Utc),
                                               TimeSpan::FromHours(-4));
    Clock::Install(clock);
    EXPECT_EQ(Clock::UtcNow(), DateTime(2030, 6, 1, 8, 0, 0));
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    // Local time is UTC plus the offset: 08:00 with -4 hours gives 04:00.
    EXPECT_EQ(Clock::Now(), DateTime(2030, 6, 1, 4, 0, 0));
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2030, 6, 1));
    EXPECT_EQ(Clock::Monotonic(), TimeSpan::Zero());

    // Advance moves both readings: the wall clock to 08:01:30 and the monotonic time to 90 s.
    clock->Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2030, 6, 1, 8, 1, 30));
    EXPECT_EQ(Clock::Monotonic(), TimeSpan::FromSeconds(90));

    clock->AdvanceMonotonic(TimeSpan::FromSeconds(10));  // wall time stays
    EXPECT_EQ(Clock::UtcNow(), DateTime(2030, 6, 1, 8, 1, 30));
    EXPECT_EQ(Clock::Monotonic(), TimeSpan::FromSeconds(100));

    clock->SetUtcNow(DateTime(2020, 1, 1));  // the wall clock may be set back; monotonic time is not
    EXPECT_EQ(Clock::UtcNow(), DateTime(2020, 1, 1));
    // The date passed in had no kind, yet the reading is still marked as UTC.
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Clock::Monotonic(), TimeSpan::FromSeconds(100));
    EXPECT_THROW(clock->Advance(TimeSpan::FromTicks(-1)), ArgumentOutOfRangeException);
    EXPECT_THROW(clock->AdvanceMonotonic(TimeSpan::FromTicks(-1)), ArgumentOutOfRangeException);

    Clock::Reset();
    EXPECT_EQ(Clock::Current(), Clock::System());
}

TEST(ClockTest, SystemClockIsPlausibleAndMonotonic) {
    Clock::Reset();
    DateTime now = Clock::UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GT(now.Year(), 2020);
    // The two readings are taken at slightly different moments, so their difference may stray from
    // the offset by up to 5 s.
    EXPECT_EQ((Clock::Now() - now - Clock::LocalOffset()).Duration() < TimeSpan::FromSeconds(5), true);
    TimeSpan last = Clock::Monotonic();
    for (int i = 0; i < 1000; ++i) {
        TimeSpan next = Clock::Monotonic();
        // Equal neighbouring readings are allowed, as the clock may not tick between two calls.
        ASSERT_GE(next, last);
        last = next;
    }
}

TEST(ClockTest, InstallAndReadFromManyThreads) {
    auto clock = std::make_shared<ManualClock>();
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&, i] {
            for (int k = 0; k < 200; ++k) {
                // Thread 0 swaps the clock while the other three read it. The reads have no
                // expected value; the point is that they run during the swaps.
                if (i == 0) {
                    Clock::Install(k % 2 ? clock : nullptr);
                    clock->Advance(TimeSpan::FromMilliseconds(1));
                } else {
                    (void)Clock::UtcNow();
                    (void)Clock::Monotonic();
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    Clock::Reset();
    // One thread advances the clock by 1 ms in each of 200 rounds, whether or not it is installed
    // at that moment, so the sum is exact.
    EXPECT_EQ(clock->Monotonic(), TimeSpan::FromMilliseconds(200));
}

}  // namespace
