/*
 * Checks a countdown timer that is moved by hand: ResetTimer sets the duration and the callback,
 * CustomUpdate takes time off, and the callback runs once at zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "services/ads_analytics/ad_simulator/SimpleTimer.h"

namespace {

using Modules::Advertising::SimpleTimer;

// Here firedAtReset is the count right after ResetTimer, before any step, and firedAfter is the
// total once all steps are done.
struct TimerCase {
    const char* name;
    float duration;
    std::vector<float> steps;
    int firedAtReset;
    int firedAfter;
    float remaining;
};

TEST(SimpleTimerTest, FiresOnceWhenTheCountdownReachesZero) {
    // In the overshoot case 1.0 - 0.75 leaves 0.25, and the next 0.75 would give -0.5, which is
    // clamped to 0. A negative duration is not counted down at all and stays at -1.
    const TimerCase cases[] = {
        {"lands exactly on 0", 1.0f, {0.5f, 0.5f}, 0, 1, 0.0f},
        {"overshoots, clamped to 0", 1.0f, {0.75f, 0.75f}, 0, 1, 0.0f},
        {"steps after the end fire nothing more", 1.0f, {1.0f, 1.0f, 1.0f}, 0, 1, 0.0f},
        {"still running", 2.0f, {0.5f}, 0, 0, 1.5f},
        {"a duration of 0 fires at the reset, once", 0.0f, {1.0f}, 1, 1, 0.0f},
        {"a negative duration never fires", -1.0f, {1.0f}, 0, 0, -1.0f},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        SimpleTimer timer;
        timer.ResetTimer(c.duration, [&] { ++fired; });
        EXPECT_EQ(fired, c.firedAtReset);
        for (float step : c.steps) timer.CustomUpdate(step);
        EXPECT_EQ(fired, c.firedAfter);
        EXPECT_FLOAT_EQ(timer.RemainingTime(), c.remaining);
    }
}

TEST(SimpleTimerTest, ACallbackMayResetItsOwnTimer) {
    int fired = 0;
    SimpleTimer timer;
    // Needs a named std::function, because the lambda passes itself to ResetTimer.
    std::function<void()> again = [&] {
        if (++fired == 1) timer.ResetTimer(1.0f, again);
    };
    timer.ResetTimer(1.0f, again);
    // The first step fires and starts a new countdown from inside the callback, the second fires
    // again, and the third finds nothing running. If the timer cleared itself after the callback,
    // the count would stop at 1.
    timer.CustomUpdate(1.0f);
    timer.CustomUpdate(1.0f);
    timer.CustomUpdate(1.0f);
    EXPECT_EQ(fired, 2);
}

}  // namespace
